/*
 * Opens the help program at the scheduler's section, using this struct's shell, prompt and program
 * folder.
 */
#include "schedule/ScheduleServices.h"

#include "platform/HelpStarter.h"

#include "platform/IPrompt.h"
#include "platform/IShell.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

void ScheduleServices::S_OpenHelp() const
{
    HelpStarter::S_Open(shell, prompt, nullptr, programFolder, u"[L]"_s);
}
