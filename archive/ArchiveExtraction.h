#pragma once

#include <QString>
#include <functional>

class ArchiverSet;

// Extracting one archive into the folder its destination mode gives.
class ArchiveExtraction {
public:
    // 1 = same place with a folder per archive, 2 = same place, 3 = chosen folder with a folder
    // per archive, 4 = chosen folder.
    static QString F_Destination(const QString& archivePath, int mode, const QString& chosenFolder);
    // The classic command-line text of the kind's extraction (for the log and tests).
    static QString F_CommandLine(const QString& kind, const QString& archivePath,
                                 const QString& destination, const QString& entryName);

    explicit ArchiveExtraction(const ArchiverSet& set);

    // Extracts every entry (entryName empty) or the entry of exactly that name. Returns false when
    // a warning must be shown (warning() gives it); problems of the run go to the error log as
    // lines, each record ending with an empty line.
    bool F_Extract(const QString& archivePath, int mode, const QString& chosenFolder,
                   const QString& entryName, QString& errorLog,
                   const std::function<bool()>& stopRequested = {});
    const QString& warning() const { return m_warning; }

private:
    const ArchiverSet& m_set;
    QString m_warning;
};
