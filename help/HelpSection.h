#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One section of the suite's help file. Sections start at a marker line of exactly "[", one
// upper-case letter and "]", and run to the marker line of the next letter of the alphabet.
class HelpSection {
public:
    struct Result {
        QString text;     // the section's lines, each ended by CR LF
        bool ok = true;   // false when the file could not be opened or read to the end
        QString error;    // why the file could not be read, naming it; empty otherwise
    };

    // The help file is some 80 KB; anything far larger is not it.
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

    // The marker asked for on the command line: the arguments trimmed and upper-cased, first
    // three characters kept. Empty means there is nothing to show.
    static QString F_StartMarker(const QStringList& arguments);
    // The marker that ends the section of `marker`: "[E]" for "[D]"; empty when `marker` has no
    // letter to step from.
    static QString F_EndMarker(const QString& marker);
    // The section of `marker` in the help file's bytes (code page 932, CR LF or LF).
    static Result F_Parse(const QByteArray& bytes, const QString& marker);
    // The section of `marker` in the file; only a regular file of at most kMaxFileBytes is read.
    static Result F_Load(const QString& path, const QString& marker);
};
