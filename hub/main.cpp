#include "hub/ToolRegistry.h"
#include "hub/frmMain.h"
#include "platform/AppPaths.h"
#include "platform/AppStartup.h"
#include "platform/FirstPaintProbe.h"
#include "platform/QtPrompt.h"
#include "platform/QtShell.h"
#include "platform/SingleInstance.h"
#include "platform/SystemClock.h"
#include "platform/WidgetDump.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    if (!AppStartup::checkDisplay("hakoniwa"))
        return 1;
    QApplication app(argc, argv);
    AppStartup::initialize(app, u"hakoniwa"_s);
    WidgetDump::installFromEnvironment();

    QtPrompt prompt(u"はこにわ～"_s, AppPaths::programFolder());
    SingleInstance instance(u"hakoniwa"_s, AppPaths::dataFolder());
    if (!instance.tryLock()) {
        prompt.message(nullptr, u"既に起動されています"_s, MsgIcon::Information);
        return 0;
    }
    QtShell shell;
    SystemClock clock;
    SharedServices services(Platform{&prompt, &shell, &clock});
    frmMain window(services);
    S_RegisterToolWindows(window);
    FirstPaintProbe::installFromEnvironment(&window);
    window.show();
    return app.exec();
}
