#include "platform/HelpStarter.h"

#include "platform/AppPaths.h"
#include "platform/IPrompt.h"
#include "platform/IShell.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

void HelpStarter::S_Open(IShell* shell, IPrompt* prompt, QObject* owner, const QString& programFolder,
                         const QString& section)
{
    const QString help = AppPaths::withSlash(programFolder) + u"Help"_s;
    QString error;
    if (QFileInfo(help).isFile() && shell && shell->startProgram(help, {section}, &error))
        return;
    if (prompt)
        prompt->message(owner, error.isEmpty() ? u"ヘルプファイルが見つかりません。"_s : error, MsgIcon::Exclamation);
}
