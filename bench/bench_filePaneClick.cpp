// The editor's file pane in a folder of 20,000 files against one of 30: a click on a file until
// the editor has painted it, an open through Ctrl+O into the folder the pane shows, and, for
// reference, moving the pane into the folder (which has to read it). Run with any display, e.g.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_filePaneClick
#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "platform/AppStartup.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/text/frmText.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// `count` small text files; the folder's time is set an hour back, as for a folder nobody is
// writing to at the moment.
bool makeFolder(const QString& folder, int count)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < count; ++i) {
        QFile file(folder + u"/memo%1.txt"_s.arg(i, 5, 10, QChar(u'0')));
        if (!file.open(QIODevice::WriteOnly) || file.write("memo\r\n") != 6)
            return false;
    }
    const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), anHourAgo, 0) == 0;
}

template <typename Call>
double medianMs(Call call, int rounds)
{
    call();  // warm up: page cache, allocator, fonts
    std::vector<double> ms;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        call(r);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void clickFile(QListWidget* files, int row)
{
    QListWidgetItem* item = files->item(row);
    files->scrollToItem(item);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(item).center());
}

struct Figures {
    double click = 0;
    double open = 0;
    double enter = 0;
};

Figures measure(frmText& window, ScriptedPrompt& prompt, const QString& folder, const QString& elsewhere)
{
    constexpr int rounds = 21;
    FilePane* pane = window.filePane();
    QListWidget* files = pane->fileBox();
    Figures f;
    f.enter = medianMs([&](int = 0) {
        pane->S_SetFolder(elsewhere);
        pane->S_SetFolder(folder);
        window.repaint();
    }, rounds);
    pane->S_SetFolder(folder);
    f.click = medianMs([&](int r = 0) {
        clickFile(files, r % 2);
        window.repaint();
    }, rounds);
    f.open = medianMs([&](int r = 0) {
        prompt.answerFiles({folder + u"/memo%1.txt"_s.arg(r % 2 + 2, 5, 10, QChar(u'0'))});
        window.S_Open();
        window.repaint();
    }, rounds);
    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("HAKONIWA_HOME", dir.path().toUtf8());
    QApplication app(argc, argv);
    AppStartup::installFontSubstitutions();

    const QString large = dir.filePath(u"large"_s);
    const QString small = dir.filePath(u"small"_s);
    const QString elsewhere = dir.filePath(u"elsewhere"_s);
    if (!makeFolder(large, 20000) || !makeFolder(small, 30) || !makeFolder(elsewhere, 1))
        return 1;

    ScriptedPrompt prompt;
    RecordingShell shell;
    ManualClock clock;
    SharedServices services(Platform{&prompt, &shell, &clock});
    frmText window(services);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    const Figures big = measure(window, prompt, large, elsewhere);
    const Figures few = measure(window, prompt, small, elsewhere);
    std::printf("%-52s %10s %10s %7s\n", "median of 21 (ms)", "20,000", "30", "ratio");
    const auto row = [](const char* what, double a, double b) {
        std::printf("%-52s %10.2f %10.2f %6.2fx\n", what, a, b, a / b);
    };
    row("click a file until shown", big.click, few.click);
    row("Ctrl+O a file of the folder shown until shown", big.open, few.open);
    row("move the pane into the folder (reads it)", big.enter, few.enter);
    return 0;
}
