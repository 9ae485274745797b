/*
 * Walks folders from a root with an explicit stack. Each folder is listed through FolderScan, its
 * subfolders whose names do not begin with "." are pushed, and each file is tested in isJunk
 * against the ticked kinds. S_Scan stores the ticks and invalidates the yield timer. The walk
 * calls maybeYield before each folder and each file, so the caller can run events and set
 * bStopFlg; the flag ends the walk at the next check, returning what was found so far. Paths stay
 * as raw bytes throughout, with display text kept beside them.
 */
#include "tools/care/DustScan.h"

#include "platform/DesktopEntry.h"
#include "platform/DirectoryListing.h"
#include "platform/FolderScan.h"
#include "platform/NativeFile.h"
#include "platform/WildcardMatcher.h"
#include "tools/care/DustKinds.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

using namespace Qt::StringLiterals;

void DustScan::setYield(std::function<void()> yield, int intervalMs)
{
    m_yield = std::move(yield);
    m_yieldMs = intervalMs;
}

void DustScan::maybeYield()
{
    if (!m_yield)
        return;
    // An invalid timer yields at once, so the first check of each scan yields. After that a yield
    // happens only once m_yieldMs has passed; with 0, every check yields.
    if (!m_sinceYield.isValid() || m_sinceYield.elapsed() >= m_yieldMs) {
        m_yield();
        m_sinceYield.restart();
    }
}

bool DustScan::F_IsBrokenLauncher(const QString& path)
{
    DesktopEntry::Error error;
    const std::optional<DesktopEntry> entry = DesktopEntry::load(path, &error);
    // A file that fails to load or has no main group is never judged broken.
    if (!entry || !entry->hasMainGroup())
        return false;
    if (entry->type() == u"Link"_s) {
        const QString target = entry->target(&error);
        // A Link whose target cannot be resolved counts as broken only when its URL is blank too.
        if (target.isEmpty())
            return entry->value(u"URL"_s).trimmed().isEmpty();
        return !QFileInfo::exists(target);
    }
    if (entry->type() != u"Application"_s)
        return false;
    if (!entry->value(u"TryExec"_s).isEmpty()) {
        const QString target = entry->target(&error);
        // When TryExec is set and its target is empty, the launcher is broken only if resolving
        // failed with ENOENT. Otherwise the resolved target must exist.
        if (target.isEmpty() ? error.number == ENOENT : !QFileInfo::exists(target))
            return true;
    }
    QString program;
    // If the Exec command cannot be read, only ENOENT counts as broken. Otherwise the program path
    // must exist.
    if (!entry->command(&program, nullptr, &error))
        return error.number == ENOENT;
    return !QFileInfo::exists(program);
}

bool DustScan::isJunk(const QString& name, const QByteArray& path, bool validName) const
{
    // Broken links are tested first and may carry any name. The pattern kinds then match against
    // the displayed name.
    if (m_ticked.value(DustKinds::BrokenLink) && NativeFile::F_IsBrokenLink(path))
        return true;
    for (int kind : {DustKinds::Backup, DustKinds::Temporary, DustKinds::HelpIndex})
        if (m_ticked.value(kind) && WildcardMatcher(DustKinds::F_Pattern(kind)).matches(name))
            return true;
    // Launchers are loaded through the decoded path, so only names that are valid UTF-8 are
    // examined.
    if (m_ticked.value(DustKinds::BrokenLauncher) && validName
        && WildcardMatcher(DustKinds::F_Pattern(DustKinds::BrokenLauncher)).matches(name))
        return F_IsBrokenLauncher(QFile::decodeName(path));
    return false;
}

QList<DustScan::Found> DustScan::S_Scan(const QString& root, const QVector<bool>& ticked)
{
    m_ticked = ticked;
    // Invalidating the timer makes the first maybeYield of each scan yield.
    m_sinceYield.invalidate();
    QList<Found> found;
    struct Folder {
        QString text;  // ends in "/"
        QByteArray path;
    };
    QString rootText = root.endsWith(u'/') ? root : root + u'/';
    // Each pending folder keeps its display text and byte path side by side, both ending in "/".
    QList<Folder> pending{{rootText, QFile::encodeName(rootText)}};
    while (!pending.isEmpty()) {
        const Folder folder = pending.takeLast();
        maybeYield();
        // A stop between folders breaks out and still returns the results gathered so far.
        if (bStopFlg)
            break;
        if (m_folderShown)
            m_folderShown(folder.text);
        QList<FolderScan::Entry> entries;
        // A folder that cannot be read holds nothing this walk could offer.
        FolderScan::F_List(folder.path, entries);
        QList<Folder> below;
        for (const FolderScan::Entry& entry : entries) {
            const QString text = DirectoryListing::F_DisplayName(entry.name);
            if (entry.isDir) {
                // Folders whose names begin with "." are not entered. Files beginning with "." are
                // still tested.
                if (!entry.name.startsWith('.'))
                    below.append({folder.text + text + u'/', folder.path + entry.name + '/'});
                continue;
            }
            maybeYield();
            // This check runs for every file, so a stop also takes effect inside a large folder.
            if (bStopFlg)
                return found;
            const QByteArray path = folder.path + entry.name;
            if (isJunk(text, path, NativeFile::F_IsValidName(entry.name)))
                found.append({folder.text + text, path});
        }
        // Depth first in listing order: the stack takes the last pushed first.
        for (qsizetype i = below.size() - 1; i >= 0; --i)
            pending.append(below.at(i));
    }
    return found;
}
