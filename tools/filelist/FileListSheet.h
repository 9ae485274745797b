#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Writes the list as a spreadsheet workbook (.xlsx): one sheet "ファイルリスト", a header row
// with sized columns, one row per file, every written cell thinly bordered and holding text.
class FileListSheet {
public:
    static QString sheetName();

    // `codes` are the items that make columns (no spacing items), `rows` their values per file.
    // The workbook is built in a private temporary folder and then replaces `path` whole, so a
    // failure leaves any old file as it was. Empty on success, else "<number> CR LF <description>".
    static QString F_Write(const QString& path, const QList<int>& codes, const QList<QStringList>& rows);
};
