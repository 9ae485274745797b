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

// Most names are plain ASCII: those need no decoder to prove them valid.
bool isAscii(QByteArrayView raw)
{
    for (const char c : raw)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The folder's text followed by the name's, in one allocation for the common ASCII name.
QString joinText(const QString& folder, QByteArrayView raw, const char* tail = nullptr)
{
    QString text;
    if (isAscii(raw)) {
        text.reserve(folder.size() + raw.size() + 1);
        text.append(folder);
        text.append(QLatin1StringView(raw));
    } else {
        text = folder + (DirectoryListing::F_IsValidName(raw) ? QString::fromUtf8(raw) : DirectoryListing::F_DisplayName(raw));
    }
    if (tail)
        text.append(QLatin1StringView(tail));
    return text;
}

QByteArray joinPath(const QByteArray& folder, QByteArrayView raw, const char* tail = nullptr)
{
    QByteArray path;
    path.reserve(folder.size() + raw.size() + 1);
    path.append(folder);
    path.append(raw);
    if (tail)
        path.append(tail);
    return path;
}

char16_t upper(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') ? char16_t(u - 0x20) : u;
    return c.toUpper().unicode();
}

// Upper-cased code-unit order without building the upper-cased copies, from `from` on (texts
// of one folder share the folder's part).
int compareUpper(const QString& a, const QString& b, qsizetype from)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    for (qsizetype i = from; i < n; ++i) {
        if (pa[i] == pb[i])
            continue;
        const char16_t ua = upper(pa[i]);
        const char16_t ub = upper(pb[i]);
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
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
    const bool all = matcher && matcher->matchesAll();
    FolderScan::F_Each(folder.path, [&](QByteArrayView name, bool isDir) {
        if (++m_tick % kEntriesPerClockRead == 0)
            maybeYield();
        if (isDir) {
            if (!name.startsWith('.'))
                listed.folders.append(Found{joinText(folder.text, name, "/"), joinPath(folder.path, name, "/")});
        } else if (matcher) {
            QString text = joinText(folder.text, name);
            if (all || matcher->matches(text.mid(folder.text.size())))
                listed.files.append(Found{std::move(text), joinPath(folder.path, name)});
        }
    });
    sortFound(listed.folders, folder.text.size());
    sortFound(listed.files, folder.text.size());
    return listed;
}

void clsSearch::addFiles(const Found& folder, const WildcardMatcher& matcher)
{
    QList<Found> files;
    FolderScan::F_Each(folder.path, [&](QByteArrayView name, bool isDir) {
        if (++m_tick % kEntriesPerClockRead == 0)
            maybeYield();
        if (isDir)
            return;
        QString text = joinText(folder.text, name);
        if (matcher.matches(text.mid(folder.text.size())))
            files.append(Found{std::move(text), joinPath(folder.path, name)});
    });
    sortFound(files, folder.text.size());
    m_files.append(std::move(files));
}

void clsSearch::sortFound(QList<Found>& found, qsizetype commonPrefix)
{
    // Ascending without regard to letter case; the bytes settle ties, so equal texts (two names
    // that differ only in case) come out in the same order every time.
    std::sort(found.begin(), found.end(), [commonPrefix](const Found& a, const Found& b) {
        const int c = compareUpper(a.text, b.text, commonPrefix);
        return c != 0 ? c < 0 : a.path < b.path;
    });
}

void clsSearch::maybeYield()
{
    if (m_sinceYield.elapsed() < m_yieldMs)
        return;
    if (m_yield)
        m_yield();
    m_sinceYield.restart();
}
