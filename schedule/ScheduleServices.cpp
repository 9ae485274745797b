#include "schedule/ScheduleServices.h"

#include "platform/IPrompt.h"
#include "platform/IShell.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

void ScheduleServices::S_OpenHelp() const
{
    const QString help = programFolder + u"Help"_s;
    QString error;
    if (QFileInfo(help).isFile() && shell && shell->startProgram(help, {u"[L]"_s}, &error))
        return;
    if (prompt)
        prompt->message(nullptr, error.isEmpty() ? u"ヘルプファイルが見つかりません。"_s : error,
                        MsgIcon::Exclamation);
}
