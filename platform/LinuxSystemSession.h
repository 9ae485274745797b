#pragma once

#include "platform/ISystemSession.h"

// The session on a Linux desktop: logind over the system bus, XDG_CURRENT_DESKTOP, the XDG
// applications folders, helper programs through QProcess with argument lists.
class LinuxSystemSession final : public ISystemSession {
public:
    bool requestPower(Power power, QString* error) override;
    QStringList currentDesktops() const override;
    QStringList applicationFolders() const override;
    RunResult run(const QString& program, const QStringList& arguments) override;
};
