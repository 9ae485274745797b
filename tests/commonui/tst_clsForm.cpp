/*
 * Tests clsForm's window helpers on plain QWidgets: setting or clearing the stay-on-top flag,
 * minimising, maximising and restoring, and removing the close box. They also cover finding a
 * window by class name and title, and checking whether a window with a given object name exists.
 * frmSample gives windows a class name other than QWidget, so the lookup can be shown to compare
 * class names exactly. Every window lives on the stack of its test, so each lookup sees only the
 * windows that test made.
 */
#include "common/clsForm.h"

#include <QCloseEvent>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

// A window class of its own, as the program's windows are.
class frmSample : public QWidget {
    Q_OBJECT
};

class tst_clsForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void setFormTop_data()
    {
        QTest::addColumn<bool>("startVisible");
        QTest::addColumn<bool>("startTopmost");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("expectedResult");
        QTest::addColumn<bool>("expectedTopmost");
        QTest::addColumn<bool>("expectedVisible");
        // Mode 0 sets stay-on-top and mode 1 clears it; both return 1 and show a hidden window.
        // Any other mode returns 0 and changes neither the flag nor visibility.
        QTest::newRow("0 keeps it on top where it is") << true << false << 0 << 1 << true << true;
        QTest::newRow("1 releases it where it is") << true << true << 1 << 1 << false << true;
        QTest::newRow("0 shows a hidden window") << false << false << 0 << 1 << true << true;
        QTest::newRow("1 shows a hidden window") << false << true << 1 << 1 << false << true;
        QTest::newRow("2 changes nothing") << false << true << 2 << 0 << true << false;
        QTest::newRow("-1 changes nothing") << true << false << -1 << 0 << false << true;
    }
    void setFormTop()
    {
        QFETCH(bool, startVisible);
        QFETCH(bool, startTopmost);
        QFETCH(int, mode);
        QFETCH(int, expectedResult);
        QFETCH(bool, expectedTopmost);
        QFETCH(bool, expectedVisible);
        QWidget window;
        // The flag is set before the window is first shown, so the start state needs no re-show.
        window.setWindowFlag(Qt::WindowStaysOnTopHint, startTopmost);
        window.setGeometry(40, 50, 300, 200);
        window.setVisible(startVisible);
        const QRect before = window.geometry();

        QCOMPARE(clsForm().F_SetFormTop(&window, mode), expectedResult);
        QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), expectedTopmost);
        QCOMPARE(window.isVisible(), expectedVisible);
        // Changing window flags makes Qt hide a window, so for a window that was already visible
        // the helper must bring it back at the same geometry.
        if (startVisible)
            QCOMPARE(window.geometry(), before);
    }

    void setFormTopKeepsAMaximisedWindowMaximised()
    {
        QWidget window;
        window.showMaximized();
        // Toggling the flag must not drop the maximised state when the window is shown again.
        QCOMPARE(clsForm().F_SetFormTop(&window, 0), 1);
        QVERIFY(window.isVisible());
        QVERIFY(window.windowState().testFlag(Qt::WindowMaximized));
    }

    void setFormState_data()
    {
        QTest::addColumn<int>("startState");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("expectedState");
        // Mode 0 minimises, 1 maximises and 2 restores; any other mode leaves the current state as
        // it is.
        QTest::newRow("0 minimises") << int(Qt::WindowNoState) << 0 << int(Qt::WindowMinimized);
        QTest::newRow("1 maximises") << int(Qt::WindowNoState) << 1 << int(Qt::WindowMaximized);
        QTest::newRow("2 restores") << int(Qt::WindowMaximized) << 2 << int(Qt::WindowNoState);
        QTest::newRow("other keeps minimised") << int(Qt::WindowMinimized) << 7
                                               << int(Qt::WindowMinimized);
        QTest::newRow("other keeps maximised") << int(Qt::WindowMaximized) << -1
                                               << int(Qt::WindowMaximized);
    }
    void setFormState()
    {
        QFETCH(int, startState);
        QFETCH(int, mode);
        QFETCH(int, expectedState);
        QWidget window;
        // The state is set before show() so the window appears already in it.
        window.setWindowState(Qt::WindowStates::fromInt(startState));
        window.show();
        clsForm().S_SetFormState(&window, mode);
        QCOMPARE(int(window.windowState().toInt()), expectedState);
        QVERIFY(window.isVisible());
        // A null window must be accepted without a crash.
        clsForm().S_SetFormState(nullptr, 0);
    }

    void notUseExitRefusesTheWindowManagersCloseOnly()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(clsForm().F_SetNotUseExit(&window));
        // Only the close button hint goes; the minimise button and the title bar stay.
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowTitleHint));
        QVERIFY(window.isVisible());

        // What the close box or Alt+F4 sends: a close request from the window system.
        QCloseEvent request;
        // Marking the event spontaneous makes it look like it came from the window system, which
        // is what lets the helper tell it apart from the program's own close().
        QSpontaneKeyEvent::setSpontaneous(&request);
        // The event is sent to the QWindow, the path a platform close request takes, rather than
        // straight to the widget.
        QCoreApplication::sendEvent(window.windowHandle(), &request);
        QVERIFY(window.isVisible());
        // The program itself still unloads the window.
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        // A null window yields false.
        QVERIFY(!clsForm().F_SetNotUseExit(nullptr));
    }

    void getHandle_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expectedName");
        // An empty title matches any window of the class. A title found only on a frmSample does
        // not match when QWidget is asked for, so the class must match exactly, not through
        // inheritance.
        QTest::newRow("class and title") << u"frmSample"_s << u"二つ目"_s << u"second"_s;
        QTest::newRow("empty title matches any") << u"frmSample"_s << QString() << u"*"_s;
        QTest::newRow("title of another class") << u"QWidget"_s << u"二つ目"_s << QString();
        QTest::newRow("unknown title") << u"frmSample"_s << u"三つ目"_s << QString();
        QTest::newRow("unknown class") << u"frmNone"_s << QString() << QString();
    }
    void getHandle()
    {
        QFETCH(QString, className);
        QFETCH(QString, title);
        QFETCH(QString, expectedName);
        frmSample first;
        first.setObjectName(u"first"_s);
        first.setWindowTitle(u"一つ目"_s);
        frmSample second;
        second.setObjectName(u"second"_s);
        second.setWindowTitle(u"二つ目"_s);

        // Neither window has been shown, so the lookup is expected to find hidden top-level
        // windows too.
        QWidget* found = clsForm().F_GetHandle(className, title);
        if (expectedName.isEmpty())
            QCOMPARE(found, nullptr);
        else if (expectedName == u"*"_s)
            QVERIFY(found == &first || found == &second);
        else
            QCOMPARE(found, &second);
    }

    void checkDispForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("expected");
        // Only a top-level window's name counts: "cmdGo" names a child widget and is reported as
        // absent.
        QTest::newRow("loaded window") << u"frmRun"_s << true;
        QTest::newRow("child control is no window") << u"cmdGo"_s << false;
        QTest::newRow("unknown") << u"frmText"_s << false;
        QTest::newRow("empty name") << QString() << false;
    }
    void checkDispForm()
    {
        QFETCH(QString, name);
        QFETCH(bool, expected);
        QWidget window;
        window.setObjectName(u"frmRun"_s);
        QWidget button(&window);
        button.setObjectName(u"cmdGo"_s);
        // An unnamed top-level window exists, so an empty name would match it if names alone were
        // compared; the empty-name row expects false anyway.
        QWidget unnamed;
        QCOMPARE(clsForm().F_CheckDispForm(name), expected);
    }
};

QTEST_MAIN(tst_clsForm)
#include "tst_clsForm.moc"
