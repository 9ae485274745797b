/*
 * Reads, interprets and writes freedesktop launcher files. load reads a size-capped regular file
 * through RegularFile and hands the bytes to parse. parse keeps only the main group's keys, with
 * plain and localised keys in separate maps and values unescaped once. target and command turn
 * Type, URL, TryExec and Exec into a local path or a program with arguments, and bare program
 * names are looked up in PATH. write builds the launcher text, replaces the file through
 * AtomicFile and then sets mode 0755. Every failure goes through fail, which fills an optional
 * Error with an errno and Japanese text.
 */
#include "platform/DesktopEntry.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// A launcher is a few hundred bytes; anything far larger is not one, and reading it whole
// would only waste memory.
constexpr qint64 kMaxLauncherSize = 1024 * 1024;

const QString kMainGroup = u"[Desktop Entry]"_s;
// write requires launcher names to end with this, and isProgram refuses files that do, so a
// launcher that write marked executable is never taken for a program.
const QString kSuffix = u".desktop"_s;

// Characters that force an Exec word into double quotes.
const QString kExecReserved = u" \t\n\"'\\><~|&;$*?#()`"_s;
// Field codes a launcher may carry in Exec; the deprecated ones are dropped all the same.
const QString kFieldCodes = u"fFuUdDnNickvm"_s;

// Returns an empty string so that path-returning callers can write "return fail(...)". Callers
// returning bool or optional call it only to fill the error. A null error discards the message.
QString fail(DesktopEntry::Error* error, int number, const QString& text)
{
    if (error)
        *error = {number, text};
    return {};
}

// The escapes every string value may hold (\s \n \t \r \\). Any other backslash stays, because
// Exec gives "\"", "\$" and the like their meaning in a second pass.
QString unescapeValue(QStringView raw)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        // A lone backslash at the very end has no partner and is copied as it is.
        if (c == u'\\' && i + 1 < raw.size()) {
            const char16_t next = raw[i + 1].unicode();
            const QChar replacement = next == u's' ? u' ' : next == u'n' ? u'\n'
                                    : next == u't' ? u'\t' : next == u'r' ? u'\r'
                                    : next == u'\\' ? u'\\' : QChar();
            // An unknown escape such as \" gives a null replacement. The backslash is copied here,
            // and the next character is handled on the following pass.
            if (!replacement.isNull()) {
                out += replacement;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Readers drop the blanks after "=", so blanks at either end are kept only as "\s".
QString escapeValue(const QString& value)
{
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // Only the first and last characters count as edges, so " a b " is written as "\sa b\s"
        // and the inner space stays plain.
        const bool edge = i == 0 || i == value.size() - 1;
        if (c == u'\\')
            out += u"\\\\"_s;
        else if (c == u'\n')
            out += u"\\n"_s;
        else if (c == u'\t')
            out += u"\\t"_s;
        else if (c == u'\r')
            out += u"\\r"_s;
        else if (c == u' ' && edge)
            out += u"\\s"_s;
        else
            out += c;
    }
    return out;
}

// A path for the launcher's program: absolute as written, a bare name through PATH.
QString findProgram(const QString& name, DesktopEntry::Error* error)
{
    // An absolute path is cleaned but not checked for existence.
    if (name.startsWith(u'/'))
        return QDir::cleanPath(name);
    // A relative path with a slash is refused rather than resolved against the current folder.
    if (name.contains(u'/'))
        return fail(error, EINVAL, u"プログラムの場所が正しくありません: "_s + name);
    const QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        return fail(error, ENOENT, u"プログラムが見つかりません: "_s + name);
    return found;
}

// A missing target gives an empty name, and launcherText then writes no Icon line.
QString iconFor(const QFileInfo& info)
{
    if (!info.exists())
        return {};
    if (info.isDir())
        return u"folder"_s;
    if (DesktopEntry::isProgram(info.filePath())) {
        // A program that installed its own icon under its name in the user's theme gets it.
        const QString own = info.fileName();
        // Only a 48x48 PNG in the hicolor theme counts. Any other size or format falls back to the
        // generic program icon.
        const bool installed = !QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                       u"icons/hicolor/48x48/apps/"_s + own + u".png"_s)
                                    .isEmpty();
        return installed ? own : u"application-x-executable"_s;
    }
    return QMimeDatabase().mimeTypeForFile(info).iconName();
}

QString launcherText(const QString& name, const QString& target)
{
    const QFileInfo info(target);
    QString text = kMainGroup + u"\nVersion=1.0\n"_s;
    if (DesktopEntry::isProgram(target)) {
        text += u"Type=Application\n"_s;
        // Two layers of quoting apply: quoteExecWord for Exec's own syntax, then escapeValue for
        // string escapes. For example, /x$y becomes "/x\$y" and is then written as "/x\\$y".
        // Reading it back undoes both layers in reverse and gives /x$y again.
        text += u"Exec="_s + escapeValue(DesktopEntry::quoteExecWord(target)) + u'\n';
        // TryExec holds the raw path, and target prefers it to parsing Exec.
        text += u"TryExec="_s + escapeValue(target) + u'\n';
    } else {
        text += u"Type=Link\n"_s;
        // toEncoded percent-encodes the path, so spaces and non-ASCII characters reach the file as
        // %XX.
        text += u"URL="_s + escapeValue(QString::fromUtf8(QUrl::fromLocalFile(target).toEncoded())) + u'\n';
    }
    text += u"Name="_s + escapeValue(name) + u'\n';
    const QString icon = iconFor(info);
    if (!icon.isEmpty())
        text += u"Icon="_s + escapeValue(icon) + u'\n';
    return text;
}

// Ids of launchers in sub-folders replace "/" with "-" (kde/app.desktop is kde-app.desktop).
QString findNestedApplication(const QString& folder, const QString& desktopId)
{
    const QDir root(folder);
    QDirIterator it(folder, {u"*.desktop"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString id = root.relativeFilePath(path);
        // replace changes id in place, which is harmless because it is not used again. The first
        // match in iteration order wins, so kde/app.desktop matches the id kde-app.desktop.
        if (id.contains(u'/') && id.replace(u'/', u'-') == desktopId)
            return path;
    }
    return {};
}

}  // namespace

std::optional<DesktopEntry> DesktopEntry::load(const QString& path, Error* error)
{
    if (path.isEmpty()) {
        fail(error, ENOENT, u"ショートカットが見つかりません: "_s + path);
        return std::nullopt;
    }
    // A pipe dropped on a slot would block the open for ever, a link to a device never end.
    const RegularFile::Result file = RegularFile::read(path, kMaxLauncherSize);
    switch (file.status) {
    case RegularFile::Status::Ok:
        return parse(file.bytes);
    case RegularFile::Status::Missing:
        fail(error, ENOENT, u"ショートカットが見つかりません: "_s + path);
        break;
    case RegularFile::Status::Folder:
        fail(error, EINVAL, u"ショートカットではありません（フォルダです）: "_s + path);
        break;
    case RegularFile::Status::NotRegular:
        fail(error, EINVAL, u"ショートカットではありません（通常のファイルではありません）: "_s + path);
        break;
    case RegularFile::Status::TooLarge:
        fail(error, EFBIG, u"ショートカットとしては大きすぎます: "_s + path);
        break;
    case RegularFile::Status::Failed:
        // ENOTDIR means a folder in the path is a file. The launcher cannot exist, so this is
        // reported like a missing file.
        if (file.error == ENOTDIR)
            fail(error, ENOENT, u"ショートカットが見つかりません: "_s + path);
        else
            fail(error, EIO, u"ショートカットを読めません: "_s + path + u" ("_s + RegularFile::reason(file).replace(u"\r\n"_s, u" "_s) + u')');
        break;
    }
    return std::nullopt;
}

DesktopEntry DesktopEntry::parse(const QByteArray& data)
{
    DesktopEntry entry;
    // Invalid UTF-8 decodes to replacement characters. parse never fails, and a file without a
    // main group is caught later by target through m_hasMainGroup.
    const QString text = QString::fromUtf8(data);
    bool inMain = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[')) {
            // Any other group header ends the main group. A repeated [Desktop Entry] reopens it,
            // but first-wins still keeps the earlier values.
            inMain = trimmed == kMainGroup;
            entry.m_hasMainGroup = entry.m_hasMainGroup || inMain;
            continue;
        }
        // The "=" is looked for in the untrimmed line. Lines without one, or starting with it, are
        // skipped.
        const qsizetype eq = line.indexOf(u'=');
        if (!inMain || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toString();
        // Localised keys (Name[ja]) never name a target, so they are kept apart; the first of a
        // repeated key wins.
        QHash<QString, QString>& into = key.contains(u'[') ? entry.m_localized : entry.m_values;
        if (into.contains(key))
            continue;
        // Only blanks right after "=" are dropped, and trailing blanks stay in the value. So "Name
        // = x " gives "x ".
        QStringView raw = line.mid(eq + 1);
        while (!raw.isEmpty() && (raw.front() == u' ' || raw.front() == u'\t'))
            raw = raw.mid(1);
        into.insert(key, unescapeValue(raw));
    }
    return entry;
}

QString DesktopEntry::localizedValue(const QString& key, const QString& locale) const
{
    // lang_COUNTRY@MODIFIER is tried as written, without the modifier, then as the bare language.
    QString wanted = locale;
    // The encoding part is removed and any modifier kept. For example, "ja_JP.UTF-8@x" becomes
    // "ja_JP@x" and is tried as "ja_JP@x", "ja_JP", then "ja".
    const qsizetype dot = wanted.indexOf(u'.');
    if (dot >= 0) {
        const qsizetype at = wanted.indexOf(u'@', dot);
        wanted = wanted.left(dot) + (at >= 0 ? wanted.mid(at) : QString());
    }
    QStringList tries{wanted};
    const qsizetype at = wanted.indexOf(u'@');
    const QString noModifier = at >= 0 ? wanted.left(at) : wanted;
    tries.append(noModifier);
    const qsizetype underscore = noModifier.indexOf(u'_');
    if (underscore > 0)
        tries.append(noModifier.left(underscore));
    for (const QString& tag : std::as_const(tries)) {
        const auto found = m_localized.constFind(key + u'[' + tag + u']');
        // An empty tag is skipped, so an empty locale falls straight through to the plain key.
        if (!tag.isEmpty() && found != m_localized.constEnd())
            return *found;
    }
    return value(key);
}

QString DesktopEntry::target(Error* error) const
{
    if (!m_hasMainGroup)
        return fail(error, EINVAL, u"ショートカットではありません（[Desktop Entry] がありません）"_s);
    const QString kind = type();
    if (kind.isEmpty())
        return fail(error, EINVAL, u"ショートカットの種類（Type）がありません"_s);
    if (kind == u"Link"_s) {
        const QString url = value(u"URL"_s);
        if (url.isEmpty())
            return fail(error, EINVAL, u"リンク先（URL）がありません"_s);
        // A URL value that is a bare absolute path is accepted as written.
        if (url.startsWith(u'/'))
            return QDir::cleanPath(url);
        QUrl parsed(url);
        if (parsed.host() == u"localhost"_s)
            parsed.setHost({});
        if (!parsed.isValid() || !parsed.isLocalFile() || !parsed.host().isEmpty()
            || parsed.path().isEmpty())
            return fail(error, EINVAL, u"リンク先がローカルのファイルではありません: "_s + url);
        return parsed.toLocalFile();
    }
    if (kind == u"Application"_s) {
        const QString tryExec = value(u"TryExec"_s);
        // TryExec wins over Exec. When it is present, Exec is not parsed at all.
        if (!tryExec.isEmpty())
            return findProgram(tryExec, error);
        QString program;
        // Without TryExec, the target is Exec's first word, found through PATH.
        return command(&program, nullptr, error) ? program : QString();
    }
    return fail(error, EINVAL, u"この種類のショートカットはリンク先を持ちません: "_s + kind);
}

bool DesktopEntry::command(QString* program, QStringList* arguments, Error* error) const
{
    const QString exec = value(u"Exec"_s);
    if (exec.isEmpty()) {
        fail(error, EINVAL, u"起動するコマンド（Exec）がありません"_s);
        return false;
    }
    const std::optional<QStringList> words = splitExec(exec);
    if (!words || words->isEmpty()) {
        fail(error, EINVAL, u"コマンド（Exec）の書き方が正しくありません: "_s + exec);
        return false;
    }
    // findProgram fills the error itself. program and arguments are left untouched on any failure.
    const QString found = findProgram(words->first(), error);
    if (found.isEmpty())
        return false;
    if (program)
        *program = found;
    if (arguments)
        *arguments = words->mid(1);
    return true;
}

QString DesktopEntry::resolveTarget(const QString& launcherPath, Error* error)
{
    const std::optional<DesktopEntry> entry = load(launcherPath, error);
    // The same error receives the message of whichever step failed.
    return entry ? entry->target(error) : QString();
}

bool DesktopEntry::write(const QString& launcherPath, const QString& target, Error* error)
{
    const QFileInfo launcher(launcherPath);
    // A name that is only ".desktop" is refused because it would leave Name empty.
    if (!launcher.fileName().endsWith(kSuffix) || launcher.fileName() == kSuffix) {
        fail(error, EINVAL, u"ショートカットの名前は「.desktop」で終わる必要があります: "_s + launcherPath);
        return false;
    }
    if (target.isEmpty()) {
        fail(error, EINVAL, u"リンク先が指定されていません"_s);
        return false;
    }
    // The folder is not created here.
    if (!QFileInfo(launcher.absolutePath()).isDir()) {
        fail(error, ENOENT, u"ショートカットを置くフォルダが見つかりません: "_s + launcher.absolutePath());
        return false;
    }
    // Replacing a pipe or a device by the rename would swap the node itself for a file.
    if (const RegularFile::Result existing = RegularFile::inspect(launcherPath);
        existing.status == RegularFile::Status::NotRegular) {
        fail(error, EINVAL, u"ショートカットを保存できません（通常のファイルではありません）: "_s + launcherPath);
        return false;
    }
    // "My App.desktop" gives Name=My App.
    const QString name = launcher.fileName().chopped(kSuffix.size());
    // A relative target is resolved against the process's current folder before it is written.
    const QString absoluteTarget = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    const QString failure = AtomicFile::F_Replace(launcherPath, launcherText(name, absoluteTarget).toUtf8());
    if (!failure.isEmpty()) {
        // AtomicFile returns "<errno> CR LF <description>". The left part becomes the error number
        // and the rest becomes the message text.
        const qsizetype lineEnd = failure.indexOf(u"\r\n"_s);
        fail(error, failure.left(lineEnd).toInt(),
             u"ショートカットを保存できません: "_s + launcherPath + u" ("_s + failure.mid(lineEnd + 2) + u')');
        return false;
    }
    // Desktops start only launchers marked executable; the others they show as plain text.
    constexpr auto mode0755 = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // This runs after the replace, so a failure here leaves the new text in place without the
    // execute bits. It also overrides the old mode that F_Replace kept.
    if (!QFile::setPermissions(launcherPath, mode0755)) {
        fail(error, EIO, u"ショートカットを実行可能にできません: "_s + launcherPath);
        return false;
    }
    return true;
}

QString DesktopEntry::findApplication(const QString& desktopId)
{
    if (desktopId.isEmpty())
        return {};
    // An absolute id counts only if it is an existing regular file. Any other id containing a
    // slash is refused.
    if (desktopId.startsWith(u'/'))
        return QFileInfo(desktopId).isFile() ? desktopId : QString();
    if (desktopId.contains(u'/'))
        return {};
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    // The first folder with a match wins. Within each folder, a direct file is tried before a
    // nested one.
    for (const QString& folder : folders) {
        const QString direct = folder + u'/' + desktopId;
        if (QFileInfo(direct).isFile())
            return direct;
        // A nested id always contains "-", so the folder walk is skipped for ids without one.
        if (desktopId.contains(u'-')) {
            const QString nested = findNestedApplication(folder, desktopId);
            if (!nested.isEmpty())
                return nested;
        }
    }
    return {};
}

// The mode bits decide, not access(2): root may run anything, but a file without an execute
// bit is still not a program.
bool DesktopEntry::isProgram(const QString& path)
{
    const QFileInfo info(path);
    constexpr auto anyExec = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // A .desktop file is excluded even when it carries execute bits, because write sets them on
    // every launcher it saves.
    return info.isFile() && (info.permissions() & anyExec) && !info.fileName().endsWith(kSuffix);
}

// Double quotes as the Desktop Entry rules give them; single quotes and bare backslashes as a
// shell reads them, because launchers in the wild use both and the common desktops accept them.
std::optional<QStringList> DesktopEntry::splitExec(const QString& exec)
{
    // For example, foo "a b" %f 'c d' splits into foo, a b and c d. Nothing is returned for an
    // unknown field code, a lone % or an unclosed quote.
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        const QChar next = i + 1 < exec.size() ? exec[i + 1] : QChar();
        if (quote == u'\'') {
            if (c == u'\'')
                quote = QChar();
            else
                word += c;
        } else if (quote == u'"') {
            // Inside double quotes a backslash escapes only " ` $ and itself. Before any other
            // character it is kept literally.
            if (c == u'\\' && !next.isNull() && u"\"`$\\"_s.contains(next)) {
                word += next;
                ++i;
            } else if (c == u'%' && next == u'%') {
                word += c;
                ++i;
            } else if (c == u'"') {
                quote = QChar();
            } else {
                word += c;
            }
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            inWord = true;
        } else if (c == u'%') {
            if (next == u'%') {
                word += c;
                inWord = true;
            } else if (next.isNull() || !kFieldCodes.contains(next)) {
                return std::nullopt;
            }
            ++i;
        } else if (c == u'\\' && !next.isNull()) {
            word += next;
            inWord = true;
            ++i;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (!quote.isNull())
        return std::nullopt;
    if (inWord)
        words.append(word);
    return words;
}

QString DesktopEntry::quoteExecWord(const QString& word)
{
    // An empty word is quoted so that it survives as an empty argument.
    bool needsQuotes = word.isEmpty();
    for (const QChar c : word)
        needsQuotes = needsQuotes || kExecReserved.contains(c);
    QString out;
    for (const QChar c : word) {
        // Characters are escaped only inside quotes. An unquoted word cannot contain any of these
        // four, because each one is in kExecReserved.
        if (needsQuotes && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            out += u'\\';
        out += c;
        // "%" is doubled everywhere because splitExec reads "%%" as "%". For example, 50% off
        // becomes "50%% off".
        if (c == u'%')
            out += c;
    }
    return needsQuotes ? u'"' + out + u'"' : out;
}
