/*
 * Works out a whole rename batch before anything on disk changes. The constructor asks
 * ReNameNaming for each item's new name and keeps it in three forms: UTF-8 bytes for the file
 * system, code page 932 bytes for the log, and the old name's log bytes next to them. The folder
 * is kept the same way. F_Check then tests the batch in a fixed order and returns the first
 * message: a folder the log cannot name, a bad or unloggable new name, two files given one name,
 * and then a clash with an entry outside the batch. Every name comparison goes through key(),
 * which follows the folder's case rule.
 */
#include "tools/rename/ReNamePlan.h"

#include "platform/Cp932.h"
#include "platform/DirectoryListing.h"
#include "platform/SafeRename.h"

#include <QFile>
#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kNameMax = 255;   // bytes of one name on every Linux file system

// Shows TAB, CR, LF and NUL as two visible characters each, so a message never breaks or ends
// inside a name; the replace calls chain on the copy.
QString printable(const QString& name)
{
    QString shown = name;
    shown.replace(u'\t', u"\\t"_s).replace(u'\r', u"\\r"_s).replace(u'\n', u"\\n"_s).replace(QChar(0), u"\\0"_s);
    return shown;
}

// Works on raw bytes, so names that are not valid UTF-8 are tested too.
bool hasLogBreakers(QByteArrayView bytes)
{
    return bytes.contains('\t') || bytes.contains('\r') || bytes.contains('\n');
}

}  // namespace

ReNamePlan::ReNamePlan(const QString& folder, const ReNameNaming::Options& options, const QList<ReNameItem>& items)
{
    // One trailing "/" makes folder plus raw name a full path: "/a" becomes "/a/", and "/a/" stays
    // as it is.
    m_folderText = folder.endsWith(u'/') ? folder : folder + u'/';
    m_folderNative = QFile::encodeName(m_folderText);
    const Cp932::Encoded folderLog = Cp932::encode(m_folderText);
    m_folderLog = folderLog.bytes;
    // The fault is only recorded here, so the steps and their previews are still built; F_Check
    // returns this message before it looks at any step.
    if (!folderLog.ok)
        m_folderFault = u"フォルダ名の「%1」は名前変更の記録（Shift_JIS）に書けないため、このフォルダでは名前を変更できません。"_s
                            .arg(folderLog.badCharacter);
    // The case rule is read once for each plan; key() and F_Check depend on it.
    m_ignoresCase = SafeRename::F_IgnoresCase(m_folderNative);
    m_steps.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        Step step;
        step.from = items.at(i);
        // Position and count go in so that the numbering modes number by list order.
        step.newName = ReNameNaming::F_NewName(options, step.from, i, items.size());
        step.newRaw = step.newName.toUtf8();
        const Cp932::Encoded oldLog = Cp932::encode(step.from.name);
        // A name that is not UTF-8 is logged as its own bytes: they are code page 932 already
        // when the name reads as such, and the undo takes them back exactly.
        step.oldLog = step.from.valid ? oldLog.bytes : step.from.raw;
        // The ok flag is ignored here; loggable() encodes the name again and refuses a name that
        // fails.
        step.newLog = Cp932::encode(step.newName).bytes;
        m_steps.append(std::move(step));
    }
}

QString ReNamePlan::F_NameFault(const QString& name)
{
    if (name.isEmpty())
        return u"新しい名前が空になります。"_s;
    if (name == u"."_s || name == u".."_s)
        return u"「%1」はファイル名にできません。"_s.arg(name);
    if (name.contains(u'/'))
        return u"「%1」には「/」が入るため、ファイル名にできません。"_s.arg(name);
    if (name.contains(QChar(0)))
        return u"「%1」には NUL 文字が入るため、ファイル名にできません。"_s.arg(printable(name));
    // Counts UTF-8 bytes, not characters: 86 three-byte kana make 258 bytes, which is over 255, so
    // that name is refused.
    if (name.toUtf8().size() > kNameMax)
        return u"「%1」は長すぎて（%2 バイトまで）ファイル名にできません。"_s.arg(name).arg(kNameMax);
    return {};
}

QString ReNamePlan::loggable(const Step& step) const
{
    // The tail starts with CR LF; tail.mid(2) drops those two characters, so the sentence carries
    // on in the same line after "が" or "、".
    const QString tail = u"\r\n名前変更の記録（Shift_JIS）に正しく書けないため、変更できません。"_s;
    if (hasLogBreakers(step.from.raw))
        return u"「%1」の名前にはタブか改行が入っています。"_s.arg(printable(step.from.name)) + tail;
    if (step.newName.contains(u'\t') || step.newName.contains(u'\r') || step.newName.contains(u'\n'))
        return u"新しい名前「%1」にはタブか改行が入っています。"_s.arg(printable(step.newName)) + tail;
    // A UTF-8 name must encode to code page 932. Any other name is logged as its raw bytes, so
    // those bytes must decode as code page 932 instead.
    if (step.from.valid) {
        const Cp932::Encoded old = Cp932::encode(step.from.name);
        if (!old.ok)
            return u"「%1」の「%2」が"_s.arg(step.from.name, old.badCharacter) + tail.mid(2);
    } else if (!Cp932::decode(step.from.raw).ok) {
        return u"「%1」の名前は UTF-8 でも Shift_JIS でもなく、"_s.arg(step.from.name) + tail.mid(2);
    }
    const Cp932::Encoded fresh = Cp932::encode(step.newName);
    if (!fresh.ok)
        return u"新しい名前「%1」の「%2」が"_s.arg(step.newName, fresh.badCharacter) + tail.mid(2);
    return {};
}

QByteArray ReNamePlan::key(const QByteArray& raw, const QString& name) const
{
    // Case-folded UTF-8 when the folder ignores case, raw bytes otherwise: "A.txt" and "a.txt"
    // clash only in a case-ignoring folder.
    return m_ignoresCase ? name.toCaseFolded().toUtf8() : raw;
}

QString ReNamePlan::F_Check() const
{
    QList<QByteArray> existing;
    for (const DirectoryListing::Entry& e : DirectoryListing::F_List(m_folderText))
        existing.append(e.rawName);
    return F_Check(existing);
}

QString ReNamePlan::F_Check(const QList<QByteArray>& existing) const
{
    if (!m_folderFault.isEmpty())
        return m_folderFault;
    const QString nothing = u"\r\n何も変更していません。"_s;
    // Old-name keys of steps that really change. An entry in this set is freed by the batch, so in
    // a chain such as a→b, b→c the file b is not reported as taken.
    QSet<QByteArray> leaving;       // names the batch frees
    QHash<QByteArray, qsizetype> taken;   // new names so far
    for (const Step& step : m_steps)
        if (!step.unchanged())
            leaving.insert(key(step.from.raw, step.from.name));
    // In list order; taken maps each new-name key to its step index, so a duplicate message can
    // name both files.
    for (qsizetype i = 0; i < m_steps.size(); ++i) {
        const Step& step = m_steps.at(i);
        if (const QString fault = F_NameFault(step.newName); !fault.isEmpty())
            return u"「%1」の新しい名前："_s.arg(step.from.name) + fault + nothing;
        if (const QString fault = loggable(step); !fault.isEmpty())
            return fault + nothing;
        const QByteArray newKey = key(step.newRaw, step.newName);
        if (const auto other = taken.constFind(newKey); other != taken.cend())
            return u"「%1」と「%2」が同じ名前「%3」になります。"_s
                       .arg(m_steps.at(*other).from.name, step.from.name, step.newName) + nothing;
        taken.insert(newKey, i);
    }
    for (const QByteArray& raw : existing) {
        // A name that is not valid UTF-8 gets an empty string, so its key falls back to the raw
        // bytes even in a case-ignoring folder.
        const QString name = DirectoryListing::F_IsValidName(raw) ? QString::fromUtf8(raw) : QString();
        const QByteArray k = m_ignoresCase && !name.isEmpty() ? name.toCaseFolded().toUtf8() : raw;
        const auto hit = taken.constFind(k);
        // Entries that no step targets, or that the batch frees, cannot clash.
        if (hit == taken.cend() || leaving.contains(k))
            continue;
        const Step& step = m_steps.at(*hit);
        if (key(step.from.raw, step.from.name) == k)
            continue;   // the file itself (unchanged, or a change of case only)
        return u"「%1」の新しい名前「%2」は、既にあるファイルの名前です。"_s.arg(step.from.name, step.newName) + nothing;
    }
    return {};
}
