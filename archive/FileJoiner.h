#pragma once

#include "archive/SplitSet.h"

#include <QString>
#include <memory>

// Joins the pieces of a split set, one block per step, so a window can run it between its events
// and stop it at any step. The pieces go into a temporary file beside the output, which takes the
// output's name only once every piece is in: there is never a half-joined file under that name,
// and a file already there survives a failure or a stop.
class FileJoiner {
public:
    static constexpr qint64 kBlockSize = 1 << 20;

    enum class State { Idle, Running, Done, Stopped, Failed };

    // `kernelCopy` false always copies through a buffer of ours (tests of the fallback).
    explicit FileJoiner(qint64 blockSize = kBlockSize, bool kernelCopy = true);
    ~FileJoiner();   // a run still going is stopped and its temporary file removed
    FileJoiner(const FileJoiner&) = delete;
    FileJoiner& operator=(const FileJoiner&) = delete;

    // `replaceExisting` false makes an existing output a failure. Running on success.
    State start(const SplitSet::Plan& plan, bool replaceExisting);
    State step();
    State run();
    void requestStop() { m_stopRequested = true; }

    State state() const { return m_state; }
    // Bytes joined as a whole percentage of the set's size, rounded.
    int percent() const;
    int piecesDone() const { return m_piece; }
    // Why it failed: what could not be done, the path and the reason, in Japanese.
    const QString& error() const { return m_error; }
    const QString& temporaryPath() const { return m_tempPath; }

private:
    bool openPiece();
    bool copyBlock();
    bool advance(qint64 bytes);
    State complete();
    State fail(const QString& what, const QString& path, int errorNumber);
    State finish(State state);

    qint64 m_blockSize;
    std::unique_ptr<char[]> m_buffer;
    bool m_kernelCopyWanted = true;
    SplitSet::Plan m_plan;
    bool m_replace = false;
    bool m_stopRequested = false;
    State m_state = State::Idle;
    QString m_error;
    QString m_tempPath;
    int m_outFd = -1;
    int m_pieceFd = -1;
    int m_piece = 0;
    qint64 m_pieceLeft = 0;
    qint64 m_done = 0;
    qint64 m_total = 0;
    bool m_kernelCopy = true;
};
