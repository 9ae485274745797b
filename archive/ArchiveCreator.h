#pragma once

#include "archive/CreatorWalk.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct archive;
class CabWriter;

// Makes one archive from a folder's contents or from one file, a little per step, so a window can
// run it between its events and stop it between any two entries. The archive is written to a
// temporary file beside it and takes its name only when complete: an archive of that name is
// never appended to, and survives a failure or a stop.
class ArchiveCreator {
public:
    static constexpr qint64 kBlockSize = 1 << 20;

    enum class State { Idle, Running, Done, Stopped, Failed };

    struct Request {
        int kind = 0;             // CompKind index
        int mode = 0;             // 0 the contents of a folder, 1 one file
        QString source;           // the folder or the file
        QString archivePath;      // where the finished archive goes
        bool replaceExisting = false;   // false: an existing file of that name is a failure
    };

    ArchiveCreator();
    ~ArchiveCreator();   // a run still going is stopped and its temporary file removed
    ArchiveCreator(const ArchiveCreator&) = delete;
    ArchiveCreator& operator=(const ArchiveCreator&) = delete;

    State start(const Request& request);
    // Writes part of one entry, or moves on to the next; the state after it.
    State step();
    State run();
    // The next step ends the run as stopped.
    void requestStop() { m_stopRequested = true; }

    State state() const { return m_state; }
    // Why it failed, in Japanese, naming the file.
    const QString& error() const { return m_error; }
    // What was left out and why, one line each (links in formats without them, special files,
    // other file systems, names that are not UTF-8, the archive itself).
    const QStringList& log() const { return m_log; }
    int entriesDone() const { return m_entries; }
    const QString& temporaryPath() const { return m_tempPath; }

private:
    bool openTemporary();
    bool openWriter();
    bool addItem(const CreatorWalk::Item& item);
    bool beginFile(const CreatorWalk::Item& item);
    bool copyBlock();
    bool writeHeader(const CreatorWalk::Item& item, const QByteArray& linkTarget);
    State finishWriting();
    State fail(const QString& text);
    State finish(State state);
    void skip(const QString& path, const QString& why);
    bool isOwnOutput(const struct stat& status) const;
    bool formatHasLinks() const;
    bool isCab() const;

    Request m_request;
    State m_state = State::Idle;
    bool m_stopRequested = false;
    QString m_error;
    QStringList m_log;
    int m_entries = 0;

    CreatorWalk m_walk;
    bool m_singleDone = false;
    QString m_tempPath;
    int m_tempFd = -1;
    struct stat m_tempStatus {};
    struct stat m_targetStatus {};
    bool m_targetExists = false;
    struct archive* m_archive = nullptr;
    std::unique_ptr<CabWriter> m_cab;
    int m_fileFd = -1;
    QByteArray m_filePath;
    qint64 m_fileLeft = 0;
    std::unique_ptr<char[]> m_buffer;
};
