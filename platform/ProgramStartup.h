#pragma once

#include "platform/Platform.h"

#include <QString>
#include <QStringList>

#include <memory>

class InstanceChannel;
class QApplication;

// Everything a program of the suite does before its first window, in one place: the display
// check, the application and its Japanese texts and fonts, the widget dump, the one-copy lock
// and the platform services. A main() creates one, gives up when it is not ready, builds its
// service bundle from platform() and its window, and returns exec().
class ProgramStartup {
public:
    // What a second copy on the same data folder does: run anyway, end silently, or say
    // "既に起動されています" and end. HandOver also says so when started without arguments, but
    // with arguments it passes them, as files, to the running copy and ends.
    enum class SecondCopy { Allowed, EndQuietly, Tell, HandOver };

    ProgramStartup(int& argc, char** argv, const QString& program, const QString& caption,
                   SecondCopy secondCopy);
    ~ProgramStartup();
    ProgramStartup(const ProgramStartup&) = delete;
    ProgramStartup& operator=(const ProgramStartup&) = delete;

    // False when the program must end at once (no display, another copy running); main returns
    // exitCode() then.
    bool ready() const { return m_ready; }
    int exitCode() const { return m_exitCode; }
    // The command line after the program's name.
    QStringList arguments() const;
    // True when the arguments are exactly the launch word the hub gives (letter case aside);
    // otherwise says "はこにわ～から起動してね" and returns false.
    bool requireLaunchWord(const QString& word);
    Platform platform() const;
    // With HandOver, the copy that runs gets the files later copies hand over here; null
    // otherwise or when the channel could not be opened.
    InstanceChannel* channel() const;
    int exec();

private:
    bool handOver(const QString& channelPath) const;

    struct Parts;
    std::unique_ptr<Parts> m_parts;
    bool m_ready = false;
    int m_exitCode = 0;
};
