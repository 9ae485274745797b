#pragma once

#include <QString>

// What the creation dialog proposes for a source before the user changes anything.
struct CompProposal {
    QString source;        // folder mode: the folder with a trailing "/"; file mode: the file
    QString destination;   // the folder the archive goes into, with a trailing "/"
    QString name;          // the archive's name without extension
    QString caption;       // "ファイルの圧縮" or "フォルダの圧縮"
    QString label;         // "<source> を圧縮します"

    // intMode 0 packs a folder, 1 a file. A folder that is the root of its mount (or "/") is
    // named after the mount and packed into itself: its parent may be another file system, or
    // one the user cannot write.
    static CompProposal F_Propose(const QString& strMotoPath, int intMode);
    // The same with the mount root given, for callers that already know it.
    static CompProposal F_Propose(const QString& strMotoPath, int intMode, const QString& mountRoot);
    // The parent of a path: one trailing "/" dropped, then everything up to and including the
    // last "/"; a text without "/" stays as it is.
    static QString F_Parent(const QString& path);
};
