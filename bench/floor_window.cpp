// A bare Qt program that shows one empty window: the floor for the hub's start-up figures.
// With "--menu-text" it shows a menu bar and one Japanese label instead, the least a window
// of the suite draws, to tell Qt's own cost of Japanese text and menus from the hub's.
#include "platform/FirstPaintProbe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    if (app.arguments().contains(QStringLiteral("--menu-text"))) {
        window.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
        window.setCentralWidget(new QLabel(QStringLiteral("はこにわ～"), &window));
    }
    window.resize(221, 300);
    FirstPaintProbe::installFromEnvironment(&window);
    window.show();
    return app.exec();
}
