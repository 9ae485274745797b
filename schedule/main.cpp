#include "platform/AppPaths.h"
#include "platform/AppStartup.h"
#include "platform/QtPrompt.h"
#include "platform/QtShell.h"
#include "platform/SingleInstance.h"
#include "platform/SystemClock.h"
#include "platform/WidgetDump.h"
#include "schedule/frmSchedule.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    if (!AppStartup::checkDisplay("Schedule"))
        return 1;
    QApplication app(argc, argv);
    AppStartup::initialize(app, u"Schedule"_s);
    WidgetDump::installFromEnvironment();

    SingleInstance instance(u"Schedule"_s, AppPaths::dataFolder());
    if (!instance.tryLock())
        return 0;
    QtPrompt prompt(u"こよみん"_s, AppPaths::programFolder());
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.join(u' ').toUpper() != u"HK"_s) {
        prompt.message(nullptr, u"はこにわ～から起動してね"_s, MsgIcon::Exclamation);
        return 0;
    }
    QtShell shell;
    SystemClock clock;
    ScheduleServices services{&prompt, &shell, &clock, AppPaths::programFolder(),
                              AppPaths::withSlash(AppPaths::dataFolder())};
    frmSchedule window(services);
    window.show();
    return app.exec();
}
