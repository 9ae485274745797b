#include "common/SharedServices.h"
#include "hub/ToolRegistry.h"
#include "hub/frmMain.h"
#include "platform/FirstPaintProbe.h"
#include "platform/ProgramStartup.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    ProgramStartup startup(argc, argv, u"hakoniwa"_s, u"はこにわ～"_s, ProgramStartup::SecondCopy::Tell);
    if (!startup.ready())
        return startup.exitCode();
    SharedServices services(startup.platform());
    frmMain window(services);
    S_RegisterToolWindows(window);
    FirstPaintProbe::installFromEnvironment(&window);
    window.show();
    return startup.exec();
}
