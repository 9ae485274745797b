#pragma once

#include "archive/clsArchiver.h"

#include <QString>

struct archive;
struct archive_entry;

// One archive file read through libarchive with only the format of one kind enabled, so a kind
// answers for its own format alone and the order in which kinds are asked keeps its meaning.
class ArchiveReader {
public:
    enum class Step { Entry, End, Failed };

    explicit ArchiveReader(const QString& kind);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    // Kinds libarchive reads: "7ZIP", "CAB", "LZH", "RAR", "TAR", "ZIP".
    static bool F_Reads(const QString& kind);

    // Opens a regular file (a pipe or a device would block or never end); false sets error().
    bool open(const QString& path);
    // Reads the next entry's header; the data of the one before is skipped when not read.
    Step next();
    // Whether the archive's format was recognised, even when it holds no entry.
    bool recognised() const;

    // The current entry, its name decoded by the archive manager's rule.
    EntryInfo info() const;
    QString name() const;
    // The name as the listing shows it, "/" separated.
    QString listedName() const;

    archive* handle() const { return m_archive; }
    archive_entry* entry() const { return m_entry; }
    // Japanese, with libarchive's own words in brackets.
    const QString& error() const { return m_error; }

private:
    void fail(const QString& what);
    void release();
    bool openFile(bool cp932Names);

    QString m_path;
    // libarchive's LZH reader refuses a name that is not valid in the locale's encoding; such
    // archives come from Windows, so they are read again with code page 932 names, past the
    // entries already given out.
    bool m_cp932Names = false;
    // A compressed file that holds no tar: read as its one entry.
    bool m_compressedFile = false;
    qint64 m_delivered = 0;

    QString m_kind;
    archive* m_archive = nullptr;
    archive_entry* m_entry = nullptr;
    int m_fd = -1;
    QString m_error;
};
