/*
 * Copies listed files to timestamped backup paths. F_Run walks the list, skips files that no
 * longer exist, and passes each remaining file to F_Copy with the path BackupName builds from the
 * run's moment. F_Copy opens the source through RegularFile, streams it in 64 KiB blocks into a
 * QSaveFile, and commits only after every block is written. A failure before commit discards the
 * temporary. Every error is returned as one string holding the errno number and its text.
 */
#include "tools/care/BackupCopy.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "tools/care/BackupName.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// The file's own error when the system gave one, else the reason QSaveFile knows.
QString saveError(const QSaveFile& file, int savedErrno)
{
    // The caller captures errno right after the failing call, because later calls may overwrite
    // it. Zero means the system gave no number, so EIO is reported together with QSaveFile's own
    // message.
    if (savedErrno != 0)
        return AtomicFile::F_SystemError(savedErrno);
    return u"%1\r\n%2"_s.arg(EIO).arg(file.errorString());
}
}  // namespace

QString BackupCopy::F_Copy(const QString& source, const QString& target)
{
    int fd = -1;
    const RegularFile::Result opened = RegularFile::open(source, &fd);
    // A missing file or a failed open carries a system errno. Any other non-ok status is reported
    // as EINVAL with RegularFile's reason.
    if (!opened.ok())
        return opened.status == RegularFile::Status::Failed || opened.status == RegularFile::Status::Missing
                   ? AtomicFile::F_SystemError(opened.error)
                   : u"%1\r\n%2"_s.arg(EINVAL).arg(RegularFile::reason(opened));
    QFile in;
    // With AutoCloseHandle, QFile owns the descriptor once open succeeds. When open fails, the
    // descriptor is still ours and is closed here so it does not leak.
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return AtomicFile::F_SystemError(EIO);
    }
    QSaveFile out(target);
    // errno is cleared before each checked call so a value left over from an earlier call is not
    // blamed on this one.
    errno = 0;
    if (!out.open(QIODevice::WriteOnly))
        return saveError(out, errno);
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (;;) {
        errno = 0;
        const qint64 got = in.read(block.data(), block.size());
        if (got < 0) {
            const int readErrno = errno != 0 ? errno : EIO;
            // cancelWriting drops the temporary, so a failed read never commits a partial backup.
            out.cancelWriting();
            return AtomicFile::F_SystemError(readErrno);
        }
        // A read of zero bytes means end of file.
        if (got == 0)
            break;
        errno = 0;
        if (out.write(block.constData(), got) != got) {
            const QString error = saveError(out, errno);
            out.cancelWriting();
            return error;
        }
    }
    // The copy may be opened as the original was: the same permission bits.
    out.setPermissions(QFileDevice::Permissions(QFileInfo(source).permissions()));
    errno = 0;
    // commit renames the temporary over the target. An older copy made in the same second is
    // replaced whole.
    if (!out.commit())
        return saveError(out, errno);
    return {};
}

QStringList BackupCopy::F_Run(const QStringList& files, const QDateTime& at)
{
    QStringList failures;
    for (const QString& file : files) {
        if (!QFileInfo::exists(file))
            continue;
        // Each failure entry is the file, CR LF, then F_Copy's "errno CR LF description".
        const QString error = F_Copy(file, BackupName::F_CopyPath(file, at));
        if (!error.isEmpty())
            failures << u"%1\r\n%2"_s.arg(file, error);
    }
    return failures;
}
