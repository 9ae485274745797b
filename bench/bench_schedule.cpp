/*
 * Times two scheduler costs in a temporary folder: switching months in a shown window, and loading
 * a month file that does not yet exist. Two consecutive months are filled first, and the window is
 * built on a scripted prompt, a recording shell and a manual clock whose date falls in the first
 * of them. The window is shown and pending events are processed before any timing, so the first
 * paint is not counted. The switch loop alternates forward and back, so every timed switch lands
 * on a filled month. The creation loop uses a fresh year for each load.
 */
#include "bench/BenchSmoke.h"

#include "common/SharedServices.h"
// The scheduler's month switch: reading an existing month file and drawing the grid, which
// the user waits for on every "<<" and ">>"; and creating the file of a month never shown.
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "schedule/ScheduleMonth.h"
#include "schedule/frmSchedule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Takes the upper middle value for even counts.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Both months filled as a busy user would: four entries on every day.
void fillMonth(const QString& path)
{
    ScheduleMonth month;
    // The month is loaded from its path before entries are added to it.
    month.F_Load(path);
    for (const QString& line : {u"09:00:00\t朝会　第一会議室"_s, u"12:00:00\t昼食"_s,
                                u"15:30:00\t打合せ\t資料持参"_s, u"19:00:00\t英会話"_s})
        month.addEntry(1, line, ScheduleMonth::kDays);
}

} // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform is used only when none is set, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    fillMonth(folder + ScheduleMonth::F_MonthFileName(2024, 6));
    fillMonth(folder + ScheduleMonth::F_MonthFileName(2024, 7));

    ScriptedPrompt prompt;
    RecordingShell shell;
    ManualClock clock(QDateTime(QDate(2024, 6, 12), QTime(9, 0)));
    SharedServices services(Platform{&prompt, &shell, &clock}, folder, folder);
    frmSchedule window(services);
    window.show();
    // The initial show and paint are handled here, before the switch timings start.
    app.processEvents();

    std::vector<double> switches;
    for (int i = 0; i < benchCount(200); ++i) {
        QElapsedTimer timer;
        timer.start();
        // Even rounds move forward and odd rounds move back, so the window swings between the two
        // filled months.
        window.S_MoveMonth(i % 2 == 0 ? 1 : -1);
        // repaint() paints synchronously, so the grid drawing is inside the timed span.
        window.repaint();
        switches.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    std::vector<double> creations;
    for (int i = 0; i < benchCount(100); ++i) {
        ScheduleMonth month;
        // The years 3000 and up are never filled, and each round uses a different one, so every
        // load meets a missing file.
        const QString path = folder + ScheduleMonth::F_MonthFileName(3000 + i, 1);
        QElapsedTimer timer;
        timer.start();
        month.F_Load(path);
        creations.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    std::printf("switch to a month with a file (read + grid drawn): median %.3f ms, worst %.3f ms\n",
                median(switches), *std::max_element(switches.begin(), switches.end()));
    std::printf("create a new month file (496 empty keys): median %.3f ms, worst %.3f ms\n",
                median(creations), *std::max_element(creations.begin(), creations.end()));
    return 0;
}
