#pragma once

#include "common/clsFile.h"
#include "common/clsFileExe.h"
#include "common/clsFolder.h"
#include "common/clsString.h"
#include "common/clsText.h"
#include "common/modMain.h"
#include "platform/Platform.h"

#include <QString>

// The service objects a program creates once at start-up and every one of its windows uses for
// the life of the process: the platform services, where the program's files are, and the shared
// service classes. Windows receive it; nothing reaches these objects any other way.
struct SharedServices {
    // The folders default to the running program's; tests hand in folders of their own.
    explicit SharedServices(const Platform& p, const QString& programFolder = {}, const QString& dataFolder = {});
    SharedServices(const SharedServices&) = delete;
    SharedServices& operator=(const SharedServices&) = delete;

    Platform platform;
    QString programFolder;  // executables and shipped files, ends in "/"
    QString dataFolder;     // what the programs write, ends in "/"
    QString settingsFile;   // Hakoniwa.ini in the data folder
    modMain main;
    clsFile file;
    clsFileExe fileExe;
    clsFolder folder;
    clsString string;
    clsText text;
};
