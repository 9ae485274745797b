/*
 * Turns window state into its texts: the file box filter, the destination and selection captions,
 * and the back-end list with versions. Every text is built afresh on each call from the given
 * values and the ArchiverSet; sizes are formatted by ArchiveText.
 */
#include "archive/ArchiveWindowText.h"

#include "archive/ArchiveText.h"
#include "archive/ArchiverSet.h"

using namespace Qt::StringLiterals;

namespace ArchiveWindowText {

QString F_FilterPattern(bool archives, bool splitPieces, bool programs, bool all)
{
    if (all)
        return u"*.*"_s;
    QStringList parts;
    if (archives)
        parts << u"*.7z;*.arj;*.bz2;*.bza;*.cab;*.gca;*.gz;*.gza;*.ish;*.jak;*.lzh;*.rar;*.tar;*.tgz;*.yz1;*.zip"_s;
    if (splitPieces)
        parts << u"*.000;*.001"_s;
    if (programs)
        parts << u"*.exe"_s;
    // A pattern no file carries, so an empty choice shows an empty list rather than everything.
    return parts.isEmpty() ? u"*.zzzzzz"_s : parts.join(u';');
}

QString F_DestinationCaption(const QString& root, qint64 freeBytes)
{
    if (freeBytes < 0)
        return u"解凍・結合先"_s;
    return u"解凍・結合先 [%1] 空容量 = %2"_s.arg(root, ArchiveText::F_GetSizeText(freeBytes));
}

QString F_SelectionCaption(int selected)
{
    return selected > 0 ? u"つつみや　%1個のファイル選択中"_s.arg(selected) : u"つつみや"_s;
}

QStringList F_BackendRows(const ArchiverSet& set)
{
    static const struct {
        const char16_t* prefix;
        const char16_t* library;
    } rows[] = {
        {u"7Z 　7-ZIP32.DLL  ", u"7-zip32.dll"},  {u"ARJ　UNARJ32J.DLL ", u"Unarj32J.dll"},
        {u"BGA　BGA32.DLL  　", u"Bga32.dll"},     {u"CAB　CAB32.DLL  　", u"Cab32.dll"},
        {u"GCA　UNGCA32.DLL  ", u"UnGca32.dll"},   {u"ISH　ISH32.DLL  　", u"Ish32.dll"},
        {u"JAK　JACK32.DLL 　", u"Jack32.dll"},    {u"LZH　UNLHA32.DLL　", u"Unlha32.dll"},
        {u"RAR　UNRAR32.DLL　", u"unRar32.dll"},   {u"TAR　TAR32.DLL    ", u"Tar32.dll"},
        {u"YZ1　YZ1.DLL      ", u"Yz1.dll"},       {u"ZIP　UNZIP32.DLL　", u"Unzip32.dll"},
        {u"ZIP　ZIP32J.DLL　 ", u"Zip32J.dll"},
    };
    QStringList out;
    // Rows follow this fixed table and not the order of the set. Each row's library is compared
    // case-insensitively with every back-end, and a present match supplies the version.
    for (const auto& row : rows) {
        const QString library = QString::fromUtf16(row.library);
        const clsArchiver* backend = nullptr;
        for (const auto& candidate : set.all())
            if (candidate->libraryName().compare(library, Qt::CaseInsensitive) == 0 && candidate->isPresent())
                backend = candidate.get();
        // version counts hundredths, so 912 shows as "Ver 9.12".
        const QString state = backend ? u"Ver "_s + QString::number(backend->version() / 100.0, 'f', 2)
                                      : u"なし"_s;
        out << QString::fromUtf16(row.prefix) + state;
    }
    return out;
}

} // namespace ArchiveWindowText
