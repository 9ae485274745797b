#pragma once

#include "tools/split/DivisionPlan.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

// Cuts a source into the pieces of a plan and writes the join scripts, one block per step, so a
// window can run it between its events and stop it at any step. Nothing is left half done: a
// failure or a stop removes every piece and script this run wrote, since a joiner that takes
// whatever .001, .002, … it finds would build a cut-off file from a half set.
class FileSplitter {
public:
    // Large blocks: the copy runs at the disk's pace, not the number of calls.
    static constexpr qint64 kBlockSize = 1 << 20;

    enum class State { Idle, Running, Done, Stopped, Failed };

    explicit FileSplitter(qint64 blockSize = kBlockSize);
    ~FileSplitter();   // a run still going is stopped, and what it wrote removed
    FileSplitter(const FileSplitter&) = delete;
    FileSplitter& operator=(const FileSplitter&) = delete;

    // Opens the source; Running on success, else Failed with the reason in error().
    State start(const DivisionPlan& plan);
    // Copies one block; after the last piece, writes the scripts. Returns the state after it.
    State step();
    // Steps until the run ends.
    State run();
    // The next step ends the run as stopped.
    void requestStop() { m_stopRequested = true; }

    State state() const { return m_state; }
    int piecesDone() const { return m_piecesDone; }
    // Finished pieces as a whole percentage of the count, rounded.
    int percent() const;
    // Why it failed: what could not be done, the path and the reason, in Japanese.
    const QString& error() const { return m_error; }
    // Set when the names cannot be given to the Windows script, which is then not written.
    const QString& batRefusal() const { return m_batRefusal; }
    const DivisionPlan& plan() const { return m_plan; }
    // How many files a stopped or failed run took away again.
    int removedCount() const { return m_removed; }

private:
    bool openPiece();
    bool copyBlock();
    bool closePiece();
    bool sourceAtEnd();
    bool writeScripts();
    bool writeScript(const QString& path, const QByteArray& text, bool executable);
    State fail(const QString& what, const QString& path, int errorNumber);
    State finish(State state);
    void removeWritten();

    qint64 m_blockSize;
    std::unique_ptr<char[]> m_buffer;
    DivisionPlan m_plan;
    QFile m_source;
    QFile m_piece;
    qint64 m_pieceLeft = 0;
    int m_piecesDone = 0;
    QStringList m_written;
    int m_removed = 0;
    bool m_stopRequested = false;
    State m_state = State::Idle;
    QString m_error;
    QString m_batRefusal;
};
