#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// One entry of an archive as a back-end reports it.
struct EntryInfo {
    qint64 originalSize = 0;     // bytes before compression
    qint64 compressedSize = 0;   // 0 when the back-end cannot tell
    quint32 crc = 0;             // 0 when the back-end cannot tell
    int ratio = 0;               // per mille of the original size; 0 when unknown
    QString name;                // path inside the archive, "/" separated
    QDateTime time;              // modification time
    QString attribute;           // short attribute text, may be empty
};

// What a back-end is asked to do. It acts on these fields only; commandLine is the classic
// text kept for the error log and for tests, never parsed, so a name with blanks, dashes or
// wildcards cannot change what happens.
struct ArchiveRequest {
    enum class Action { Extract, Create };
    Action action = Action::Extract;
    QString archivePath;
    // Extract: the folder the entries go into (created when missing).
    QString destination;
    // Extract: one entry by its exact name; empty extracts every entry.
    QString entryName;
    // Create: the folder whose contents go in (folder mode), or the folder holding sourceFile.
    QString sourceFolder;
    // Create: the one file to pack (file mode); empty packs sourceFolder.
    QString sourceFile;
    // Create: which format of the back-end's family (its own numbering, e.g. plain/bzip2/gzip TAR).
    int variant = 0;
    QString commandLine;
    // Polled between entries, so a stop works inside one big archive.
    std::function<bool()> stopRequested;
    // One line per problem, in Japanese, for the run's error log.
    std::function<void(const QString&)> log;
};

// One archive kind's back-end: presence, version, check, listing and a command.
class clsArchiver {
public:
    virtual ~clsArchiver() = default;

    // Kind code: "7ZIP", "ARJ", "BGA", "CAB", "GCA", "ISH", "JAK", "LZH", "RAR", "TAR", "YZ1", "ZIP".
    virtual QString kind() const = 0;
    // The library the kind stood for, as the list of back-ends shows it ("Unlha32.dll", …).
    virtual QString libraryName() const = 0;
    // Absent back-ends are never called.
    virtual bool isPresent() const = 0;
    // The version times 100 (240 reads 2.40).
    virtual int version() const = 0;
    // 1 (some kinds also 2) when the file is an archive of this kind, else 0.
    virtual int checkArchive(const QString& path, int mode) = 0;

    virtual bool openArchive(const QString& path) = 0;
    // true while an entry was filled.
    virtual bool findFirst(EntryInfo& entry) = 0;
    virtual bool findNext(EntryInfo& entry) = 0;
    virtual void closeArchive() = 0;
    // Why the last openArchive, findFirst or findNext stopped short, in Japanese; empty when
    // nothing went wrong (the end of the entries is no error).
    virtual QString lastError() const { return {}; }

    // 0 on success; output receives what the back-end has to say (may stay empty).
    virtual int command(const ArchiveRequest& request, QString* output) = 0;
};
