#include "dentaku/frmCalc.h"
#include "platform/AppPaths.h"
#include "platform/AppStartup.h"
#include "platform/QtPrompt.h"
#include "platform/QtShell.h"
#include "platform/SingleInstance.h"
#include "platform/SystemClock.h"
#include "platform/WidgetDump.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    if (!AppStartup::checkDisplay("Dentaku"))
        return 1;
    QApplication app(argc, argv);
    AppStartup::initialize(app, u"Dentaku"_s);
    WidgetDump::installFromEnvironment();

    QtPrompt prompt(u"けいさん丸"_s, AppPaths::programFolder());
    SingleInstance instance(u"Dentaku"_s, AppPaths::dataFolder());
    if (!instance.tryLock()) {
        prompt.message(nullptr, u"既に起動されています"_s, MsgIcon::Information);
        return 0;
    }
    QtShell shell;
    SystemClock clock;
    frmCalc window(prompt, shell, clock, AppPaths::programFolder());
    window.show();
    return app.exec();
}
