/*
 * Runs the start-up steps in a fixed order and keeps what they create alive in Parts for the
 * program's life. The display is checked before any QApplication exists, and the prompt is made
 * before the lock so that a refused copy can still show its message. m_ready becomes true only at
 * the end; every early return leaves it false. arguments(), platform() and channel() read from
 * Parts afterwards.
 */
#include "platform/ProgramStartup.h"

#include "platform/AppPaths.h"
#include "platform/AppStartup.h"
#include "platform/InstanceChannel.h"
#include "platform/QtPrompt.h"
#include "platform/QtShell.h"
#include "platform/SingleInstance.h"
#include "platform/SystemClock.h"
#include "platform/WidgetDump.h"

#include <QApplication>
#include <QFileInfo>

#include <optional>

using namespace Qt::StringLiterals;

// Optionals, so each part is built only once its step is reached. Members are destroyed in reverse
// order, so the channel, the lock and the prompt go before the QApplication.
struct ProgramStartup::Parts {
    std::optional<QApplication> app;
    std::optional<QtPrompt> prompt;
    std::optional<SingleInstance> instance;
    std::optional<InstanceChannel> channel;
    QtShell shell;
    SystemClock clock;
};

ProgramStartup::ProgramStartup(int& argc, char** argv, const QString& program, const QString& caption,
                               SecondCopy secondCopy)
    : m_parts(std::make_unique<Parts>())
{
    if (!AppStartup::checkDisplay(program.toLocal8Bit().constData())) {
        m_exitCode = 1;
        return;
    }
    QApplication& app = m_parts->app.emplace(argc, argv);
    AppStartup::initialize(app, program);
    WidgetDump::installFromEnvironment();
    m_parts->prompt.emplace(caption, AppPaths::programFolder());
    if (secondCopy != SecondCopy::Allowed) {
        SingleInstance& instance = m_parts->instance.emplace(program, AppPaths::dataFolder());
        if (!instance.tryLock()) {
            // A hand-over the running copy acknowledged ends this copy silently; with no
            // arguments, or when the send fails, it falls through to the message.
            if (secondCopy == SecondCopy::HandOver && handOver(instance.channelPath()))
                return;
            if (secondCopy != SecondCopy::EndQuietly)
                m_parts->prompt->message(nullptr, u"既に起動されています"_s, MsgIcon::Information);
            return;
        }
        if (secondCopy == SecondCopy::HandOver) {
            QString error;
            // When listening fails the channel is reset, so channel() returns null.
            if (!m_parts->channel.emplace(instance.channelPath()).listen(&error)) {
                // The program still works; only later copies cannot pass their files on.
                qWarning("%s: %s", qPrintable(instance.channelPath()), qPrintable(error));
                m_parts->channel.reset();
            }
        }
    }
    m_ready = true;
}

ProgramStartup::~ProgramStartup() = default;

bool ProgramStartup::handOver(const QString& channelPath) const
{
    const QStringList args = arguments();
    if (args.isEmpty())
        return false;
    // The running copy has a working folder of its own: relative names are resolved here.
    QStringList files;
    // Example: "memo.txt" given while working in /home/u becomes /home/u/memo.txt.
    for (const QString& arg : args)
        files.append(QFileInfo(arg).absoluteFilePath());
    return InstanceChannel::send(channelPath, files);
}

InstanceChannel* ProgramStartup::channel() const
{
    return m_parts->channel ? &*m_parts->channel : nullptr;
}

QStringList ProgramStartup::arguments() const
{
    // Empty when no QApplication was made, that is after a failed display check; mid(1) drops the
    // program's own name.
    return m_parts->app ? QCoreApplication::arguments().mid(1) : QStringList();
}

bool ProgramStartup::requireLaunchWord(const QString& word)
{
    // The arguments are joined with single spaces, so the two arguments "a" and "b" match the word
    // "A B".
    if (arguments().join(u' ').compare(word, Qt::CaseInsensitive) == 0)
        return true;
    m_parts->prompt->message(nullptr, u"はこにわ～から起動してね"_s, MsgIcon::Exclamation);
    return false;
}

Platform ProgramStartup::platform() const
{
    // The prompt is null when the display check failed, and promptRef() then ends the program.
    return Platform{m_parts->prompt ? &*m_parts->prompt : nullptr, &m_parts->shell, &m_parts->clock};
}

int ProgramStartup::exec()
{
    return QApplication::exec();
}
