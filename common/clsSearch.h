#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class WildcardMatcher;

// Folder walks that collect sub-folder and file paths, sorted, while the window stays
// responsive and can stop them. One instance serves the whole process.
//
// Every folder given to it ends in "/". Each result carries two forms: the text to show
// (varFolders, varFiles) and the bytes the file system holds (varFolderPaths, varFilePaths), so a
// name that is not valid UTF-8 is still reachable (its text is the code page 932 reading, see
// DirectoryListing::F_DisplayName). Entries are counted in full width: a walk may find millions.
//
// Walks never follow a link to a folder and stay on the file system they start on; folders whose
// own name starts with "." are neither listed nor entered.
class clsSearch {
public:
    clsSearch();

    // Set from a button handled while the walk yields; the walk stops at its next check.
    bool bStopFlg = false;

    QStringList varFolders;             // each ending in "/"
    QList<QByteArray> varFolderPaths;
    qsizetype iFolder = -1;             // index of the last folder, -1 when none
    QStringList varFiles;
    QList<QByteArray> varFilePaths;
    qsizetype iFile = -1;

    // Called every few milliseconds while a walk runs (QCoreApplication::processEvents by
    // default), so pending input, a stop button among it, is handled.
    // `intervalMs` 0 yields at every check (tests).
    void setYield(std::function<void()> yield, int intervalMs = 8)
    {
        m_yield = std::move(yield);
        m_yieldMs = intervalMs;
    }

    void S_SearchBefore();
    // Adds the sub-folders of `folder` (and of theirs with `subFolders`) and, for a non-empty
    // pattern, the matching files of every folder visited.
    void S_SearchFolder(const QString& folder, const QString& pattern, bool subFolders, bool sort);
    void S_SearchFolderOnly(const QString& folder, bool subFolders, bool sort);
    // Adds the matching files of one folder.
    void S_SearchFile(const QString& folder, const QString& pattern);
    void S_SearchAfter();

private:
    struct Found {
        QString text;
        QByteArray path;
    };
    struct Listed {
        QList<Found> folders;
        QList<Found> files;
    };

    void walk(const Found& folder, const WildcardMatcher* matcher, bool subFolders);
    // One read of the folder: its sub-folders and, with a matcher, its matching files; both sorted.
    Listed list(const Found& folder, const WildcardMatcher* matcher);
    void addFiles(const Found& folder, const WildcardMatcher& matcher);
    static Found folderOf(const QString& folder);
    // Every text of `found` starts with the same `commonPrefix` characters.
    static void sortFound(QList<Found>& found, qsizetype commonPrefix = 0);
    void maybeYield();

    std::function<void()> m_yield;
    QElapsedTimer m_sinceYield;
    int m_yieldMs = 8;
    unsigned m_tick = 0;
    QList<Found> m_folders;
    QList<Found> m_files;
};
