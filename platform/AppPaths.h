#pragma once

#include <QString>

// Where a program's files are. The program folder holds the executables and the shipped data;
// the data folder holds what the programs write (settings, records, logs).
class AppPaths {
public:
    // The folder of the running executable, ending in "/".
    static QString programFolder();
    // HAKONIWA_HOME when set, else the program folder when writable, else
    // $XDG_DATA_HOME/hakoniwa/; always ending in "/" and created when missing. A build made for
    // installing (keepsDataInHome()) skips the program folder.
    static QString dataFolder();
    // True in builds configured with HAKONIWA_XDG_DATA=ON.
    static bool keepsDataInHome();
    // The hub's settings file in the data folder.
    static QString settingsFile();
    // Makes a folder text end in exactly one "/".
    static QString withSlash(const QString& folder);
};
