/*
 * Derives each listed file's values from its path, modification text and length, and lays them out
 * three ways: padded text lines, separated lines under a header, and plain rows for a sheet.
 * value() is the single place that maps an item code to a text; size codes go through sizeValue()
 * with a SizeStyle that sets padding widths and comma stripping per output. Text and separated
 * output first measure every length with widestLength() and stop with its error if any file lacks
 * one.
 */
#include "tools/filelist/FileListWriter.h"

#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "tools/filelist/FileListItems.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The width the KB, MB or GB form of a size is right-aligned to in padded output.
constexpr int kAdaptiveWidth = 7;

QString folderOf(const QString& path)
{
    // With no slash lastIndexOf gives -1, clamped to 0, so the folder is empty; "/a/b.txt" gives
    // "/a".
    return path.left(qMax<qsizetype>(0, path.lastIndexOf(u'/')));
}

QString nameOf(const QString& path)
{
    // Everything after the last slash, or the whole text when there is none.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// A leading dot names a hidden file, not an extension.
QString withoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // "a.tar.gz" gives "a.tar", while ".profile" stays whole.
    return dot > 0 ? name.left(dot) : name;
}

} // namespace

FileListWriter::FileListWriter(QList<int> codes, QList<FileListEntry> entries, QString listedFolder)
    : m_codes(std::move(codes))
    , m_entries(std::move(entries))
    , m_folder(std::move(listedFolder))
{
}

QString FileListWriter::sizeValue(int code, const FileListEntry& entry, const SizeStyle& style) const
{
    // A file whose length could not be read shows "0"; sheet rows reach this without the
    // widestLength check.
    QString text = !entry.length ? u"0"_s
        : FileListItems::F_IsBytesSize(code) ? FileListItems::F_BytesText(*entry.length, style.bytesWidth)
                                             : FileListItems::F_AdaptiveText(*entry.length, style.adaptiveWidth);
    if (style.stripCommas)
        text.remove(u',');
    // The wrappers go around the padded text, so codes 11 to 14 keep their blanks inside the
    // parentheses or brackets.
    if (code == 11 || code == 12)
        return u'(' + text + u')';
    if (code == 13 || code == 14)
        return u'[' + text + u']';
    return text;
}

QString FileListWriter::value(int code, qsizetype index, const SizeStyle& style) const
{
    const FileListEntry& entry = m_entries[index];
    const QString& path = entry.path;
    // m_folder ends in "/", so cutting its length off a path leaves the part below the listed
    // folder: with folder "/d/" and path "/d/x/a.txt", code 7 gives "x/a.txt" and code 4 gives
    // "x".
    const qsizetype relative = m_folder.size();
    const QString noExtension = folderOf(path) + u'/' + withoutExtension(nameOf(path));
    switch (code) {
    case 0: return FileListItems::F_Number(index, m_entries.size());
    case 1: return nameOf(path);
    case 2: return withoutExtension(nameOf(path));
    case 3: return folderOf(path);
    // For a file directly in the folder, folderOf drops the trailing slash ("/d"), so cutting
    // three characters leaves an empty text.
    case 4: return folderOf(path).mid(relative);
    case 5: return path;
    case 6: return noExtension;
    case 7: return path.mid(relative);
    case 8: return noExtension.mid(relative);
    case 15: return entry.modified;
    case 16: return u'(' + entry.modified + u')';
    case 17: return u'[' + entry.modified + u']';
    // Spacing codes and any unknown code fall through to an empty value.
    default: break;
    }
    if (FileListItems::F_IsSize(code))
        return sizeValue(code, entry, style);
    return {};
}

int FileListWriter::widestLength(QString& error) const
{
    int widest = 0;
    for (const FileListEntry& entry : m_entries) {
        if (!entry.length) {
            error = AtomicFile::F_SystemError(entry.error);
            return -1;
        }
        // Measured with separators, as the bytes form shows them: lengths 5 and 1234567 measure 1
        // and 9.
        widest = qMax(widest, int(FileListItems::F_Grouped(*entry.length).size()));
    }
    return widest;
}

QStringList FileListWriter::F_TextLines(QString& error) const
{
    error.clear();
    const int widest = widestLength(error);
    if (widest < 0)
        return {};
    // Two more than the widest grouped length leaves room for "BT": with a widest of 9 the bytes
    // form is 11 characters, so "5BT" is padded to line up with "1,234,567BT".
    const SizeStyle style{widest + 2, kAdaptiveWidth, false};
    QStringList lines(m_entries.size());
    QList<qsizetype> widths(m_entries.size(), 0);
    for (int code : m_codes) {
        // Taken before this item adds to any line, so every line pads to the same column.
        const qsizetype widestLine = widths.isEmpty() ? 0 : *std::max_element(widths.cbegin(), widths.cend());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString part;
            // Spaces bring every line to widestLine plus 2 bytes: widths 5 and 8 get 5 and 2
            // bytes, both ending at 10. Hyphens reach one byte further, so even the widest line
            // gets one hyphen between its blanks.
            if (code == FileListItems::kSpaces)
                part = u' ' + QString(widestLine - widths[i], u' ') + u' ';
            else if (code == FileListItems::kHyphens)
                part = u' ' + QString(widestLine - widths[i] + 1, u'-') + u' ';
            else
                part = value(code, i, style);
            lines[i] += part;
            // Widths count code page 932 bytes, not characters, so a wide character moves the
            // column by two.
            widths[i] += Cp932::byteWidth(part);
        }
    }
    return lines;
}

QString FileListWriter::F_Quoted(const QString& field, QChar separator)
{
    // Fields without separator, quote or line break pass unchanged; a"b becomes "a""b".
    if (!field.contains(separator) && !field.contains(u'"') && !field.contains(u'\r') && !field.contains(u'\n'))
        return field;
    QString quoted = field;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

QStringList FileListWriter::F_SeparatedLines(QChar separator, QString& error) const
{
    error.clear();
    const int widest = widestLength(error);
    if (widest < 0)
        return {};
    // 09 and 10 come unpadded; the wrapped forms keep the padding of the text list.
    const SizeStyle plain{0, 0, true};
    // Both styles drop the thousands separators, so every size in a separated file is written
    // without commas.
    const SizeStyle wrapped{widest + 2, kAdaptiveWidth, true};
    QStringList lines(m_entries.size() + 1);
    for (qsizetype c = 0; c < m_codes.size(); ++c) {
        const int code = m_codes[c];
        if (FileListItems::F_IsSpacing(code))
            continue;
        // A separator follows every value but the list's very last item, so a trailing spacing
        // item leaves one on the data lines, as it always has.
        const bool last = c == m_codes.size() - 1;
        lines[0] += FileListItems::F_HeaderName(code);
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            const SizeStyle& style = (code == 9 || code == 10) ? plain : wrapped;
            lines[i + 1] += F_Quoted(value(code, i, style), separator);
            if (!last)
                lines[i + 1] += separator;
        }
        // The header gets a separator only when a non-spacing item still follows, so it never ends
        // with one.
        if (!last && std::any_of(m_codes.cbegin() + c + 1, m_codes.cend(),
                                 [](int later) { return !FileListItems::F_IsSpacing(later); }))
            lines[0] += separator;
    }
    return lines;
}

QList<int> FileListWriter::F_SheetCodes() const
{
    QList<int> codes;
    for (int code : m_codes) {
        if (!FileListItems::F_IsSpacing(code))
            codes.append(code);
    }
    return codes;
}

QList<QStringList> FileListWriter::F_SheetRows() const
{
    // Sheet cells take sizes without padding but keep their thousands separators.
    const SizeStyle unpadded{0, 0, false};
    // The same filtered codes name the sheet's columns, so each row lines up with the header.
    const QList<int> codes = F_SheetCodes();
    QList<QStringList> rows;
    rows.reserve(m_entries.size());
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        QStringList row;
        for (int code : codes)
            row.append(value(code, i, unpadded));
        rows.append(row);
    }
    return rows;
}

QString FileListWriter::F_Content(const QStringList& lines)
{
    QString content;
    for (const QString& line : lines)
        content += line + u"\r\n"_s;
    // Three lines give four CR LF pairs; an empty list gives just one.
    return content + u"\r\n"_s;
}
