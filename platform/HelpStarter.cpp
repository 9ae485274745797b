/*
 * Starts the Help file in the program folder, passing the section as its one argument. When the
 * file is missing or the shell cannot start it, a warning is shown through the prompt instead.
 */
#include "platform/HelpStarter.h"

#include "platform/AppPaths.h"
#include "platform/IPrompt.h"
#include "platform/IShell.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

void HelpStarter::S_Open(IShell& shell, IPrompt& prompt, QObject* owner, const QString& programFolder,
                         const QString& section)
{
    const QString help = AppPaths::withSlash(programFolder) + u"Help"_s;
    // Checked first so a missing file gets its own message rather than a start failure.
    if (!QFileInfo(help).isFile()) {
        prompt.message(owner, u"ヘルプファイルが見つかりません。"_s, MsgIcon::Exclamation);
        return;
    }
    QString error;
    if (!shell.startProgram(help, {section}, &error))
        prompt.message(owner, error.isEmpty() ? u"「%1」を起動できません。"_s.arg(help) : error, MsgIcon::Exclamation);
}
