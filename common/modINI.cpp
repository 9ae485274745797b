#include "common/modINI.h"

#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/RegularFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace modINI {
namespace {

// The files are scanned as code page 932 bytes: decoding a whole file per call would cost
// more than the rest of a read together. The bytes with a meaning in a line ("=", ";", blanks,
// line breaks, quotes, NUL) all lie below 0x40 and so are never the second byte of a two-byte
// character. "[" and "]" can be: "[" only counts as a line's first byte, which is never a
// second byte, and the header scan steps over two-byte characters to find "]".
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

// The value as files written by the Windows version expect it to be read: cut at a NUL,
// trimmed, one pair of quotes removed, cut to 511 bytes, then trimmed of spaces once more
// (the cut may bare some).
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

// A settings file as read: its bytes after any byte-order mark, which is kept aside so that
// a rewrite puts it back. Editors that save "UTF-8 with signature" add one; it is no part of
// the first line, or a file starting with a section would seem to start with junk.
struct SettingsFile {
    enum State { Missing, Read, Refused };
    State state = Missing;
    RegularFile::Result file; // what was found, for telling why it was refused
    QByteArray bom;
    QByteArray bytes;
};

constexpr QByteArrayView kBom("\xEF\xBB\xBF");

// Only a regular file (links followed) of at most kMaxFileBytes is a settings file. A folder,
// a device or a pipe could block or never end, so it is refused.
SettingsFile readSettingsFile(const QString& strPath)
{
    SettingsFile settings;
    settings.file = RegularFile::read(strPath, kMaxFileBytes);
    switch (settings.file.status) {
    case RegularFile::Status::Ok:
        settings.state = SettingsFile::Read;
        break;
    case RegularFile::Status::Missing:
        settings.state = SettingsFile::Missing;
        break;
    default:
        // A path through a file reads as missing: there can be no settings there.
        settings.state = settings.file.error == ENOTDIR ? SettingsFile::Missing : SettingsFile::Refused;
        break;
    }
    settings.bytes = std::move(settings.file.bytes);
    if (QByteArrayView(settings.bytes).startsWith(kBom)) {
        settings.bom = settings.bytes.first(kBom.size());
        settings.bytes.remove(0, kBom.size());
    }
    return settings;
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

// Edits the file's bytes in place, one line replaced or inserted per key, so that everything
// a write does not touch goes back to disk exactly as it came. Each key costs one scan of the
// file; holding the file as one buffer rather than as lines keeps memory at the file's size
// even for a file of millions of empty lines.
class IniEditor {
public:
    explicit IniEditor(QByteArray data) : m_data(std::move(data)) {}

    void set(const Name& section, const Name& key, const QByteArray& value)
    {
        const QByteArrayView data(m_data);
        qsizetype insertAt = -1; // after the header or the section's last key line
        bool insertAfterBreak = true;
        bool inSection = false;
        for (qsizetype pos = 0; pos < data.size();) {
            const LineSpan span = lineAt(data, pos);
            pos = span.end;
            const LineInfo info = classify(data.sliced(span.start, span.contentEnd - span.start));
            if (info.kind == LineKind::Header) {
                if (inSection)
                    break;
                inSection = nameMatches(section, info.name);
            } else if (!inSection || info.kind != LineKind::Key) {
                continue;
            } else if (nameMatches(key, info.name)) {
                // Keep the stored spelling and layout of the name; only the value changes.
                const qsizetype from = span.start + info.equalsAt + 1;
                m_data.replace(from, span.end - from, value + "\r\n");
                return;
            }
            if (inSection) {
                insertAt = span.end;
                insertAfterBreak = span.end > span.contentEnd;
            }
        }
        if (insertAt < 0) {
            appendSection(section);
            insertAt = m_data.size();
        } else if (!insertAfterBreak) {
            m_data.insert(insertAt, "\r\n");
            insertAt += 2;
        }
        m_data.insert(insertAt, key.bytes + '=' + value + "\r\n");
    }

    const QByteArray& bytes() const { return m_data; }

private:
    static bool isBreak(char c) { return c == '\n' || c == '\r'; }

    // A new section goes at the end, set off from what is above it by one empty line.
    void appendSection(const Name& section)
    {
        if (!m_data.isEmpty()) {
            if (!isBreak(m_data.back()))
                m_data += "\r\n";
            if (!lastLineIsBlank())
                m_data += "\r\n";
        }
        m_data += '[' + section.bytes + "]\r\n";
    }

    // Called with the buffer ending in a line break.
    bool lastLineIsBlank() const
    {
        QByteArrayView v(m_data);
        if (v.endsWith('\n'))
            v.chop(1);
        if (v.endsWith('\r'))
            v.chop(1);
        qsizetype start = v.size();
        while (start > 0 && !isBreak(v[start - 1]))
            --start;
        return trimBlanks(v.sliced(start)).isEmpty();
    }

    QByteArray m_data;
};

QString refusalText(const RegularFile::Result& file)
{
    return RegularFile::reason(file, kMaxFileBytes);
}

// Keeps other writers of the same settings file (other windows, other programs) out for one
// read-change-rename; without it two writers that both read the old file each rename their own
// copy over it and one of the writes is lost. The file itself cannot carry the lock, as every
// write replaces it, so the lock is a file beside it, named after the file the path resolves
// to so that a link and its target share one. Readers take no lock: a rename is atomic.
class WriteLock {
public:
    WriteLock() = default;
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    ~WriteLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock; the lock file stays, removing it would race
    }

    // Empty once the lock is held, else why it could not be taken.
    QString acquire(const QString& strPath)
    {
        const QByteArray native = QFile::encodeName(lockPathFor(strPath));
        do {
            m_fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
        } while (m_fd < 0 && errno == EINTR);
        if (m_fd < 0)
            return AtomicFile::F_SystemError(errno);
        int result;
        do {
            result = ::flock(m_fd, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        return result == 0 ? QString() : AtomicFile::F_SystemError(errno);
    }

private:
    static QString lockPathFor(const QString& strPath)
    {
        const QFileInfo info(strPath);
        QString real = info.canonicalFilePath();
        if (real.isEmpty()) {
            const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
            real = folder.isEmpty() ? info.absoluteFilePath() : folder + u'/' + info.fileName();
        }
        return real + u".lock"_s;
    }

    int m_fd = -1;
};

} // namespace

QString F_ReadIni(const QString& strSection, const QString& strKey, const QString& strDefault,
                  const QString& strPath)
{
    const std::optional<Name> section = makeName(strSection);
    const std::optional<Name> key = makeName(strKey);
    if (!section || !key)
        return trimSpaces(strDefault);
    const SettingsFile settings = readSettingsFile(strPath);
    if (settings.state != SettingsFile::Read)
        return trimSpaces(strDefault);
    std::optional<QString> found;
    forEachKeyInSection(settings.bytes, *section, [&](QByteArrayView name, QByteArrayView value) {
        if (!nameMatches(*key, name))
            return true;
        found = valueText(value);
        return false;
    });
    return found ? *found : trimSpaces(strDefault);
}

bool F_WriteIni(const QString& strSection, const QString& strKey, const QString& strValue,
                const QString& strPath, QString* strError)
{
    return F_WriteIniMany(strSection, {{strKey, strValue}}, strPath, strError);
}

QList<QPair<QString, QString>> F_ReadSection(const QString& strSection, const QString& strPath,
                                             QString* strError)
{
    QList<QPair<QString, QString>> pairs;
    if (strError)
        strError->clear();
    const std::optional<Name> section = makeName(strSection);
    if (!section)
        return pairs;
    const SettingsFile settings = readSettingsFile(strPath);
    if (settings.state != SettingsFile::Read) {
        if (strError && settings.state == SettingsFile::Refused)
            *strError = refusalText(settings.file);
        return pairs;
    }
    QSet<QString> seen;
    forEachKeyInSection(settings.bytes, *section, [&](QByteArrayView name, QByteArrayView value) {
        if (name.isEmpty())
            return true;
        if (strError && strError->isEmpty() && (!Cp932::decode(name).ok || !Cp932::decode(value).ok))
            *strError = u"シフトJISとして読めない文字が含まれています。"_s;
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
                    const QString& strPath, QString* strError)
{
    return F_WriteIniSections({{strSection, pairs}}, strPath, strError);
}

bool F_WriteIniSections(const QList<QPair<QString, QList<QPair<QString, QString>>>>& sections,
                        const QString& strPath, QString* strError)
{
    const auto refuse = [strError](const QString& why) {
        if (strError)
            *strError = why;
        return false;
    };
    const QString badName = u"設定の名前に使えない文字が含まれています。"_s;

    struct Entry {
        Name section;
        Name key;
        QByteArray value;
    };
    QList<Entry> entries;
    for (const auto& [strSection, pairs] : sections) {
        const std::optional<Name> section = makeName(strSection);
        if (!section || section->text.contains(u']') || holdsLineBreakOrNul(section->text))
            return refuse(badName);
        for (const auto& [strKey, strValue] : pairs) {
            std::optional<Name> key = makeName(strKey);
            // A key starting with ";" would be read back as a comment, one starting with "[" as
            // a section header.
            if (!key || key->text.contains(u'=') || key->text.startsWith(u';')
                || key->text.startsWith(u'[') || holdsLineBreakOrNul(key->text))
                return refuse(badName);
            if (holdsLineBreakOrNul(strValue))
                return refuse(u"改行を含む値は書き込めません。"_s);
            Cp932::Encoded value = Cp932::encode(strValue);
            if (!value.ok)
                return refuse(u"「%1」はシフトJISで書けない文字です。"_s.arg(value.badCharacter));
            entries.append({*section, std::move(*key), std::move(value.bytes)});
        }
    }
    if (entries.isEmpty())
        return true;

    // A folder, a device or a pipe is refused before a lock file is put beside it; writing
    // through a rename would replace the device node itself.
    const RegularFile::Result target = RegularFile::inspect(strPath);
    if (!target.ok() && target.status != RegularFile::Status::Missing)
        return refuse(refusalText(target));
    // Read-only is the mode's business, not the permission check's: root may write anything.
    const auto readOnly = [](mode_t mode) { return !(mode & (S_IWUSR | S_IWGRP | S_IWOTH)); };
    const QString readOnlyText = u"読み取り専用のファイルです。"_s;
    if (target.ok() && readOnly(target.mode))
        return refuse(readOnlyText);

    WriteLock lock;
    if (const QString why = lock.acquire(strPath); !why.isEmpty())
        return refuse(why);
    SettingsFile current = readSettingsFile(strPath);
    if (current.state == SettingsFile::Refused)
        return refuse(refusalText(current.file));
    if (current.state == SettingsFile::Read && readOnly(current.file.mode))
        return refuse(readOnlyText);

    IniEditor editor(std::move(current.bytes));
    for (const Entry& entry : std::as_const(entries))
        editor.set(entry.section, entry.key, entry.value);
    // A file past the cap would read as missing: every key in it would be lost to readers.
    if (current.bom.size() + editor.bytes().size() > kMaxFileBytes)
        return refuse(u"書き込むと設定ファイルが大きすぎます（最大 %1 バイト）。"_s.arg(kMaxFileBytes));
    const QString error = AtomicFile::F_Replace(strPath, current.bom + editor.bytes());
    return error.isEmpty() || refuse(error);
}

} // namespace modINI
