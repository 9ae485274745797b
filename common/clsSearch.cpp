#include "common/clsSearch.h"

#include "platform/DirectoryListing.h"
#include "platform/FolderScan.h"
#include "platform/WildcardMatcher.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace {

// Yielding costs a trip through the event loop: every few milliseconds (setYield) keeps the
// window responsive without slowing a walk of many thousands of entries. The clock is read only
// every so many entries, since even reading it per entry shows in a large walk.
constexpr unsigned kEntriesPerClockRead = 64;

QString textOf(const QByteArray& raw)
{
    return DirectoryListing::F_IsValidName(raw) ? QString::fromUtf8(raw) : DirectoryListing::F_DisplayName(raw);
}

}  // namespace

clsSearch::clsSearch() : m_yield([] { QCoreApplication::processEvents(); })
{
    m_sinceYield.start();
}

void clsSearch::S_SearchBefore()
{
    m_folders.clear();
    m_files.clear();
    iFolder = -1;
    iFile = -1;
    bStopFlg = false;
}

void clsSearch::S_SearchAfter()
{
    varFolders.clear();
    varFolderPaths.clear();
    varFiles.clear();
    varFilePaths.clear();
    varFolders.reserve(m_folders.size());
    varFolderPaths.reserve(m_folders.size());
    for (Found& f : m_folders) {
        varFolders.append(std::move(f.text));
        varFolderPaths.append(std::move(f.path));
    }
    varFiles.reserve(m_files.size());
    varFilePaths.reserve(m_files.size());
    for (Found& f : m_files) {
        varFiles.append(std::move(f.text));
        varFilePaths.append(std::move(f.path));
    }
    m_folders.clear();
    m_files.clear();
    iFolder = varFolders.size() - 1;
    iFile = varFiles.size() - 1;
}

clsSearch::Found clsSearch::folderOf(const QString& folder)
{
    QString text = folder;
    if (!text.endsWith(u'/'))
        text += u'/';
    return Found{text, QFile::encodeName(text)};
}

void clsSearch::S_SearchFolder(const QString& folder, const QString& pattern, bool subFolders, bool sort)
{
    const WildcardMatcher matcher(pattern);
    const qsizetype start = m_folders.size();
    walk(folderOf(folder), pattern.isEmpty() ? nullptr : &matcher, subFolders);
    if (sort) {
        QList<Found> added(m_folders.begin() + start, m_folders.end());
        m_folders.resize(start);
        sortFound(added);
        m_folders.append(std::move(added));
    }
}

void clsSearch::S_SearchFolderOnly(const QString& folder, bool subFolders, bool sort)
{
    S_SearchFolder(folder, QString(), subFolders, sort);
}

void clsSearch::S_SearchFile(const QString& folder, const QString& pattern)
{
    if (bStopFlg)
        return;
    addFiles(folderOf(folder), WildcardMatcher(pattern));
}

void clsSearch::walk(const Found& folder, const WildcardMatcher* matcher, bool subFolders)
{
    maybeYield();
    if (bStopFlg)
        return;
    Listed listed = list(folder, matcher);
    m_folders.append(listed.folders);
    m_files.append(std::move(listed.files));
    if (!subFolders)
        return;
    // The children listed here, each walked once in the order added; m_folders grows meanwhile,
    // so walk from the copy.
    for (const Found& child : std::as_const(listed.folders)) {
        walk(child, matcher, true);
        if (bStopFlg)
            return;
    }
}

clsSearch::Listed clsSearch::list(const Found& folder, const WildcardMatcher* matcher)
{
    Listed listed;
    QList<FolderScan::Entry> entries;
    if (!FolderScan::F_List(folder.path, entries))
        return listed;
    const bool all = matcher && matcher->matchesAll();
    for (const FolderScan::Entry& e : std::as_const(entries)) {
        if (++m_tick % kEntriesPerClockRead == 0)
            maybeYield();
        if (e.isDir) {
            if (e.name.startsWith('.'))
                continue;
            listed.folders.append(Found{folder.text + textOf(e.name) + u'/', folder.path + e.name + '/'});
        } else if (matcher) {
            QString name = textOf(e.name);
            if (all || matcher->matches(name))
                listed.files.append(Found{folder.text + name, folder.path + e.name});
        }
    }
    sortFound(listed.folders);
    sortFound(listed.files);
    return listed;
}

void clsSearch::addFiles(const Found& folder, const WildcardMatcher& matcher)
{
    QList<FolderScan::Entry> entries;
    if (!FolderScan::F_List(folder.path, entries))
        return;
    QList<Found> files;
    for (const FolderScan::Entry& e : std::as_const(entries)) {
        if (++m_tick % kEntriesPerClockRead == 0)
            maybeYield();
        if (e.isDir)
            continue;
        QString name = textOf(e.name);
        if (matcher.matches(name))
            files.append(Found{folder.text + name, folder.path + e.name});
    }
    sortFound(files);
    m_files.append(std::move(files));
}

void clsSearch::sortFound(QList<Found>& found)
{
    if (found.size() < 2)
        return;
    // Ascending without regard to letter case; the bytes settle ties, so equal texts (two names
    // that differ only in case) come out in the same order every time.
    struct Keyed {
        QString key;
        qsizetype index;
    };
    std::vector<Keyed> keys;
    keys.reserve(size_t(found.size()));
    for (qsizetype i = 0; i < found.size(); ++i)
        keys.push_back(Keyed{found.at(i).text.toUpper(), i});
    std::sort(keys.begin(), keys.end(), [&found](const Keyed& a, const Keyed& b) {
        if (a.key != b.key)
            return a.key < b.key;
        return found.at(a.index).path < found.at(b.index).path;
    });
    QList<Found> sorted;
    sorted.reserve(found.size());
    for (const Keyed& k : keys)
        sorted.append(std::move(found[k.index]));
    found = std::move(sorted);
}

void clsSearch::maybeYield()
{
    if (m_sinceYield.elapsed() < m_yieldMs)
        return;
    if (m_yield)
        m_yield();
    m_sinceYield.restart();
}
