#pragma once

#include <QList>
#include <QString>

// A named set of choices of the file list window, kept in a ".fls" file: an INI file in code
// page 932 with one section "FileList". Such files come from anywhere, so reading takes only
// what it recognises: item codes of the catalogue, an output type in range.
struct FileListSettings {
    bool useSub = false;
    int fileType = 0;        // 0 text, 1 comma-separated, 2 tab-separated, 3 spreadsheet
    QList<int> codes;        // item codes in list order
    QString folder;
    QString pattern = QStringLiteral("*.*");

    static constexpr int kTypeCount = 4;

    // Writes every key in one rewrite of the file; empty on success, else the reason.
    static QString F_Write(const QString& path, const FileListSettings& settings);
    // Empty `error` when the file was read (a missing file reads as all defaults with an
    // error, since the user chose it).
    static FileListSettings F_Read(const QString& path, QString& error);
};
