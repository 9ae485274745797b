#pragma once

#include <QString>
#include <QStringList>

// The kinds of junk the finder looks for, in the order its list shows them.
class DustKinds {
public:
    enum Kind { BrokenLauncher, BrokenLink, Backup, Temporary, HelpIndex, Count };

    static QString F_Text(int kind);
    // The file-name pattern of a kind; empty for broken links, which any name can carry.
    static QString F_Pattern(int kind);
    static QStringList F_Texts();
};
