#pragma once

#include <QString>

class QApplication;

// What every program of the suite does before its first window: a real locale for the C
// library, Qt's own dialog texts in Japanese, and the Windows font names the windows were
// laid out with mapped to installed Japanese fonts.
class AppStartup {
public:
    // Call before constructing QApplication: false (with a message on stderr) when there is no
    // display to show windows on.
    static bool checkDisplay(const char* program);
    static void initialize(QApplication& app, const QString& programName);
    static void installJapaneseTranslation(QApplication& app);
    static void installFontSubstitutions();
    // Pictures of files and folders come from the desktop's icon theme; outside a desktop that
    // names one, the Adwaita theme stands in.
    static void installIconTheme();
};
