/*
 * Turns a reboot or power-off choice either into a real request through the session or, when dry
 * run is on, into a line appended to power.log. F_Send checks F_DryRun first, so in a dry run the
 * session is never called. F_Log reads the old log, adds one line and writes the whole file back
 * through AtomicFile. Both return an empty string on success and a Japanese message otherwise.
 */
#include "tools/system/PowerRequest.h"

#include "platform/AtomicFile.h"
#include "platform/IClock.h"
#include "platform/RegularFile.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {
// A log of requests made by hand or by tests stays small; a file far past this is not ours.
constexpr qint64 kMaxLogSize = 4 * 1024 * 1024;
}  // namespace

bool PowerRequest::F_DryRun()
{
    // Only the exact text "1" turns dry run on; "true" or "yes" leave it off.
    return qEnvironmentVariable("HAKONIWA_DRY_POWER") == u"1"_s;
}

QString PowerRequest::F_LogPath(const QString& dataFolder)
{
    // The folder is joined as it is, so it must already end in a separator; "/data" would give
    // "/datapower.log".
    return dataFolder + u"power.log"_s;
}

QString PowerRequest::F_Word(ISystemSession::Power power)
{
    // Any value other than Reboot is written as "poweroff".
    return power == ISystemSession::Power::Reboot ? u"reboot"_s : u"poweroff"_s;
}

QString PowerRequest::F_Send(ISystemSession& session, ISystemSession::Power power, const QString& dataFolder,
                             const IClock& clock)
{
    if (F_DryRun())
        return F_Log(power, dataFolder, clock);
    QString error;
    if (session.requestPower(power, &error))
        return {};
    return (power == ISystemSession::Power::Reboot ? u"再起動できませんでした。\r\n"_s
                                                   : u"シャットダウンできませんでした。\r\n"_s)
        + error;
}

QString PowerRequest::F_Log(ISystemSession::Power power, const QString& dataFolder, const IClock& clock)
{
    const QString path = F_LogPath(dataFolder);
    QByteArray bytes;
    // A missing log just starts empty. Any other failure, including a file over kMaxLogSize, stops
    // before anything is written.
    const RegularFile::Result old = RegularFile::read(path, kMaxLogSize);
    if (old.ok())
        bytes = old.bytes;
    else if (old.status != RegularFile::Status::Missing)
        return u"記録できませんでした。\r\n"_s + RegularFile::message(path, old, kMaxLogSize);
    // A last line without a newline gets one first, so the new entry starts its own line.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += "\r\n";
    // The line is the word, a blank, the time as yyyy/MM/dd HH:mm:ss and CRLF. It is all ASCII, so
    // toLatin1 loses nothing.
    bytes += (F_Word(power) + u' ' + clock.now().toString(u"yyyy/MM/dd HH:mm:ss"_s) + u"\r\n"_s).toLatin1();
    const QString failure = AtomicFile::F_Replace(path, bytes);
    if (failure.isEmpty())
        return {};
    return u"記録できませんでした。\r\n"_s + path + u"\r\n"_s + failure;
}
