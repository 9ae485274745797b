#pragma once

#include <QString>

// The user's special folders as a Linux desktop has them. Every call reads the environment
// afresh (HOME, XDG_*), so a changed setting or a test's own home is seen at once. Paths carry
// no trailing "/"; a kind with no folder on Linux gives the empty text.
class SpecialFolders {
public:
    enum Kind {
        Desktop = 0,
        Documents = 1,
        SendTo = 2,
        Programs = 3,
        Personal = 4,
        Favorites = 5,
        Startup = 6,
        Recent = 7,
        RecycleBin = 8,
    };

    // The folder of a kind; kinds not listed are the desktop.
    static QString path(int kind);

    static QString desktop();
    static QString documents();
    // Our own SendTo folder under $XDG_DATA_HOME, created when missing.
    static QString sendTo();
    // Where the user's own application launchers live ($XDG_DATA_HOME/applications).
    static QString programs();
    // Launchers started at login ($XDG_CONFIG_HOME/autostart).
    static QString startup();
};
