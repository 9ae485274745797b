/*
 * Turns the command-line arguments into a section marker and exits with 0 when the marker is
 * empty. Otherwise it reads that section of HelpAll.txt from the program folder and shows it in a
 * help window until the event loop ends.
 */
#include "common/SharedServices.h"
#include "help/HelpSection.h"
#include "help/frmHelp.h"
#include "platform/IPrompt.h"
#include "platform/ProgramStartup.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QStringList arguments;
    // The arguments after the program name are decoded with the local 8-bit encoding, so "[d]"
    // becomes the marker "[D]".
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Without a section there is nothing to show: end before needing a display.
    const QString marker = HelpSection::F_StartMarker(arguments);
    if (marker.isEmpty())
        return 0;
    ProgramStartup startup(argc, argv, u"Help"_s, frmHelp::caption(), ProgramStartup::SecondCopy::Allowed);
    if (!startup.ready())
        return startup.exitCode();
    SharedServices services(startup.platform());
    const HelpSection::Result section = HelpSection::F_Load(services.programFolder + u"HelpAll.txt"_s, marker);
    // A failed read is reported, with the reason on a second line when one is known. The window
    // still opens, and its text is then empty.
    if (!section.ok)
        services.platform.promptRef().message(nullptr, section.error.isEmpty()
                                                           ? u"ファイルオープンに失敗しました。"_s
                                                           : u"ファイルオープンに失敗しました。\r\n"_s + section.error,
                                              MsgIcon::Exclamation,
                                              MsgButtons::Ok, u"オープンエラー"_s);
    frmHelp window(section.text);
    window.show();
    return startup.exec();
}
