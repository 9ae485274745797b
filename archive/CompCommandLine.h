#pragma once

#include <QString>

// The classic command lines of archive creation. Nothing parses them: they go to the log and
// show exactly what was asked for, while the archive itself is made from structured values.
class CompCommandLine {
public:
    // The routine the kind's command went to: "Unlha", "Zip", "Cab", "Bga", "Tar", "Yz1",
    // "SevenZip".
    static QString F_Routine(int kindIndex);
    // The command for packing `source` into `archivePath`: in folder mode (0) the source is the
    // folder with a trailing "/", in file mode (1) the file's full path. Empty for a kind that
    // has no command in that mode.
    static QString F_Text(int kindIndex, int intMode, const QString& archivePath, const QString& source);
    // The second command of a self-extracting kind, run on the plain archive; empty for others.
    static QString F_SfxText(int kindIndex, const QString& archivePath);
};
