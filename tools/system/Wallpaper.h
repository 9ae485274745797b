#pragma once

#include "platform/ISystemSession.h"
#include "tools/system/WallpaperPlan.h"

#include <QString>

// Sets the running desktop's wallpaper through its own helper programs. The desktop keeps it
// in its settings, so it stays after the next login.
class Wallpaper {
public:
    // Empty on success, else why not, in Japanese.
    static QString F_Set(ISystemSession& session, const QString& imagePath);

private:
    static QString runSteps(ISystemSession& session, const QList<WallpaperPlan::Step>& steps);
    static QString failure(const WallpaperPlan::Step& step, const ISystemSession::RunResult& result);
};
