#pragma once

#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/stat.h>

// Things that sit where a file is expected and never end: a pipe nobody writes to (opening or
// reading it waits for ever) and a link to /dev/zero (reading it never reaches an end).
namespace EndlessFiles {

enum class Kind { Pipe, Zero };

// Puts the thing at `path`; false when the system refused.
inline bool make(Kind kind, const QString& path)
{
    if (kind == Kind::Pipe)
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

// Runs `work` on a thread of its own and tells whether it returned within `seconds`. A call
// that hangs is left behind on its detached thread, so the test fails instead of the run
// stalling; the bound is generous, as only a call that never returns should miss it.
inline bool finishesWithin(std::function<void()> work, int seconds = 5)
{
    struct State {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
    };
    auto state = std::make_shared<State>();
    std::thread([state, work = std::move(work)] {
        work();
        {
            const std::lock_guard lock(state->mutex);
            state->finished = true;
        }
        state->done.notify_all();
    }).detach();
    std::unique_lock lock(state->mutex);
    return state->done.wait_for(lock, std::chrono::seconds(seconds), [&] { return state->finished; });
}

} // namespace EndlessFiles

Q_DECLARE_METATYPE(EndlessFiles::Kind)
