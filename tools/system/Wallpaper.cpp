/*
 * Applies a WallpaperPlan through the session. F_Set picks the desktop family and, for GNOME and
 * Plasma, runs the fixed steps. For Xfce it first runs the listing step and builds the set steps
 * from its output. Running stops at the first failing step that is not optional, and that step's
 * failure is reported.
 */
#include "tools/system/Wallpaper.h"

using namespace Qt::StringLiterals;

QString Wallpaper::F_Set(ISystemSession& session, const QString& imagePath)
{
    const QStringList desktops = session.currentDesktops();
    const WallpaperPlan::Desktop desktop = WallpaperPlan::F_Desktop(desktops);
    if (desktop == WallpaperPlan::Desktop::Unknown)
        return WallpaperPlan::F_UnsupportedMessage(desktops);
    if (desktop != WallpaperPlan::Desktop::Xfce)
        return runSteps(session, WallpaperPlan::F_Steps(desktop, imagePath));
    const WallpaperPlan::Step list = WallpaperPlan::F_XfceListStep();
    const ISystemSession::RunResult listed = session.run(list.program, list.arguments);
    // If the listing fails, nothing is set.
    if (!listed.started || listed.exitCode != 0)
        return failure(list, listed);
    return runSteps(session, WallpaperPlan::F_XfceSetSteps(WallpaperPlan::F_XfceImageProperties(listed.output),
                                                           imagePath));
}

QString Wallpaper::runSteps(ISystemSession& session, const QList<WallpaperPlan::Step>& steps)
{
    for (const WallpaperPlan::Step& step : steps) {
        const ISystemSession::RunResult result = session.run(step.program, step.arguments);
        // An optional step's failure is ignored and the loop goes on. Steps that already ran stay
        // applied when a later one fails.
        if ((!result.started || result.exitCode != 0) && !step.optional)
            return failure(step, result);
    }
    return {};
}

QString Wallpaper::failure(const WallpaperPlan::Step& step, const ISystemSession::RunResult& result)
{
    // The message names the program and says whether it failed to start or ended with an exit
    // code. The session's error text is added when there is one.
    QString text = u"壁紙を設定できませんでした。\r\n"_s + step.program;
    if (!result.started)
        text += u" を起動できません。"_s;
    else
        text += u" が終了コード %1 で終わりました。"_s.arg(result.exitCode);
    if (!result.errorText.isEmpty())
        text += u"\r\n"_s + result.errorText;
    return text;
}
