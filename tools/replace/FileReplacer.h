#pragma once

#include <QString>

class clsText;

// Replaces one search text by one replacement in whole text files, each file on its own: what
// goes wrong with one file is written to a log and the next file is done all the same.
//
// A file is changed only when it can be written back exactly as it was apart from the
// replacements: in the encoding it was read in (UTF-8 or code page 932), with its own line ends,
// through a temporary file and a rename, so an interrupted write leaves the old file. A file
// whose bytes would not survive decoding and encoding unchanged is left alone and logged.
class FileReplacer {
public:
    struct Options {
        bool ignoreCase = false;
        bool backup = false;   // copy each file to its name + "_BAK" first
    };

    struct Check {
        QString refusal;     // empty when the run may start
        bool focusSearch = false;
    };

    explicit FileReplacer(const clsText& text) : m_text(text) {}

    // Why a run with these inputs may not start: no files, identical texts, an empty search text.
    static Check F_Check(int fileCount, const QString& find, const QString& replacement);
    // The typed text with its line breaks (any kind) in the form `sample` uses most.
    static QString F_WithLineEndsOf(const QString& typed, const QString& sample);
    // The backup's name beside the file.
    static QString F_BackupPath(const QString& path) { return path + QStringLiteral("_BAK"); }

    // Replaces in one file; the log lines for it, each ending in CR LF, empty when it was changed.
    QString F_ReplaceIn(const QString& path, const QString& find, const QString& replacement,
                        const Options& options) const;
    // How many times the search text occurs in the file, as F_ReplaceIn would replace it;
    // -1 when the file cannot be read.
    int F_Count(const QString& path, const QString& find, bool ignoreCase) const;

private:
    const clsText& m_text;
};
