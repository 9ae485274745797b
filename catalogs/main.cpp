/*
 * Starts the program through ProgramStartup, picks a catalog layout from the launch arguments, and
 * opens the matching catalog window. Arguments that name no layout get a message and end the
 * program at once; otherwise the event loop runs until the window closes.
 */
#include "catalogs/frmCD.h"
#include "catalogs/frmCard.h"
#include "catalogs/frmMovie.h"
#include "common/SharedServices.h"
#include "platform/IPrompt.h"
#include "platform/ProgramStartup.h"

#include <memory>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    ProgramStartup startup(argc, argv, u"Catalogs"_s, u"はこにわ～"_s, ProgramStartup::SecondCopy::Allowed);
    if (!startup.ready())
        return startup.exitCode();
    // The word picks the catalog and must be exactly as the hub gives it.
    const CatalogLayout* layout = CatalogLayout::F_FromLaunchWord(startup.arguments().join(u' '));
    if (!layout) {
        startup.platform().promptRef().message(nullptr, u"はこにわ～から起動してね。"_s, MsgIcon::Exclamation,
                                               MsgButtons::Ok, u"起動エラー"_s);
        // A bad launch word still exits with 0 after the message.
        return 0;
    }
    SharedServices services(startup.platform());
    std::unique_ptr<frmCatalog> window;
    // Card and Movie get their own windows; every other kind falls through to frmCD.
    if (layout->kind == CatalogKind::Card)
        window = std::make_unique<frmCard>(services);
    else if (layout->kind == CatalogKind::Movie)
        window = std::make_unique<frmMovie>(services);
    else
        window = std::make_unique<frmCD>(services);
    window->show();
    return startup.exec();
}
