/*
 * Starts the brick game. A second running copy ends quietly and an unknown launch word exits with
 * 0; otherwise the controller shows the title, and the program quits when the controller emits
 * finished.
 */
#include "brickspin/BrickController.h"
#include "brickspin/BrickRecords.h"
#include "brickspin/SeededRandom.h"
#include "common/SharedServices.h"
#include "platform/ProgramStartup.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    ProgramStartup startup(argc, argv, u"Brickspin"_s, u"レンガ割り＆リール"_s, ProgramStartup::SecondCopy::EndQuietly);
    if (!startup.ready())
        return startup.exitCode();
    const auto mode = BrickSession::F_ModeOfWord(startup.arguments().value(0));
    if (!mode)
        return 0;
    // Windows follow one another; the game ends only where its windows say so.
    QApplication::setQuitOnLastWindowClosed(false);
    SharedServices services(startup.platform());
    SeededRandom random;
    BrickController game(services, *mode, random, BrickRecords::F_DefaultPath());
    // Queued, so quit runs only after control returns to the event loop from whatever emitted
    // finished.
    QObject::connect(&game, &BrickController::finished, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    game.S_ShowTitle();
    return startup.exec();
}
