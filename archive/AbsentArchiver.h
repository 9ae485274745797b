#pragma once

#include "archive/clsArchiver.h"

// A kind no library of this system reads: it answers as a missing library would, so the kind
// is never detected and the list of back-ends shows it as absent.
class AbsentArchiver : public clsArchiver {
public:
    AbsentArchiver(const QString& kind, const QString& libraryName);

    QString kind() const override { return m_kind; }
    QString libraryName() const override { return m_libraryName; }
    bool isPresent() const override { return false; }
    int version() const override { return 0; }
    int checkArchive(const QString&, int) override { return 0; }
    bool openArchive(const QString&) override { return false; }
    bool findFirst(EntryInfo&) override { return false; }
    bool findNext(EntryInfo&) override { return false; }
    void closeArchive() override {}
    int command(const ArchiveRequest& request, QString* output) override;

private:
    QString m_kind;
    QString m_libraryName;
};
