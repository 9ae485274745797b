#include "archive/ArchiverSet.h"
#include "archive/frmArchive.h"
#include "common/SharedServices.h"
#include "platform/ProgramStartup.h"

#include <clocale>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    // Archive names are converted to and from the locale's character set, and the "C" locale
    // has none beyond ASCII.
    std::setlocale(LC_ALL, "");
    ProgramStartup startup(argc, argv, u"Archive"_s, u"つつみや"_s, ProgramStartup::SecondCopy::EndQuietly);
    if (!startup.ready())
        return startup.exitCode();
    // "HK <file>" opens a file from the desktop: the window shows it in its folder.
    const QStringList arguments = startup.arguments();
    QString file;
    if (arguments.size() == 2 && arguments.first().compare(u"HK"_s, Qt::CaseInsensitive) == 0)
        file = arguments.at(1);
    else if (!startup.requireLaunchWord(u"HK"_s))
        return 0;
    SharedServices services(startup.platform());
    const std::unique_ptr<ArchiverSet> set = ArchiverSet::createSystem();
    frmArchive window(services, *set);
    window.show();
    if (!file.isEmpty())
        window.S_OpenPath(file);
    return startup.exec();
}
