#pragma once

#include <QString>

class IPrompt;
class IShell;
class QObject;

// Every program opens its help the same way: Help from its own program folder with the section
// marker ("[M]") as the one argument, or a warning saying why it could not.
class HelpStarter {
public:
    static void S_Open(IShell& shell, IPrompt& prompt, QObject* owner, const QString& programFolder,
                       const QString& section);
};
