/*
 * Fills the hub's table of tool windows, where each call maps a window name to a factory that
 * builds the window from the shared services. Registering only stores the factories.
 * frmMain::openToolWindow calls one the first time its tool is wanted and keeps the window from
 * then on. A tool whose window name has no factory gets an information message instead of a
 * window, so this must run before any tool is opened.
 */
#include "hub/ToolRegistry.h"

#include "hub/frmMain.h"
#include "tools/text/frmText.h"
#include "tools/paint/frmGraphic.h"
#include "tools/split/frmDivision.h"
#include "tools/rename/frmReName.h"
#include "tools/getlink/frmGetLink.h"
#include "tools/replace/frmReplace.h"
#include "tools/care/CareWindows.h"
#include "tools/filelist/frmFileList.h"
#include "tools/kensho/frmKensho.h"
#include "tools/system/frmSystem.h"
#include "platform/LinuxSystemSession.h"
#include "tools/tone/frmTone.h"

using namespace Qt::StringLiterals;

void S_RegisterToolWindows(frmMain& hub)
{
    // One line per built tool window: hub.registerToolWindow(name, factory).
    hub.registerToolWindow(u"frmText"_s, [](SharedServices& services) { return new frmText(services); });
    hub.registerToolWindow(u"frmGraphic"_s, [](SharedServices& services) { return new frmGraphic(services); });
    hub.registerToolWindow(u"frmDivision"_s, [](SharedServices& services) { return new frmDivision(services); });
    hub.registerToolWindow(u"frmReName"_s, [](SharedServices& services) { return new frmReName(services); });
    hub.registerToolWindow(u"frmGetLink"_s, [](SharedServices& services) { return new frmGetLink(services); });
    hub.registerToolWindow(u"frmReplace"_s, [](SharedServices& services) { return new frmReplace(services); });
    // frmBackUp, frmUnLock and frmSearchDust all come from the single CareWindows header.
    hub.registerToolWindow(u"frmBackUp"_s, [](SharedServices& services) { return new frmBackUp(services); });
    hub.registerToolWindow(u"frmUnLock"_s, [](SharedServices& services) { return new frmUnLock(services); });
    hub.registerToolWindow(u"frmSearchDust"_s, [](SharedServices& services) { return new frmSearchDust(services); });
    hub.registerToolWindow(u"frmFileList"_s, [](SharedServices& services) { return new frmFileList(services); });
    hub.registerToolWindow(u"frmKensho"_s, [](SharedServices& services) { return new frmKensho(services); });
    // frmSystem captures the hub by reference and gets a session object of its own, handed over
    // through a unique_ptr.
    hub.registerToolWindow(u"frmSystem"_s, [&hub](SharedServices& services) {
        // The first callback closes every visible tool window other than the one given and stops
        // at the first that refuses. The second reports whether the hub's own close is under way.
        return new frmSystem(services, std::make_unique<LinuxSystemSession>(),
                             {[&hub](QWidget* except) { return hub.F_CloseToolWindows(except); },
                              [&hub] { return hub.isEnding(); }});
    });
    hub.registerToolWindow(u"frmTone"_s, [](SharedServices& services) { return new frmTone(services); });
}
