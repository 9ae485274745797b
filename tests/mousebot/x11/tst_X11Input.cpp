// Synthetic input, the Esc grab and the work area against a real X server (xvfb-run).
#include "platform/x11/X11EscGrab.h"
#include "platform/x11/X11WorkArea.h"
#include "platform/x11/XTestMouse.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_X11Input : public QObject {
    Q_OBJECT
private:
    static bool run(const QString& tool, const QStringList& arguments)
    {
        QProcess process;
        process.start(QStandardPaths::findExecutable(tool), arguments);
        return process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }
    static void requireTool(const QString& tool)
    {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(tool + u" is needed"_s));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != u"xcb"_s)
            QSKIP("needs an X server");
    }

    void movesAndClicksReachTheServer_data()
    {
        QTest::addColumn<QPoint>("target");
        QTest::newRow("near the origin") << QPoint(3, 4);
        QTest::newRow("inside") << QPoint(640, 500);
        QTest::newRow("last pixel") << QPoint(1279, 1023);
    }
    void movesAndClicksReachTheServer()
    {
        QFETCH(QPoint, target);
        XTestMouse mouse;
        QVERIFY(mouse.available());
        mouse.moveTo(target.x(), target.y());
        QCOMPARE(mouse.position(), std::optional<QPoint>(target));
        // A press and release on the bare root window must not upset the server or us.
        mouse.button(IMouseInput::Button::Left, true);
        mouse.button(IMouseInput::Button::Left, false);
        QCOMPARE(mouse.position(), std::optional<QPoint>(target));
    }

    void escapeFromAnotherProgramArrives_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::newRow("no lock key") << QString();
        QTest::newRow("Num Lock lit") << u"Num_Lock"_s;
        QTest::newRow("Caps Lock lit") << u"Caps_Lock"_s;
    }
    void escapeFromAnotherProgramArrives()
    {
        QFETCH(QString, lock);
        requireTool(u"xdotool"_s);
        X11EscGrab grab;
        QVERIFY(grab.grab());
        QSignalSpy pressed(&grab, &X11EscGrab::pressed);
        if (!lock.isEmpty())
            QVERIFY(run(u"xdotool"_s, {u"key"_s, lock}));
        QVERIFY(run(u"xdotool"_s, {u"key"_s, u"Escape"_s}));
        const bool arrived = pressed.wait(3000);
        if (!lock.isEmpty())
            QVERIFY(run(u"xdotool"_s, {u"key"_s, lock}));
        QVERIFY(arrived);
    }

    void aTakenKeyIsReportedNotFatal()
    {
        X11EscGrab first;
        QVERIFY(first.grab());
        X11EscGrab second;
        QVERIFY(!second.grab());
        first.release();
        QVERIFY(second.grab());
    }

    void releasedEscapeIsNotCaught()
    {
        requireTool(u"xdotool"_s);
        X11EscGrab grab;
        QVERIFY(grab.grab());
        grab.release();
        QSignalSpy pressed(&grab, &X11EscGrab::pressed);
        QVERIFY(run(u"xdotool"_s, {u"key"_s, u"Escape"_s}));
        QVERIFY(!pressed.wait(500));
    }

    void workAreaOfTheCurrentDesktop_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("areas");
        QTest::addColumn<std::optional<QRect>>("expected");
        QTest::newRow("first desktop") << u"0"_s << u"0, 30, 1280, 994"_s << std::optional(QRect(0, 30, 1280, 994));
        QTest::newRow("second desktop") << u"1"_s << u"0, 30, 1280, 994, 50, 0, 1230, 1024"_s
                                        << std::optional(QRect(50, 0, 1230, 1024));
        QTest::newRow("current past the list") << u"2"_s << u"0, 30, 1280, 994"_s << std::optional<QRect>();
    }
    void workAreaOfTheCurrentDesktop()
    {
        QFETCH(QString, current);
        QFETCH(QString, areas);
        QFETCH(std::optional<QRect>, expected);
        requireTool(u"xprop"_s);
        QVERIFY(run(u"xprop"_s, {u"-root"_s, u"-f"_s, u"_NET_CURRENT_DESKTOP"_s, u"32c"_s, u"-set"_s,
                                 u"_NET_CURRENT_DESKTOP"_s, current}));
        QVERIFY(run(u"xprop"_s, {u"-root"_s, u"-f"_s, u"_NET_WORKAREA"_s, u"32c"_s, u"-set"_s, u"_NET_WORKAREA"_s, areas}));
        const std::optional<QRect> area = X11WorkArea::F_Read();
        run(u"xprop"_s, {u"-root"_s, u"-remove"_s, u"_NET_WORKAREA"_s});
        run(u"xprop"_s, {u"-root"_s, u"-remove"_s, u"_NET_CURRENT_DESKTOP"_s});
        QCOMPARE(area, expected);
    }

    void noWorkAreaWithoutAWindowManager()
    {
        requireTool(u"xprop"_s);
        run(u"xprop"_s, {u"-root"_s, u"-remove"_s, u"_NET_WORKAREA"_s});
        QCOMPARE(X11WorkArea::F_Read(), std::optional<QRect>());
    }
};

QTEST_MAIN(tst_X11Input)
#include "tst_X11Input.moc"
