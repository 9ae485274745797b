#pragma once

#include <QString>

class IClock;
class IPrompt;
class IShell;

// What the scheduler's windows are given at start-up instead of reaching for globals.
struct ScheduleServices {
    IPrompt* prompt = nullptr;
    IShell* shell = nullptr;
    IClock* clock = nullptr;
    QString programFolder;  // ends in "/"
    QString dataFolder;     // ends in "/"

    // Starts the help program on the scheduler's section, or says that it is missing.
    void S_OpenHelp() const;
};
