#pragma once

#include "platform/ISystemSession.h"

#include <QString>

class IClock;

// Sends a restart or power-off to the login manager. With HAKONIWA_DRY_POWER=1 in the
// environment the request is only appended to power.log in the data folder ("reboot" or
// "poweroff", a blank and the time), so tests and trials never take the machine down.
class PowerRequest {
public:
    static bool F_DryRun();
    static QString F_LogPath(const QString& dataFolder);
    // The log line's word for the request.
    static QString F_Word(ISystemSession::Power power);
    // Empty when the request went out (or was logged), else why not, in Japanese.
    static QString F_Send(ISystemSession& session, ISystemSession::Power power, const QString& dataFolder,
                          const IClock& clock);
    // Appends the request to power.log; empty on success, else the file and the reason.
    static QString F_Log(ISystemSession::Power power, const QString& dataFolder, const IClock& clock);
};
