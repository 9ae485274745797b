/*
 * Sets up the program through ProgramStartup, ending early when it is not ready or the launch word
 * is missing, then runs the scheduler window.
 */
#include "common/SharedServices.h"
#include "platform/ProgramStartup.h"
#include "schedule/frmSchedule.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    ProgramStartup startup(argc, argv, u"Schedule"_s, u"こよみん"_s, ProgramStartup::SecondCopy::EndQuietly);
    if (!startup.ready())
        return startup.exitCode();
    if (!startup.requireLaunchWord(u"HK"_s))
        return 0;
    SharedServices services(startup.platform());
    frmSchedule window(services);
    window.show();
    return startup.exec();
}
