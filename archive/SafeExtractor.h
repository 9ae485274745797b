#pragma once

#include "archive/clsArchiver.h"

#include <QString>

struct archive;
struct archive_entry;

// Extracts an archive read through libarchive so that nothing lands outside the destination:
// names are cleaned first (no absolute name, no ".."), links must point inside, devices, pipes
// and sockets are skipped, set-id bits are dropped, and libarchive refuses to write through a
// symbolic link. Every refused or failed entry is logged with its reason.
class SafeExtractor {
public:
    SafeExtractor(const QString& kind, const ArchiveRequest& request);
    ~SafeExtractor();
    SafeExtractor(const SafeExtractor&) = delete;
    SafeExtractor& operator=(const SafeExtractor&) = delete;

    // 0 when every wanted entry was written; 1 otherwise (the log says why).
    int run();

private:
    bool stopped();
    void log(const QString& entry, const QString& reason);
    // Rewrites the entry for the disk; false when it must not be written (already logged).
    bool prepare(archive_entry* entry, const QString& name);
    // Whether every folder above a path inside the destination is a real folder.
    bool foldersAreReal(const QString& relativePath) const;
    bool writeEntry(archive_entry* entry, archive* reader, const QString& name);
    bool copyData(archive* reader, const QString& name);
    QString diskError() const;

    QString m_kind;
    const ArchiveRequest& m_request;
    QByteArray m_root;           // the destination, resolved, ending in "/"
    archive* m_writer = nullptr;
    bool m_stop = false;
    bool m_failed = false;
    qint64 m_sincePoll = 0;   // bytes copied since the stop request was last polled
};
