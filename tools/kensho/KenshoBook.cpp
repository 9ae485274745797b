#include "tools/kensho/KenshoBook.h"

#include "common/modINI.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// Column s of the label table; an empty label hides the row.
const std::array<std::array<QString, KenshoBook::kFields>, KenshoBook::kSets> kLabels{{
    {u"氏名"_s, u"ふりがな"_s, u"フリガナ"_s, u"郵便番号"_s, u"都道府県"_s, u"住所"_s, u"じゅうしょ"_s,
     u"ジュウショ"_s, u"電話番号"_s, u"携帯番号"_s, u"E-Mail"_s, u"生年月日"_s, u"年齢"_s},
    {u"氏名"_s, u"ふりがな"_s, u"フリガナ"_s, u"郵便番号"_s, u"都道府県"_s, u"住所"_s, u"じゅうしょ"_s,
     u"ジュウショ"_s, u"電話番号"_s, u"携帯番号"_s, u"E-Mail"_s, {}, {}},
    {u"名前"_s, u"ふりがな"_s, u"フリガナ"_s, u"郵便番号"_s, u"都道府県"_s, u"住所"_s, u"じゅうしょ"_s,
     u"ジュウショ"_s, u"電話番号1"_s, u"電話番号2"_s, u"E-Mail"_s, {}, {}},
}};

bool validIndex(int set, int field)
{
    return set >= 0 && set < KenshoBook::kSets && field >= 0 && field < KenshoBook::kFields;
}

bool hasQuotePair(const QString& text)
{
    return text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front();
}

// What to write so that a read gives the text back: the reader drops one pair of surrounding
// quotes and trims tabs at the ends, unless the value is quoted.
QString fileValue(const QString& text)
{
    const bool guard = hasQuotePair(text) || text.startsWith(u'\t') || text.endsWith(u'\t');
    return guard ? u'"' + text + u'"' : text;
}

// The text as a read of the file gives it back: blanks and one pair of quotes around it go,
// then half-width spaces.
QString storedText(const QString& text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank(text.at(from)))
        ++from;
    while (to > from && blank(text.at(to - 1)))
        --to;
    QString value = text.mid(from, to - from);
    if (hasQuotePair(value))
        value = value.mid(1, value.size() - 2);
    while (value.startsWith(u' '))
        value.remove(0, 1);
    while (value.endsWith(u' '))
        value.chop(1);
    return value;
}

// A character the file held in bytes code page 932 does not know reads as U+FFFD, which no
// one can type: such a text is the file's, not the user's, and is not written back.
bool unreadableText(const QString& text)
{
    return text.contains(QChar(QChar::ReplacementCharacter));
}

QString failure(const QString& what, const QString& path, const QString& reason)
{
    return what + u"\r\n\r\n"_s + QDir::toNativeSeparators(path) + u"\r\n"_s + reason;
}

} // namespace

QString KenshoBook::F_SetName(int set)
{
    static const std::array<QString, kSets> names{u"自宅"_s, u"実家"_s, u"会社・学校"_s};
    return set >= 0 && set < kSets ? names.at(set) : QString();
}

QString KenshoBook::F_Label(int set, int field)
{
    return validIndex(set, field) ? kLabels.at(set).at(field) : QString();
}

QString KenshoBook::F_Section(int set)
{
    return u"DataType%1"_s.arg(set + 1);
}

QString KenshoBook::F_Key(int field)
{
    return u"Data_%1"_s.arg(field);
}

QString KenshoBook::F_CheckText(const QString& text)
{
    for (QChar c : text)
        if (c == u'\r' || c == u'\n' || c == u'\0')
            return u"改行は入力できません。"_s;
    const Cp932::Encoded encoded = Cp932::encode(text);
    if (!encoded.ok)
        return u"「%1」は保存できない文字です。"_s.arg(encoded.badCharacter);
    // A read gives back at most this many bytes; a longer text would come back cut.
    constexpr qsizetype room = modINI::kMaxValueBytes;
    if (Cp932::byteWidth(storedText(text)) > room)
        return u"長すぎます。(半角%1文字、全角%2文字まで)"_s.arg(room).arg(room / 2);
    return {};
}

bool KenshoBook::F_IsBlank(const QString& text)
{
    for (QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

bool KenshoBook::F_Load(const QString& path)
{
    m_path = path;
    m_texts = {};
    m_error.clear();
    m_unreadable = false;
    m_changed = false;
    const RegularFile::Result file = RegularFile::read(path, kMaxFileBytes);
    if (file.status == RegularFile::Status::Missing)
        return true;
    if (!file.ok()) {
        m_unreadable = true;
        m_error = failure(u"おうぼ帳のファイルを読めませんでした。閉じるときもこのファイルは書き換えません。"_s, path,
                          RegularFile::reason(file, kMaxFileBytes));
        return false;
    }
    bool clean = Cp932::decode(file.bytes).ok && !file.bytes.contains('\0');
    for (int set = 0; set < kSets; ++set) {
        QString reason;
        QHash<QString, QString> values;
        for (const auto& [key, value] : modINI::F_ReadSection(F_Section(set), path, &reason))
            values.insert(key.toCaseFolded(), value);
        clean = clean && reason.isEmpty();
        for (int field = 0; field < kFields; ++field)
            m_texts[set][field] = values.value(F_Key(field).toCaseFolded());
    }
    if (clean)
        return true;
    m_error = failure(u"おうぼ帳のファイルにシフトJISとして読めない部分があります。"
                      u"読めない文字（�）を含む項目は、書き換えない限りファイルにそのまま残します。"_s,
                      path, u"壊れているか、ほかのプログラムが書いたファイルです。"_s);
    return false;
}

bool KenshoBook::F_Save()
{
    if (m_unreadable) {
        m_error = failure(u"読めなかったおうぼ帳のファイルは上書きしません。"_s, m_path,
                          u"ファイルを確かめてから開き直してください。"_s);
        return false;
    }
    bool created = false;
    if (!QFileInfo::exists(m_path) && !QFileInfo(m_path).isSymLink()) {
        if (const QString reason = AtomicFile::F_CreatePrivate(m_path, &created); !reason.isEmpty()) {
            m_error = failure(u"おうぼ帳のファイルを作れませんでした。"_s, m_path, reason);
            return false;
        }
    }
    // One rewrite for all three sets: a failure leaves the file as it was, never half saved.
    QList<QPair<QString, QList<QPair<QString, QString>>>> sections;
    for (int set = 0; set < kSets; ++set) {
        QList<QPair<QString, QString>> pairs;
        for (int field = 0; field < kFields; ++field)
            if (const QString& text = m_texts[set][field]; !unreadableText(text))
                pairs.append({F_Key(field), fileValue(text)});
        sections.append({F_Section(set), pairs});
    }
    QString reason;
    if (!modINI::F_WriteIniSections(sections, m_path, &reason)) {
        // An empty file left behind would read as a book with nothing in it.
        if (created && QFileInfo(m_path).size() == 0)
            QFile::remove(m_path);
        m_error = failure(u"おうぼ帳を保存できませんでした。"_s, m_path, reason);
        return false;
    }
    m_error.clear();
    m_changed = false;
    return true;
}

QString KenshoBook::text(int set, int field) const
{
    return validIndex(set, field) ? m_texts[set][field] : QString();
}

void KenshoBook::setText(int set, int field, const QString& text)
{
    if (!validIndex(set, field) || m_texts[set][field] == text)
        return;
    m_texts[set][field] = text;
    m_changed = true;
}
