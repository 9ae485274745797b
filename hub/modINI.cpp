#include "hub/modINI.h"

#include "platform/Cp932.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

namespace modINI {
namespace {

// The files are scanned as code page 932 bytes: decoding a whole file per call would cost
// more than the rest of a read together. Every byte the format gives meaning to ("=", ";",
// "[", blanks, line breaks, quotes, NUL) lies below 0x40 and so can never be the second byte
// of a two-byte character - except "]" (0x5D), which is why the header scan steps over
// two-byte characters.
constexpr bool isLeadByte(uchar c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

constexpr char foldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

QByteArrayView trimBlanks(QByteArrayView v)
{
    qsizetype b = 0;
    qsizetype e = v.size();
    while (b < e && isBlank(v[b]))
        ++b;
    while (e > b && isBlank(v[e - 1]))
        --e;
    return v.sliced(b, e - b);
}

QStringView trimBlanks(QStringView v)
{
    qsizetype b = 0;
    qsizetype e = v.size();
    while (b < e && (v[b] == u' ' || v[b] == u'\t'))
        ++b;
    while (e > b && (v[e - 1] == u' ' || v[e - 1] == u'\t'))
        --e;
    return v.sliced(b, e - b);
}

bool hasHighByte(QByteArrayView v)
{
    for (char c : v)
        if (uchar(c) >= 0x80)
            return true;
    return false;
}

// A section or key name as the caller asked for it, trimmed like the names in the file and
// encoded once so that most lines are rejected by a byte comparison.
struct Name {
    QString text;
    QByteArray bytes;
    bool ascii = true;
};

std::optional<Name> makeName(const QString& strName)
{
    Name name;
    name.text = trimBlanks(QStringView(strName)).toString();
    if (name.text.isEmpty())
        return std::nullopt;
    for (QChar ch : std::as_const(name.text)) {
        if (ch.unicode() >= 0x80) {
            name.ascii = false;
            break;
        }
    }
    if (name.ascii) {
        name.bytes = name.text.toLatin1();
    } else {
        Cp932::Encoded enc = Cp932::encode(name.text);
        if (!enc.ok)
            return std::nullopt;
        name.bytes = std::move(enc.bytes);
    }
    return name;
}

// ASCII letters fold byte by byte; the second byte of a two-byte character must match
// exactly, or Japanese characters whose second bytes are letters would be taken as equal.
bool bytesEqualIgnoringAsciiCase(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    const qsizetype n = a.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (isLeadByte(uchar(a[i])) && i + 1 < n) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1])
                return false;
            ++i;
        } else if (foldAscii(a[i]) != foldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool nameMatches(const Name& want, QByteArrayView have)
{
    if (bytesEqualIgnoringAsciiCase(want.bytes, have))
        return true;
    // Full-width and other non-ASCII letters have case too; no character of code page 932
    // folds onto ASCII, so only two non-ASCII names need the decoder.
    if (want.ascii || !hasHighByte(have))
        return false;
    return QString::compare(want.text, Cp932::toUnicode(have), Qt::CaseInsensitive) == 0;
}

// One line of the file: [start, contentEnd) is its text, [contentEnd, end) its line break.
struct LineSpan {
    qsizetype start = 0;
    qsizetype contentEnd = 0;
    qsizetype end = 0;
};

// LF, CR LF and a lone CR all end a line.
LineSpan lineAt(QByteArrayView data, qsizetype pos)
{
    const char* p = data.data();
    const qsizetype n = data.size();
    qsizetype i = pos;
    while (i < n && p[i] != '\n' && p[i] != '\r')
        ++i;
    LineSpan line{pos, i, i};
    if (i < n) {
        line.end = (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ? i + 2 : i + 1;
    }
    return line;
}

enum class LineKind { Blank, Header, Comment, Key, Other };

struct LineInfo {
    LineKind kind = LineKind::Other;
    QByteArrayView name;    // section name of a header, key name of a key line (both trimmed)
    QByteArrayView value;   // everything after the "=" of a key line, untouched
    qsizetype equalsAt = -1; // offset of that "=" in the line's text
};

LineInfo classify(QByteArrayView text)
{
    LineInfo info;
    const QByteArrayView t = trimBlanks(text);
    if (t.isEmpty()) {
        info.kind = LineKind::Blank;
        return info;
    }
    if (t[0] == '[') {
        const qsizetype n = t.size();
        for (qsizetype i = 1; i < n; ++i) {
            const uchar c = uchar(t[i]);
            if (c == ']') {
                info.kind = LineKind::Header;
                info.name = trimBlanks(t.sliced(1, i - 1));
                return info;
            }
            if (isLeadByte(c))
                ++i;
        }
        return info; // an unclosed bracket opens nothing and is no key either
    }
    if (t[0] == ';') {
        info.kind = LineKind::Comment;
        return info;
    }
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return info;
    info.kind = LineKind::Key;
    info.equalsAt = eq;
    info.name = trimBlanks(text.first(eq));
    info.value = text.sliced(eq + 1);
    return info;
}

// The value as the Windows profile reader hands it over (trimmed, cut at NUL, one pair of
// quotes removed, cut to the 512-byte buffer), then trimmed of spaces as our callers always
// did with the buffer.
QString valueText(QByteArrayView raw)
{
    if (const void* nul = std::memchr(raw.data(), 0, size_t(raw.size())))
        raw = raw.first(static_cast<const char*>(nul) - raw.data());
    raw = trimBlanks(raw);
    if (raw.size() >= 2 && (raw[0] == '"' || raw[0] == '\'') && raw.back() == raw[0])
        raw = raw.sliced(1, raw.size() - 2);
    if (raw.size() > kMaxValueBytes) {
        qsizetype cut = 0;
        while (cut < raw.size()) {
            const qsizetype width = (isLeadByte(uchar(raw[cut])) && cut + 1 < raw.size()) ? 2 : 1;
            if (cut + width > kMaxValueBytes)
                break;
            cut += width;
        }
        raw = raw.first(cut);
    }
    while (!raw.isEmpty() && raw[0] == ' ')
        raw = raw.sliced(1);
    while (!raw.isEmpty() && raw.back() == ' ')
        raw.chop(1);
    return hasHighByte(raw) ? Cp932::toUnicode(raw) : QString::fromLatin1(raw);
}

QString trimSpaces(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return (b == 0 && e == s.size()) ? s : s.sliced(b, e - b);
}

enum class FileState { Missing, Read, Refused };

// Only a regular file (links followed) is a settings file. A folder, a device or a pipe could
// block or never end, so it reads as missing; so does anything over the size cap.
FileState readSettingsFile(const QString& strPath, QByteArray& bytes)
{
    bytes.clear();
    const QFileInfo info(strPath);
    if (!info.exists())
        return FileState::Missing;
    if (!info.isFile())
        return FileState::Refused;
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return FileState::Refused;
    const qint64 expected = file.size();
    if (expected > kMaxFileBytes)
        return FileState::Refused;
    // The file may grow between the size check and the read: read to its end, never past the cap.
    bytes.resize(qsizetype(expected) + 1);
    qsizetype total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > kMaxFileBytes) {
                bytes.clear();
                return FileState::Refused;
            }
            bytes.resize(qsizetype(qMin<qint64>(qint64(total) * 2, kMaxFileBytes + 1)));
        }
        const qint64 got = file.read(bytes.data() + total, bytes.size() - total);
        if (got < 0) {
            bytes.clear();
            return FileState::Refused;
        }
        if (got == 0)
            break;
        total += qsizetype(got);
    }
    bytes.truncate(total);
    return FileState::Read;
}

// Calls visit(name, value) for each key line of the first section named `section`, in file
// order, until visit returns false.
template <typename Visit>
void forEachKeyInSection(QByteArrayView data, const Name& section, Visit visit)
{
    bool inSection = false;
    for (qsizetype pos = 0; pos < data.size();) {
        const LineSpan span = lineAt(data, pos);
        pos = span.end;
        const LineInfo info = classify(data.sliced(span.start, span.contentEnd - span.start));
        if (info.kind == LineKind::Header) {
            if (inSection)
                return;
            inSection = nameMatches(section, info.name);
        } else if (inSection && info.kind == LineKind::Key) {
            if (!visit(info.name, info.value))
                return;
        }
    }
}

bool holdsLineBreakOrNul(const QString& s)
{
    for (QChar ch : s)
        if (ch == u'\r' || ch == u'\n' || ch == u'\0')
            return true;
    return false;
}

// The file as lines that keep their own bytes, line break included, so that everything a
// write does not touch goes back to disk exactly as it came.
class LineEditor {
public:
    explicit LineEditor(QByteArrayView data)
    {
        for (qsizetype pos = 0; pos < data.size();) {
            const LineSpan span = lineAt(data, pos);
            m_lines.append(data.sliced(span.start, span.end - span.start).toByteArray());
            pos = span.end;
        }
    }

    void set(const Name& section, const Name& key, const QByteArray& value)
    {
        qsizetype header = findSection(section);
        if (header < 0)
            header = appendSection(section);
        qsizetype lastKey = -1;
        for (qsizetype i = header + 1; i < m_lines.size(); ++i) {
            const QByteArray& line = m_lines[i];
            const LineInfo info = classify(textOf(line));
            if (info.kind == LineKind::Header)
                break;
            if (info.kind != LineKind::Key)
                continue;
            if (nameMatches(key, info.name)) {
                // Keep the stored spelling and layout of the name; only the value changes.
                m_lines[i] = line.first(info.equalsAt + 1) + value + "\r\n";
                return;
            }
            lastKey = i;
        }
        const qsizetype at = (lastKey >= 0 ? lastKey : header) + 1;
        terminate(at - 1);
        m_lines.insert(at, key.bytes + '=' + value + "\r\n");
    }

    QByteArray bytes() const { return m_lines.join(); }

private:
    static QByteArrayView textOf(const QByteArray& line)
    {
        QByteArrayView v(line);
        if (v.endsWith('\n'))
            v.chop(1);
        if (v.endsWith('\r'))
            v.chop(1);
        return v;
    }

    void terminate(qsizetype i)
    {
        QByteArray& line = m_lines[i];
        if (!line.endsWith('\n') && !line.endsWith('\r'))
            line += "\r\n";
    }

    qsizetype findSection(const Name& section) const
    {
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const LineInfo info = classify(textOf(m_lines[i]));
            if (info.kind == LineKind::Header && nameMatches(section, info.name))
                return i;
        }
        return -1;
    }

    // A new section goes at the end, set off from what is above it by one empty line.
    qsizetype appendSection(const Name& section)
    {
        if (!m_lines.isEmpty()) {
            terminate(m_lines.size() - 1);
            if (!trimBlanks(textOf(m_lines.last())).isEmpty())
                m_lines.append("\r\n"_ba);
        }
        m_lines.append('[' + section.bytes + "]\r\n");
        return m_lines.size() - 1;
    }

    QList<QByteArray> m_lines;
};

bool writeSettingsFile(const QString& strPath, const QByteArray& bytes)
{
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QString F_ReadIni(const QString& strSection, const QString& strKey, const QString& strDefault,
                  const QString& strPath)
{
    const std::optional<Name> section = makeName(strSection);
    const std::optional<Name> key = makeName(strKey);
    QByteArray data;
    if (!section || !key || readSettingsFile(strPath, data) != FileState::Read)
        return trimSpaces(strDefault);
    std::optional<QString> found;
    forEachKeyInSection(data, *section, [&](QByteArrayView name, QByteArrayView value) {
        if (!nameMatches(*key, name))
            return true;
        found = valueText(value);
        return false;
    });
    return found ? *found : trimSpaces(strDefault);
}

bool F_WriteIni(const QString& strSection, const QString& strKey, const QString& strValue,
                const QString& strPath)
{
    return F_WriteIniMany(strSection, {{strKey, strValue}}, strPath);
}

QList<QPair<QString, QString>> F_ReadSection(const QString& strSection, const QString& strPath)
{
    QList<QPair<QString, QString>> pairs;
    const std::optional<Name> section = makeName(strSection);
    QByteArray data;
    if (!section || readSettingsFile(strPath, data) != FileState::Read)
        return pairs;
    QSet<QString> seen;
    forEachKeyInSection(data, *section, [&](QByteArrayView name, QByteArrayView value) {
        if (name.isEmpty())
            return true;
        QString text = hasHighByte(name) ? Cp932::toUnicode(name) : QString::fromLatin1(name);
        const QString folded = text.toCaseFolded();
        if (!seen.contains(folded)) {
            seen.insert(folded);
            pairs.append({std::move(text), valueText(value)});
        }
        return true;
    });
    return pairs;
}

bool F_WriteIniMany(const QString& strSection, const QList<QPair<QString, QString>>& pairs,
                    const QString& strPath)
{
    const std::optional<Name> section = makeName(strSection);
    if (!section || section->text.contains(u']') || holdsLineBreakOrNul(section->text))
        return false;

    struct Entry {
        Name key;
        QByteArray value;
    };
    QList<Entry> entries;
    entries.reserve(pairs.size());
    for (const auto& [strKey, strValue] : pairs) {
        std::optional<Name> key = makeName(strKey);
        // A key starting with ";" would be read back as a comment, one starting with "[" as
        // a section header.
        if (!key || key->text.contains(u'=') || key->text.startsWith(u';')
            || key->text.startsWith(u'[') || holdsLineBreakOrNul(key->text))
            return false;
        if (holdsLineBreakOrNul(strValue))
            return false;
        Cp932::Encoded value = Cp932::encode(strValue);
        if (!value.ok)
            return false;
        entries.append({std::move(*key), std::move(value.bytes)});
    }
    if (entries.isEmpty())
        return true;

    const QFileInfo target(strPath);
    // Read-only is the mode's business, not the permission check's: root may write anything.
    constexpr QFile::Permissions writeBits =
            QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (target.exists() && target.isFile() && !(target.permissions() & writeBits))
        return false;
    QByteArray data;
    // Refused covers folders and devices too: writing through a rename would replace the
    // device node itself.
    if (readSettingsFile(strPath, data) == FileState::Refused)
        return false;

    LineEditor editor(data);
    for (const Entry& entry : std::as_const(entries))
        editor.set(*section, entry.key, entry.value);
    return writeSettingsFile(strPath, editor.bytes());
}

} // namespace modINI
