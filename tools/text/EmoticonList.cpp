/*
 * Holds the emoticon faces as constant UTF-16 arrays, one array per kind, and hands them out as
 * QStringLists on request. The seven arrays are gathered into a table by position, so the index a
 * caller passes to faces() must match the position of the kind's name in kinds(). Both functions
 * go through the same helper, which copies each face unchanged, including trailing blanks and
 * backslashes. Nothing is cached, so every call builds a fresh list.
 */
#include "tools/text/EmoticonList.h"

#include <array>
#include <span>

namespace EmoticonList {

namespace {

// Some faces hold the grave accent U+0060 or the backslash; several end in a blank that belongs
// to the face.

// 喜び
constexpr const char16_t* joy[] = {
    u"(^-^)",
    u"(^o^)",
    u"(^O^)",
    u"(^▽^)",
    u"(^∇^)",
    u"(o^-^o)",
    u"(o^o^o)",
    u"(o^O^o)",
    u"(o^▽^o)",
    u"(o^∇^o)",
    u"(*^-^*)",
    u"(*^o^*)",
    u"(*^O^*)",
    u"(*^▽^*)",
    u"(*^∇^*)",
    u"(=^-^=)",
    u"(=^o^=)",
    u"(=^O^=)",
    u"(=^▽^=)",
    u"(=^∇^=)",
    u"v(^-^)v",
    u"v(^o^)v",
    u"v(^O^)v",
    u"v(^▽^)v",
    u"v(^∇^)v",
    u"＼(^-^)／",
    u"＼(^o^)／",
    u"＼(^O^)／",
    u"＼(^▽^)／",
    u"＼(^∇^)／",
    u"（＾з＾）",
    u"（￣ー￣）",
    u"(*^m^*)",
    u"（⌒▽⌒）",
    u"(o⌒∇⌒o)",
    u"＼(●⌒∇⌒●)／",
    u"(≧∇≦*)",
};

// 怒り
constexpr const char16_t* anger[] = {
    u"(--)",
    u"(-_-#",
    u"(-_-)",
    u"(-_-;",
    u"(-_-メ)",
    u"(▼▼メ) ",
    u"（｀ε´）",
    u"（○｀ε´○）",
    u"ヽ(｀⌒´)ノ",
    u"ヽ(`Д´)ﾉ",
    u"凸(｀、´メ）",
};

// 悲しみ
constexpr const char16_t* sorrow[] = {
    u"( i_i)",
    u"(;_;)",
    u"(T_T)",
    u"(ToT)",
    u"(TεT) ",
    u"(†_†)",
    u"(†o†)",
    u"(†ε†) ",
    u"(＞ω＜)",
    u"(；∇；)",
    u"（；へ；）",
};

// 困った
constexpr const char16_t* trouble[] = {
    u"(^_^;",
    u"(･_･;",
    u"(..;)",
    u"(-_-;",
    u"(^_^;A",
    u"(;´ρ`)",
    u"（；´д｀ ）",
    u"「(≧ロ≦)",
    u"（￣□￣；）",
    u"(￣Д￣;)",
    u"(￣◇￣;)",
};

// 驚き
constexpr const char16_t* surprise[] = {
    u"(*_*)",
    u"(#o#)",
    u"(\\o\\)",
    u"(@o@)",
    u"(>_<)",
    u"(￣ﾛ￣;)",
    u"(￣ﾛ￣!!)",
    u"(￣o￣;)",
    u"！Σ（￣ロ￣lll)",
    u"！Σ（￣□￣;）",
};

// 2ch
constexpr const char16_t* board[] = {
    u"ヽ(´ー｀)ノ",
    u"(ﾟдﾟ)",
    u"(´Д｀)",
    u"(｀Д´)",
    u"(´∀｀)",
    u"(｀∀´)",
    u"(＾∀＾)",
    u"(・∀・)",
    u"ﾐ´Д｀ミ",
    u"ﾐ｀Д´ミ",
    u"ミ ﾟДﾟ彡",
    u"(*ﾟーﾟ)",
    u"(´⊇｀)",
    u"(ﾟ∀ﾟ)",
    u"(´ゝ｀)",
    u"(ﾟ3ﾟ)",
    u"(ﾟωﾟ)",
    u"(=ﾟωﾟ=)",
    u"( ´∀`)",
    u"(≧Д≦)",
    u"⊂(ﾟﾛﾟ⊂⌒｀つ≡",
    u"∈(ﾟ◎ﾟ)∋",
    u"▼・ェ・▼",
    u"(・ё・)",
    u"(ﾟДﾟ)ﾊｧ?",
    u"(　´∀｀)ｵﾏｴﾓﾅｰ",
    u"（・∀・）ｲｲ!!",
    u"(；´Д｀)",
    u"('A`)ﾏﾝﾄﾞｸｾ",
    u"(#ﾟДﾟ)ｺﾞﾙｧ!!",
    u"(*ﾟーﾟ)ﾀﾞｯｺ♪",
    u"(つд⊂)ｴｰﾝ",
    u"ｷﾀ━━━━(ﾟ∀ﾟ)━━━━!!",
    u"((((((((⊂( ・ω・)⊃ﾌﾞｰﾝ",
    u"|出口|　λ............ﾄﾎﾞﾄﾎﾞ",
};

// その他
constexpr const char16_t* others[] = {
    u"(#+_+)",
    u"?('_')?",
    u"m(_ _)m",
    u"(;￢_￢)",
    u"（≧人≦）",
    u"∠(￣∧￣)",
    u"（－．－）y-~~~",
    u"（-_-）゜zzz・・・",
    u"(^-^)/~~デワデワ",
    u"φ（．．）メモメモ",
    u"_(..)βメモメモ",
    u"σ(゜┰~ )アッカンベー",
    u"オリャー！！(ノ-o-)ノ⌒┳ ┫┻┣",
};

using Faces = std::span<const char16_t* const>;
// Position is the kind index: joy is 0 and others is 6, the same order as the names in kinds(). A
// new kind needs an array here, a name there, and a larger array size.
constexpr std::array<Faces, 7> table = {joy, anger, sorrow, trouble, surprise, board, others};

// Reserves the face count first so the list allocates only once. An empty span gives an empty
// list.
QStringList toList(Faces faces)
{
    QStringList list;
    list.reserve(qsizetype(faces.size()));
    for (const char16_t* face : faces)
        list.append(QString::fromUtf16(face));
    return list;
}

}  // namespace

QStringList kinds()
{
    // The order must stay that of table. faces() checks against table, not this list, so a name
    // without an array would get an empty list.
    static constexpr const char16_t* names[] = {u"喜び", u"怒り", u"悲しみ", u"困った", u"驚き", u"2ch", u"その他"};
    return toList(names);
}

QStringList faces(qsizetype kind)
{
    // For example, kind 5 gives the 2ch faces, while 7 or -1 gives an empty list instead of
    // reading past the table.
    if (kind < 0 || kind >= qsizetype(table.size()))
        return {};
    return toList(table[size_t(kind)]);
}

}  // namespace EmoticonList
