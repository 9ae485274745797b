/*
 * Collects the files matching one pattern in a folder and, optionally, in every folder below it,
 * using the accumulating lists of a shared clsSearch. A folders-only walk runs first; then the
 * files of the top folder and of each found folder are gathered within one Before/After bracket.
 */
#include "tools/filelist/FileListCollector.h"

#include "common/clsSearch.h"

#include <algorithm>

bool FileListCollector::F_PatternValid(const QString& pattern)
{
    const QString trimmed = pattern.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(u'/'))
        return false;
    // Other_Control covers characters such as tab and line feed.
    return std::none_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

FileListCollector::Found FileListCollector::F_Collect(clsSearch& search, const QString& folder,
                                                      const QString& pattern, bool subFolders)
{
    Found found;
    QStringList folders;
    if (subFolders) {
        search.S_SearchBefore();
        search.S_SearchFolderOnly(folder, true, true);
        search.S_SearchAfter();
        if (search.bStopFlg) {
            found.stopped = true;
            return found;
        }
        folders = search.varFolders;
    }
    // S_SearchBefore clears the stop flag, so the files are gathered in one pass after it.
    search.S_SearchBefore();
    search.S_SearchFile(folder, pattern);
    for (const QString& sub : std::as_const(folders)) {
        if (search.bStopFlg)
            break;
        search.S_SearchFile(sub, pattern);
    }
    found.stopped = search.bStopFlg;
    search.S_SearchAfter();
    // A stopped walk returns empty lists with stopped set.
    if (!found.stopped) {
        found.texts = search.varFiles;
        found.paths = search.varFilePaths;
    }
    return found;
}
