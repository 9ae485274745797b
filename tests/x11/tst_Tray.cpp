// The hub's tray mode on a real X server with a system tray (trayer) running.
#include "hub/frmMain.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_Tray : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QProcess m_tray;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    ManualClock m_clock;

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != u"xcb"_s)
            QSKIP("needs an X server");
        const QString trayer = QStandardPaths::findExecutable(u"trayer"_s);
        if (trayer.isEmpty())
            QSKIP("trayer is not installed");
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        m_tray.start(trayer, {u"--edge"_s, u"top"_s, u"--align"_s, u"right"_s});
        QVERIFY(m_tray.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
    }
    void cleanupTestCase()
    {
        m_tray.terminate();
        m_tray.waitForFinished(3000);
    }

    void trayModeHidesAndShowsTheHub()
    {
        SharedServices services(Platform{&m_prompt, &m_shell, &m_clock});
        frmMain window(services);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAction* toTray = window.findChild<QAction*>(u"mnuTray"_s);
        QVERIFY(toTray->isEnabled());
        toTray->trigger();
        QVERIFY(!window.isVisible());
        auto* tray = window.findChild<QSystemTrayIcon*>(u"trayIcon"_s);
        QVERIFY(tray && tray->isVisible());
        QCOMPARE(tray->toolTip(), u"はこにわ～"_s);

        // Right click: the tool menu pops up without the tray command; the hub stays hidden.
        Q_EMIT tray->activated(QSystemTrayIcon::Context);
        auto* tools = window.findChild<QMenu*>(u"mnuGo"_s);
        QTRY_VERIFY(tools->isVisible());
        QVERIFY(!toTray->isVisible());
        QVERIFY(!window.isVisible());
        tools->hide();

        // Left click: the hub comes back with its tray command.
        Q_EMIT tray->activated(QSystemTrayIcon::Trigger);
        QTRY_VERIFY(window.isVisible());
        QVERIFY(toTray->isVisible());
        QVERIFY(tray->isVisible());  // the icon stays until the hub ends
        QVERIFY(window.close());
        QVERIFY(!tray->isVisible());
    }
};

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return 77;  // no X server: skipped
    QApplication app(argc, argv);
    tst_Tray test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_Tray.moc"
