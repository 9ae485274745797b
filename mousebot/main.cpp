#include "common/SharedServices.h"
#include "mousebot/MousebotDevices.h"
#include "mousebot/frmMousebot.h"
#include "platform/ProgramStartup.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    ProgramStartup startup(argc, argv, u"Mousebot"_s, u"カーソル番"_s, ProgramStartup::SecondCopy::EndQuietly);
    if (!startup.ready())
        return startup.exitCode();
    if (!startup.requireLaunchWord(u"HK"_s))
        return 0;
    SharedServices services(startup.platform());
    MousebotDevices devices;
    frmMousebot window(services, devices.devices());
    window.show();
    return startup.exec();
}
