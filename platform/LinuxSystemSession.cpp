#include "platform/LinuxSystemSession.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
// A helper that sets a desktop key answers at once; one that hangs must not hold the window.
constexpr int kRunTimeoutMs = 15000;
// The login manager may first ask for a password through the desktop's agent.
constexpr int kPowerTimeoutMs = 5 * 60 * 1000;
}  // namespace

bool LinuxSystemSession::requestPower(Power power, QString* error)
{
    // Tests and trials set this; whoever forgets to route through the log never takes the machine down.
    if (qEnvironmentVariable("HAKONIWA_DRY_POWER") == u"1"_s) {
        if (error)
            *error = u"HAKONIWA_DRY_POWER=1 のため実行しません。"_s;
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s,
                                                      u"org.freedesktop.login1.Manager"_s,
                                                      power == Power::Reboot ? u"Reboot"_s : u"PowerOff"_s);
    // Interactive: the login manager may ask for authorisation instead of refusing outright.
    call << true;
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::BlockWithGui, kPowerTimeoutMs);
    if (reply.type() != QDBusMessage::ErrorMessage)
        return true;
    if (error)
        *error = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    return false;
}

QStringList LinuxSystemSession::currentDesktops() const
{
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
}

QStringList LinuxSystemSession::applicationFolders() const
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

ISystemSession::RunResult LinuxSystemSession::run(const QString& program, const QStringList& arguments)
{
    RunResult result;
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) {
        result.errorText = u"プログラムが見つかりません: "_s + program;
        return result;
    }
    QProcess process;
    process.start(found, arguments);
    if (!process.waitForStarted()) {
        result.errorText = process.errorString();
        return result;
    }
    result.started = true;
    process.closeWriteChannel();
    if (!process.waitForFinished(kRunTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        result.errorText = u"応答がありません: "_s + program;
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = process.readAllStandardOutput();
    const QString errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
    result.errorText = errors.section(u'\n', 0, 0);
    return result;
}
