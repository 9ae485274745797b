#pragma once

#include "tools/filelist/FileListEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Turns listed files into the lines of a text list or a separated file. Each item code of the
// chosen list adds one value to every file's line; the spacing items (18, 19) pad the text list
// so the next value starts in the same column on every line, counting code page 932 bytes (a
// wide character is two columns), and add nothing to a separated file.
class FileListWriter {
public:
    // `listedFolder` ends in "/"; relative paths are what follows it.
    FileListWriter(QList<int> codes, QList<FileListEntry> entries, QString listedFolder);

    // A length that cannot be read fails the whole list, since the size column's width depends
    // on every length: `error` then holds "<errno> CR LF <description>" and the result is empty.
    QStringList F_TextLines(QString& error) const;
    // A header line and one line per file. Fields holding the separator, a double quote or a
    // line break are quoted (quotes doubled), so such a file name cannot break the file.
    QStringList F_SeparatedLines(QChar separator, QString& error) const;
    // The values of the items that are not spacing items, one row per file, sizes unpadded.
    QList<QStringList> F_SheetRows() const;
    QList<int> F_SheetCodes() const;

    // Every line followed by CR LF, and one CR LF more at the end.
    static QString F_Content(const QStringList& lines);
    static QString F_Quoted(const QString& field, QChar separator);

private:
    struct SizeStyle {
        int bytesWidth = 0;
        int adaptiveWidth = 0;
        bool stripCommas = false;
    };

    QString value(int code, qsizetype index, const SizeStyle& style) const;
    QString sizeValue(int code, const FileListEntry& entry, const SizeStyle& style) const;
    // The widest length with thousands separators, in characters; -1 with `error` set when a
    // length is missing.
    int widestLength(QString& error) const;

    QList<int> m_codes;
    QList<FileListEntry> m_entries;
    QString m_folder;
};
