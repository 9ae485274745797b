// A run of the window on a real X server: the pointer goes where the steps say, and Esc pressed
// in another program pauses the run.
#include "common/SharedServices.h"
#include "mousebot/MousebotDevices.h"
#include "mousebot/MouseRunner.h"
#include "mousebot/frmMousebot.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_MousebotRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != u"xcb"_s)
            QSKIP("needs an X server");
    }

    void escapeElsewherePausesTheRun()
    {
        const QString xdotool = QStandardPaths::findExecutable(u"xdotool"_s);
        if (xdotool.isEmpty())
            QSKIP("xdotool is needed");
        ScriptedPrompt prompt(u"カーソル番"_s);
        RecordingShell shell;
        ManualClock clock;
        SharedServices services(Platform{&prompt, &shell, &clock});
        MousebotDevices devices;
        frmMousebot window(services, devices.devices());
        auto* list = window.findChild<QListWidget*>(u"lstData"_s);
        list->addItems({MouseStep{1, 200, 300, 9}.F_ListLine(), MouseStep{600, 10, 10, 9}.F_ListLine()});
        window.S_Run();
        XTestMouse pointer;
        QTRY_COMPARE_WITH_TIMEOUT(pointer.position(), std::optional<QPoint>(QPoint(200, 300)), 3000);

        QProcess key;
        key.start(xdotool, {u"key"_s, u"Escape"_s});
        QVERIFY(key.waitForFinished(5000));
        auto* pause = window.findChild<QPushButton*>(u"cmdExe(1)"_s);
        QTRY_COMPARE_WITH_TIMEOUT(pause->text(), u"再開"_s, 3000);
        QVERIFY(window.runner().isPaused());

        window.S_Stop();
        QVERIFY(!window.runner().isRunning());
    }
};

QTEST_MAIN(tst_MousebotRun)
#include "tst_MousebotRun.moc"
