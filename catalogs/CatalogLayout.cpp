/*
 * Holds the fixed descriptions of the three catalogs, each built once on first use by of and
 * returned by reference, so every caller shares one copy. Each builder lists its fields in file
 * order. fieldsOf turns that list into offsets by summing widths, and list fields get their
 * drop-down entries afterwards by field index.
 */
#include "catalogs/CatalogLayout.h"

using namespace Qt::StringLiterals;

namespace {

using Type = CatalogField::Type;

struct FieldRow {
    const char16_t* caption;
    int width;
    Type type;
    int limit;  // 0: the width, for fields whose box counts as many characters as the field has bytes
};

// The rows lie end to end: each field starts where the previous one ends.
QList<CatalogField> fieldsOf(std::initializer_list<FieldRow> rows)
{
    QList<CatalogField> fields;
    int offset = 0;
    for (const FieldRow& row : rows) {
        CatalogField field;
        field.caption = QString::fromUtf16(row.caption);
        field.offset = offset;
        field.width = row.width;
        field.type = row.type;
        // Only text fields carry a limit; list and flag fields get 0. Example: 氏名 with width 30
        // and limit 15 keeps 15, while the movie's 題名 with limit 0 takes its width of 30.
        field.limit = row.type == Type::Text ? (row.limit == 0 ? row.width : row.limit) : 0;
        fields.append(field);
        offset += row.width;
    }
    return fields;
}

CatalogLayout cardLayout()
{
    constexpr Type T = Type::Text;
    constexpr Type L = Type::List;
    constexpr Type F = Type::Flag;
    CatalogLayout layout;
    layout.kind = CatalogKind::Card;
    layout.title = u"名刺・住所管理"_s;
    layout.fileName = u"Card.dat"_s;
    // Equal to the sum of the widths below, 839, so the last field ends exactly at the record's
    // end.
    layout.recordLength = 839;
    layout.fields = fieldsOf({
        {u"氏名", 30, T, 15}, {u"フリガナ", 30, T, 15}, {u"誕生日", 10, T, 10}, {u"年齢", 3, T, 3},
        {u"血液型", 2, L, 0}, {u"都道府県名", 8, L, 0}, {u"郵便番号", 8, T, 8},
        {u"住所(番地まで)", 60, T, 30}, {u"住所(ビル名等)", 60, T, 30}, {u"自宅電話", 14, T, 14},
        {u"携帯電話", 14, T, 14}, {u"FAX", 14, T, 14}, {u"自宅電子メール", 50, T, 50},
        {u"個人ホームペ－ジ", 50, T, 50}, {u"年賀状", 2, F, 0}, {u"暑中見舞", 2, F, 0},
        {u"お中元", 2, F, 0}, {u"お歳暮", 2, F, 0}, {u"勤務先名", 60, T, 30}, {u"フリガナ", 60, T, 30},
        {u"部署", 60, T, 30}, {u"役職", 24, T, 12}, {u"内線番号", 10, T, 10}, {u"都道府県名", 8, L, 0},
        {u"郵便番号", 8, T, 8}, {u"住所(番地まで)", 60, T, 30}, {u"住所(ビル名等)", 60, T, 30},
        {u"電話番号", 14, T, 14}, {u"FAX番号", 14, T, 14}, {u"会社電子メール", 50, T, 50},
        {u"ホームペ－ジ", 50, T, 50},
    });
    // Indexes 4, 5 and 23 are the 血液型 row and the two 都道府県名 rows of the table above; moving a row
    // means changing these numbers.
    layout.fields[4].entries = CatalogLayout::bloodTypes();
    layout.fields[5].entries = CatalogLayout::prefectures();
    layout.fields[23].entries = CatalogLayout::prefectures();
    // Field indexes point into the table: 0 is 氏名 and 1 is フリガナ.
    layout.required = {{0, u"氏名を入力してください。"_s}, {1, u"フリガナを入力してください。"_s}};
    layout.sortKeys = {{u"フリガナ順にソート(&S)"_s, 1}};
    return layout;
}

CatalogLayout movieLayout()
{
    constexpr Type T = Type::Text;
    CatalogLayout layout;
    layout.kind = CatalogKind::Movie;
    layout.title = u"映画管理"_s;
    layout.fileName = u"Movie.dat"_s;
    // The seventeen widths below sum to 330.
    layout.recordLength = 330;
    layout.fields = fieldsOf({
        {u"ジャンル", 30, T, 0}, {u"題名", 30, T, 0}, {u"ダイメイ", 30, T, 0}, {u"原題名", 30, T, 0},
        {u"製作年", 4, T, 0}, {u"国", 20, T, 0}, {u"時間(分)", 4, T, 0}, {u"鑑賞済", 2, Type::Flag, 0},
        {u"監督", 20, T, 0}, {u"主演", 20, T, 0}, {u"共演１", 20, T, 0}, {u"共演２", 20, T, 0},
        {u"共演３", 20, T, 0}, {u"共演４", 20, T, 0}, {u"共演５", 20, T, 0}, {u"配給", 20, T, 0},
        {u"備考", 20, T, 0},
    });
    layout.required = {{0, u"ジャンルを入力してください。"_s},
                       {1, u"題名を入力してください。"_s},
                       {2, u"ダイメイを入力してください。"_s}};
    layout.sortKeys = {{u"ジャンル順にソート(&G)"_s, 0}, {u"ダイメイ順にソート(&T)"_s, 2}};
    return layout;
}

CatalogLayout cdLayout()
{
    constexpr Type T = Type::Text;
    CatalogLayout layout;
    layout.kind = CatalogKind::CD;
    layout.title = u"CD管理"_s;
    layout.fileName = u"Cd.dat"_s;
    // The ten widths below sum to 169.
    layout.recordLength = 169;
    layout.fields = fieldsOf({
        {u"ジャンル", 20, T, 0}, {u"タイトル", 30, T, 0}, {u"アーティスト", 30, T, 0}, {u"発売日", 10, T, 0},
        {u"価格", 10, T, 0}, {u"曲数", 3, T, 0}, {u"時間(分)", 4, T, 0}, {u"所有", 2, Type::Flag, 0},
        {u"レコード会社", 30, T, 0}, {u"備考", 30, T, 0},
    });
    layout.required = {{0, u"ジャンルを入力してください。"_s}, {1, u"タイトルを入力してください。"_s}};
    layout.sortKeys = {{u"ジャンル順にソート(&G)"_s, 0}, {u"タイトル順にソート(&S)"_s, 1}};
    return layout;
}

} // namespace

// Each layout lives for the rest of the program, so the references and pointers handed out stay
// valid. The Card case and any value the switch does not list fall through to the card layout.
const CatalogLayout& CatalogLayout::of(CatalogKind kind)
{
    static const CatalogLayout card = cardLayout();
    static const CatalogLayout movie = movieLayout();
    static const CatalogLayout cd = cdLayout();
    switch (kind) {
    case CatalogKind::Movie:
        return movie;
    case CatalogKind::CD:
        return cd;
    case CatalogKind::Card:
        break;
    }
    return card;
}

const CatalogLayout* CatalogLayout::F_FromLaunchWord(const QString& word)
{
    if (word == u"CARD"_s)
        return &of(CatalogKind::Card);
    if (word == u"MOVIE"_s)
        return &of(CatalogKind::Movie);
    if (word == u"CD"_s)
        return &of(CatalogKind::CD);
    return nullptr;
}

const QStringList& CatalogLayout::bloodTypes()
{
    // The empty first entry is the blank choice, which is why listIndex's fallback of 0 means
    // nothing is selected.
    static const QStringList list{QString(), u"A"_s, u"B"_s, u"O"_s, u"AB"_s};
    return list;
}

const QStringList& CatalogLayout::prefectures()
{
    static const QStringList list{
        QString(),    u"北海道"_s, u"青森県"_s, u"岩手県"_s, u"宮城県"_s,   u"秋田県"_s, u"山形県"_s,
        u"福島県"_s,  u"茨城県"_s, u"栃木県"_s, u"群馬県"_s, u"埼玉県"_s,   u"千葉県"_s, u"東京都"_s,
        u"神奈川県"_s, u"山梨県"_s, u"静岡県"_s, u"長野県"_s, u"新潟県"_s,   u"富山県"_s, u"石川県"_s,
        u"福井県"_s,  u"岐阜県"_s, u"愛知県"_s, u"三重県"_s, u"滋賀県"_s,   u"京都府"_s, u"大阪府"_s,
        u"兵庫県"_s,  u"奈良県"_s, u"和歌山県"_s, u"鳥取県"_s, u"島根県"_s, u"岡山県"_s, u"広島県"_s,
        u"山口県"_s,  u"徳島県"_s, u"香川県"_s, u"愛媛県"_s, u"高知県"_s,   u"福岡県"_s, u"佐賀県"_s,
        u"長崎県"_s,  u"熊本県"_s, u"大分県"_s, u"宮崎県"_s, u"鹿児島県"_s, u"沖縄県"_s,
    };
    return list;
}

QList<int> CatalogLayout::searchFields() const
{
    QList<int> indexes;
    // Example: in the card layout this skips the list fields 4, 5 and 23 and the flags 14 to 17,
    // leaving 24 of the 31 fields.
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).type == CatalogField::Type::Text)
            indexes.append(i);
    }
    return indexes;
}
