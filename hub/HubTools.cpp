/*
 * Holds the hub's fixed table of tools and the lookups on it. Each entry names either a hub window
 * or a program with an optional launch word. launchOf turns the program into a full path and
 * argument list, and displayName picks the name that messages use.
 */
#include "hub/HubTools.h"

using namespace Qt::StringLiterals;

const QList<HubTools::Entry>& HubTools::entries()
{
    // The table is built once, on the first call. A row's position is its index, so tool00 to
    // tool19 sit at 0 to 19 and the game at 20, matching the index constants in the header;
    // reordering rows breaks them.
    static const QList<Entry> table = {
        {u"もじかき～(&A)"_s, u"もじかき～"_s, u"frmText"_s, {}, {}, u"tool00"_s},
        {u"簡易画像ペインター(&B)"_s, u"簡易画像ペインター"_s, u"frmGraphic"_s, {}, {}, u"tool01"_s},
        {u"けいさん丸(&C)"_s, u"けいさん丸"_s, {}, u"Dentaku"_s, {}, u"tool02"_s},
        {u"こよみん(&D)"_s, u"こよみん"_s, {}, u"Schedule"_s, u"HK"_s, u"tool03"_s},
        {u"一括ファイル変換(&E)"_s, u"いれかえ屋"_s, u"frmReName"_s, {}, {}, u"tool04"_s},
        {u"とっとき箱(&F)"_s, u"とっとき箱"_s, u"frmBackUp"_s, {}, {}, u"tool05"_s},
        {u"かぎはずし(&G)"_s, u"かぎはずし"_s, u"frmUnLock"_s, {}, {}, u"tool06"_s},
        {u"ファイルリスト作成(&H)"_s, u"ファイルリスト作成"_s, u"frmFileList"_s, {}, {}, u"tool07"_s},
        {u"簡易ファイル分割(&I)"_s, u"簡易ファイル分割"_s, u"frmDivision"_s, {}, {}, u"tool08"_s},
        {u"あみひろい(&J)"_s, u"あみひろい"_s, u"frmGetLink"_s, {}, {}, u"tool09"_s},
        {u"名刺・住所管理(&K)"_s, u"名刺管理"_s, {}, u"Catalogs"_s, u"CARD"_s, u"tool10"_s},
        {u"映画管理(&L)"_s, u"映画管理"_s, {}, u"Catalogs"_s, u"MOVIE"_s, u"tool11"_s},
        {u"CD管理(&M)"_s, u"CD管理"_s, {}, u"Catalogs"_s, u"CD"_s, u"tool12"_s},
        {u"システム関係(&N)"_s, u"システム関係"_s, u"frmSystem"_s, {}, {}, u"tool13"_s},
        {u"つつみや(&O)"_s, u"つつみや"_s, {}, u"Archive"_s, u"HK"_s, u"tool14"_s},
        {u"おうぼ帳(&P)"_s, u"おうぼ帳"_s, u"frmKensho"_s, {}, {}, u"tool15"_s},
        {u"不要ファイル発見(&Q)"_s, u"不要ファイル発見"_s, u"frmSearchDust"_s, {}, {}, u"tool16"_s},
        {u"AVI＆MIDI＆WAVE再生(&R)"_s, u"AVI＆MIDI＆WAVE再生"_s, u"frmTone"_s, {}, {}, u"tool17"_s},
        {u"カーソル番(S)"_s, u"カーソル番"_s, {}, u"Mousebot"_s, u"HK"_s, u"tool18"_s},
        {u"複数テキスト一括置換(&T)"_s, u"複数テキスト一括置換"_s, u"frmReplace"_s, {}, {}, u"tool19"_s},
        {u"レンガ割り＆リール(&Z)"_s, {}, {}, u"Brickspin"_s, u"HKZEN"_s, u"game"_s},
    };
    return table;
}

const HubTools::Entry& HubTools::entry(int index)
{
    // index must lie in 0..20, since the table has 21 rows.
    return entries().at(index);
}

HubTools::Launch HubTools::launchOf(int index, const QString& programFolder)
{
    const Entry& e = entry(index);
    // Entries opened as hub windows name no program and get an empty Launch, which callers can
    // tell by its empty program.
    if (e.program.isEmpty())
        return {};
    // The path is joined without a separator, so programFolder must already end with one. Index 3
    // gives the folder plus "Schedule" with the one argument "HK", while index 2 gets no argument.
    Launch launch{programFolder + e.program, {}};
    if (!e.word.isEmpty())
        launch.arguments.append(e.word);
    return launch;
}

QString HubTools::displayName(int index)
{
    const Entry& e = entry(index);
    if (!e.toolTip.isEmpty())
        return e.toolTip;
    // Only the game has no tool tip. "レンガ割り＆リール(&Z)" loses everything from its last "(" onward,
    // and a caption with no "(" or with "(" at the start is returned whole.
    QString name = e.caption;
    const qsizetype key = name.lastIndexOf(u'(');
    return key > 0 ? name.left(key) : name;
}
