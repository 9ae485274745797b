#pragma once

#include "common/clsFile.h"
#include "common/clsFileExe.h"
#include "common/clsFolder.h"
#include "common/clsString.h"
#include "common/clsText.h"
#include "hub/clsMemory.h"
#include "platform/AppPaths.h"
#include "platform/Platform.h"

// The service objects the hub creates once at start-up and every tool window of the hub uses
// for the life of the process.
struct SharedServices {
    explicit SharedServices(const Platform& p)
        : platform(p), file(*p.prompt, *p.shell), fileExe(*p.prompt, *p.shell), folder(*p.prompt),
          string(p.prompt)
    {
    }

    Platform platform;
    // Fixed at start-up: where the programs and shipped files are, and the settings file.
    QString programFolder = AppPaths::programFolder();
    QString settingsFile = AppPaths::settingsFile();
    clsFile file;
    clsFileExe fileExe;
    clsFolder folder;
    clsMemory memory;
    clsString string;
    clsText text;
};
