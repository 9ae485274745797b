/*
 * Fills what the content pane shows for one file. The kind from ArchiverSet picks the back-end.
 * Kinds with a label are listed entry by entry, with a caption, a count and packed and unpacked
 * sizes, while YZ1, RAR and ISH get only an info line (YZ1 also gets its entries). A kind with no
 * back-end returns with just its kind set.
 */
#include "archive/ArchiveListing.h"

#include "archive/ArchiveText.h"
#include "archive/ArchiverSet.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The label of each kind whose entries are listed.
QString listedLabel(const QString& kind)
{
    static const QHash<QString, QString> labels = {
        {u"7ZIP"_s, u"7-ZIP"_s}, {u"ARJ"_s, u"ARJ"_s}, {u"BGA"_s, u"BGA"_s},
        {u"CAB"_s, u"CAB"_s},    {u"GCA"_s, u"GCA"_s}, {u"JAK"_s, u"JACK"_s},
        {u"LZH"_s, u"LHA"_s},    {u"TAR"_s, u"TAR"_s}, {u"ZIP"_s, u"ZIP"_s},
    };
    // A kind not in the table gives an empty label, which sends F_ListArchive to its kind-specific
    // branches.
    return labels.value(kind);
}

void listEntries(clsArchiver& backend, const QString& path, ArchiveListing& listing)
{
    // A failure to open and a listing cut short each leave their own text in error. Entries read
    // before a failure are kept.
    if (!backend.openArchive(path)) {
        listing.error = u"書庫を開けません。"_s + backend.lastError();
        return;
    }
    EntryInfo entry;
    for (bool more = backend.findFirst(entry); more; more = backend.findNext(entry))
        listing.entries.append(entry);
    // An error still set when findNext stops means reading ended early, not at the end of the
    // archive.
    const QString error = backend.lastError();
    if (!error.isEmpty())
        listing.error = u"書庫を最後まで読めません。"_s + error;
    backend.closeArchive();
}

} // namespace

ArchiveListing ArchiveListing::F_ListArchive(const ArchiverSet& set, const QString& path)
{
    ArchiveListing listing;
    listing.kind = set.F_GetFileKind(path);
    clsArchiver* backend = set.find(listing.kind);
    if (!backend)
        return listing;
    const QString archiveSize = ArchiveText::F_GetSizeText(QFileInfo(path).size());

    const QString label = listedLabel(listing.kind);
    if (!label.isEmpty()) {
        listEntries(*backend, path, listing);
        // The sum of the original sizes is shown after the archive's own size, as packed >>
        // unpacked.
        qint64 sum = 0;
        for (const EntryInfo& entry : std::as_const(listing.entries))
            sum += entry.originalSize;
        listing.paneCaption = u"【"_s + QFileInfo(path).fileName() + u"】の書庫内容"_s;
        listing.infoLabel = label + u"書庫(ファイル数"_s + QString::number(listing.entries.size())
                            + u"個)　"_s + archiveSize + u" >> "_s + ArchiveText::F_GetSizeText(sum);
    } else if (listing.kind == u"YZ1"_s) {
        // A check result of 2 picks the other YZ1 label.
        const int check = backend->checkArchive(path, 0);
        listEntries(*backend, path, listing);
        listing.infoLabel = (check == 2 ? u"YZ1書庫(パス付)　"_s : u"YZ1書庫　"_s) + archiveSize;
    } else if (listing.kind == u"RAR"_s) {
        const int check = backend->checkArchive(path, 0);
        listing.infoLabel = (check == 2 ? u"RAR書庫(パス付)　"_s : u"RAR書庫　"_s) + archiveSize;
    } else if (listing.kind == u"ISH"_s) {
        listing.infoLabel = u"ISH書庫　"_s + archiveSize;
    }
    return listing;
}
