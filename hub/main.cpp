/*
 * Starts the hub. When ProgramStartup is not ready, main returns its exit code. Otherwise it
 * builds the shared services and the main window, registers the tool windows, sends files that
 * later copies hand over to S_OpenFiles, and opens this copy's own command-line files once the
 * event loop runs.
 */
#include "common/SharedServices.h"
#include "hub/ToolRegistry.h"
#include "hub/frmMain.h"
#include "platform/FirstPaintProbe.h"
#include "platform/InstanceChannel.h"
#include "platform/ProgramStartup.h"

#include <QFileInfo>
#include <QTimer>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    ProgramStartup startup(argc, argv, u"hakoniwa"_s, u"はこにわ～"_s, ProgramStartup::SecondCopy::HandOver);
    if (!startup.ready())
        return startup.exitCode();
    SharedServices services(startup.platform());
    frmMain window(services);
    S_RegisterToolWindows(window);
    FirstPaintProbe::installFromEnvironment(&window);
    // Queued: opening may ask questions, and the sender is answered before any of them.
    if (InstanceChannel* channel = startup.channel())
        QObject::connect(channel, &InstanceChannel::filesReceived, &window, &frmMain::S_OpenFiles,
                         Qt::QueuedConnection);
    window.show();
    QStringList files;
    for (const QString& arg : startup.arguments())
        files.append(QFileInfo(arg).absoluteFilePath());
    if (!files.isEmpty())
        QTimer::singleShot(0, &window, [&window, files] { window.S_OpenFiles(files); });
    return startup.exec();
}
