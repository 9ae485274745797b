#pragma once

#include "archive/clsArchiver.h"

// The ZIP writing library's entry: libarchive writes ZIP, so it is present with libarchive's
// version. It reads nothing, so it never claims a file; making archives is the creation
// dialog's work.
class ZipWriteArchiver : public clsArchiver {
public:
    QString kind() const override;
    QString libraryName() const override;
    bool isPresent() const override { return true; }
    int version() const override;
    int checkArchive(const QString&, int) override { return 0; }
    bool openArchive(const QString&) override { return false; }
    bool findFirst(EntryInfo&) override { return false; }
    bool findNext(EntryInfo&) override { return false; }
    void closeArchive() override {}
    int command(const ArchiveRequest& request, QString* output) override;
};
