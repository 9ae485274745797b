#pragma once

#include "archive/clsArchiver.h"

#include <memory>

class ArchiveReader;

// The back-end of one kind that libarchive reads (7ZIP, CAB, LZH, RAR, TAR, ZIP).
class LibArchiveArchiver : public clsArchiver {
public:
    LibArchiveArchiver(const QString& kind, const QString& libraryName);
    ~LibArchiveArchiver() override;

    QString kind() const override { return m_kind; }
    QString libraryName() const override { return m_libraryName; }
    bool isPresent() const override { return true; }
    int version() const override;
    // Mode 0 reads the first header; any other mode reads every header, so a damaged
    // archive is caught before it is listed.
    int checkArchive(const QString& path, int mode) override;

    bool openArchive(const QString& path) override;
    bool findFirst(EntryInfo& entry) override;
    bool findNext(EntryInfo& entry) override;
    void closeArchive() override;
    QString lastError() const override { return m_error; }

    int command(const ArchiveRequest& request, QString* output) override;

    // libarchive's version as major × 100 + minor (3.6.2 gives 306).
    static int F_LibraryVersion();

private:
    QString m_kind;
    QString m_libraryName;
    std::unique_ptr<ArchiveReader> m_open;
    bool m_first = false;
    QString m_error;
};
