#include "help/HelpSection.h"
#include "help/frmHelp.h"
#include "platform/AppPaths.h"
#include "platform/AppStartup.h"
#include "platform/QtPrompt.h"
#include "platform/WidgetDump.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QString marker = HelpSection::F_StartMarker(arguments);
    if (marker.isEmpty())
        return 0;
    if (!AppStartup::checkDisplay("Help"))
        return 1;
    QApplication app(argc, argv);
    AppStartup::initialize(app, u"Help"_s);
    WidgetDump::installFromEnvironment();

    const HelpSection::Result section =
        HelpSection::F_Load(AppPaths::programFolder() + u"HelpAll.txt"_s, marker);
    if (!section.ok) {
        QtPrompt prompt(frmHelp::caption(), AppPaths::programFolder());
        prompt.message(nullptr, u"ファイルオープンに失敗しました。"_s, MsgIcon::Exclamation, MsgButtons::Ok,
                       u"オープンエラー"_s);
    }
    frmHelp window(section.text);
    window.show();
    return app.exec();
}
