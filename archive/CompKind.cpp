/*
 * Keeps the fixed table of kinds the creation dialog offers and answers whether a kind may start
 * in folder or file mode. The table is built on first use. Its rows sit in enum order, because
 * entries().at(index) is read as the kind with that index. F_InitialIndex and F_DisabledReason
 * both rest on F_CanStart, so the selection and the tool tips use the same test.
 */
#include "archive/CompKind.h"

using namespace Qt::StringLiterals;

namespace {

QList<CompKind::Entry> makeEntries()
{
    const QString noWriter = u"この形式を作成できるライブラリがないため選べません"_s;
    const QString noSfx = u"自己解凍形式は Linux では作成できないため選べません"_s;
    return {
        {CompKind::Lzh, u".lzh　(LZH形式)"_s, u".lzh"_s, u"Unlha32.dll"_s, false, noWriter, false},
        {CompKind::LzhSfx, u".exe　(LZH形式の自己解凍)"_s, u".lzh"_s, u"Unlha32.dll"_s, false, noSfx, false},
        {CompKind::Zip, u".zip　(ZIP形式)"_s, u".zip"_s, u"Zip32J.dll"_s, true, {}, false},
        {CompKind::ZipSfx, u".exe　(ZIP形式の自己解凍)"_s, u".zip"_s, u"Zip32J.dll"_s, false, noSfx, false},
        {CompKind::Cab, u".cab　(CAB形式)"_s, u".cab"_s, u"Cab32.dll"_s, true, {}, false},
        {CompKind::CabSfx, u".exe　(CAB形式の自己解凍)"_s, u".cab"_s, u"Cab32.dll"_s, false, noSfx, false},
        {CompKind::Gza, u".gza　(BGA-GZA形式)"_s, u".gza"_s, u"Bga32.dll"_s, false, noWriter, false},
        {CompKind::Bza, u".bza　(BGA-BZA形式)"_s, u".bza"_s, u"Bga32.dll"_s, false, noWriter, false},
        {CompKind::Tar, u".tar　(TAR形式)"_s, u".tar"_s, u"Tar32.dll"_s, true, {}, false},
        {CompKind::TarBzip2, u".bz2　(TAR-BZIP2形式)"_s, u".bz2"_s, u"Tar32.dll"_s, true, {}, false},
        {CompKind::TarGzip, u".tgz　(TAR-BZIP形式)"_s, u".tgz"_s, u"Tar32.dll"_s, true, {}, false},
        {CompKind::Gz, u".gz 　(TAR-GZIP形式)"_s, u".gz"_s, u"Tar32.dll"_s, true, {}, true},
        {CompKind::Yz1, u".yz1　(YZ1形式)"_s, u".yz1"_s, u"Yz1.dll"_s, false, noWriter, false},
        {CompKind::SevenZip, u".7z 　(7-ZIP形式)"_s, u".7z"_s, u"7-zip32.dll"_s, true, {}, false},
    };
}

}  // namespace

const QList<CompKind::Entry>& CompKind::entries()
{
    // Built on the first call; later calls return the same list.
    static const QList<Entry> table = makeEntries();
    return table;
}

const CompKind::Entry& CompKind::entry(int index)
{
    const QList<Entry>& table = entries();
    // An index out of range falls back to row 0, LZH. F_DisabledReason on such an index therefore
    // gives LZH's reason.
    return table.at(index >= 0 && index < table.size() ? index : 0);
}

bool CompKind::F_CanStart(int index, int intMode)
{
    if (index < 0 || index >= kCount)
        return false;
    const Entry& e = entries().at(index);
    // Gz is the only kind marked file-mode-only; in folder mode it is refused although it can be
    // written.
    return e.creatable && !(e.fileModeOnly && intMode == 0);
}

int CompKind::F_InitialIndex(const QString& stored, int intMode)
{
    bool numeric = false;
    const int index = stored.trimmed().toInt(&numeric);
    // A stored " 11 " in folder mode is numeric, but Gz cannot start in that mode. The loop then
    // picks the first kind that can start, Zip at 2.
    if (numeric && F_CanStart(index, intMode))
        return index;
    for (int i = 0; i < kCount; ++i)
        if (F_CanStart(i, intMode))
            return i;
    return 0;
}

QString CompKind::F_DisabledReason(int index, int intMode)
{
    if (F_CanStart(index, intMode))
        return {};
    const Entry& e = entry(index);
    if (!e.creatable)
        return e.reason;
    return u"この形式はファイル１つだけを圧縮します。フォルダには使えません"_s;
}
