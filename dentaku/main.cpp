/*
 * Runs the program: when startup is ready, it opens the calculator window and runs the event loop;
 * otherwise it returns startup's exit code without showing a window.
 */
#include "common/SharedServices.h"
#include "dentaku/frmCalc.h"
#include "platform/ProgramStartup.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    ProgramStartup startup(argc, argv, u"Dentaku"_s, u"けいさん丸"_s, ProgramStartup::SecondCopy::Tell);
    if (!startup.ready())
        return startup.exitCode();
    SharedServices services(startup.platform());
    frmCalc window(services);
    window.show();
    return startup.exec();
}
