/*
 * Starts programs, opens documents and addresses, and shows property and search windows on a Linux
 * desktop through QProcess and the session D-Bus. startProgram starts a child and forgets it,
 * while runAndWait blocks until it ends. openUrl and associatedApplication look up xdg-open and
 * xdg-mime on the PATH and give false or empty text when those are absent. showProperties asks the
 * file manager first and opens our own dialog only when that fails; each of our dialogs deletes
 * itself on close, so no caller keeps a pointer to it.
 */
#include "platform/QtShell.h"

#include "platform/FindFilesDialog.h"
#include "platform/PropertiesDialog.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

using namespace Qt::StringLiterals;

bool QtShell::startProgram(const QString& program, const QStringList& arguments, QString* error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // A detached child runs on its own, so the QProcess going out of scope does not end it;
    // errorString only means something after a failed start.
    if (process.startDetached())
        return true;
    if (error)
        *error = u"「%1」を起動できません。\r\n%2"_s.arg(program, process.errorString());
    return false;
}

int QtShell::runAndWait(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // The child writes straight to our own output streams, so no pipe fills up and stalls it while
    // we wait.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    // A start failure and a crash both give -1, so callers cannot tell them apart.
    if (!process.waitForStarted(-1))
        return -1;
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool QtShell::openUrl(const QUrl& url)
{
    // The desktop's opener reports a missing handler only through its exit code, which a
    // detached start never sees. Most openers hand over and end at once; one still running
    // after a short wait has started the handler in the foreground, which counts as success.
    constexpr int kBriefWaitMs = 2000;
    const QString opener = QStandardPaths::findExecutable(u"xdg-open"_s);
    if (opener.isEmpty())
        return false;
    // The opener lives on the heap because one still running must outlive this call.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    // A failed start also lands here, since it leaves the process NotRunning; the check on error()
    // rejects a failed start or a crash.
    if (process->waitForFinished(kBriefWaitMs) || process->state() == QProcess::NotRunning) {
        const bool opened = process->error() == QProcess::UnknownError && process->exitStatus() == QProcess::NormalExit
            && process->exitCode() == 0;
        delete process;
        return opened;
    }
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

QString QtShell::associatedApplication(const QString& path)
{
    const QString mime = QMimeDatabase().mimeTypeForFile(path).name();
    const QString xdgMime = QStandardPaths::findExecutable(u"xdg-mime"_s);
    if (mime.isEmpty() || xdgMime.isEmpty())
        return {};
    QProcess process;
    process.start(xdgMime, {u"query"_s, u"default"_s, mime});
    // A query hanging past five seconds is killed and briefly reaped, and it gives empty text as
    // if nothing were associated.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    // The answer is trimmed of its trailing newline.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The running file manager shows its own properties page when it offers the freedesktop
// interface; otherwise the caller falls back to ours.
bool QtShell::fileManagerProperties(const QString& path)
{
    const QString service = u"org.freedesktop.FileManager1"_s;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    if (!bus.interface()->isServiceRegistered(service).value())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(service, u"/org/freedesktop/FileManager1"_s,
                                                       service, u"ShowItemProperties"_s);
    // The interface takes a list of URIs and a startup id, which is left empty.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // This waits up to three seconds, and an error reply or a timeout returns false, so the caller
    // opens our own dialog.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void QtShell::showProperties(QObject* owner, const QString& path)
{
    if (fileManagerProperties(path))
        return;
    // An owner that is not a widget gives a null parent, so the dialog opens as a window of its
    // own.
    auto* dialog = new PropertiesDialog(path, qobject_cast<QWidget*>(owner));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

bool QtShell::showFind(QObject* owner, const QString& folder)
{
    // A missing path or a file is refused with false and opens no dialog.
    if (!QFileInfo(folder).isDir())
        return false;
    auto* dialog = new FindFilesDialog(folder, qobject_cast<QWidget*>(owner));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return true;
}
