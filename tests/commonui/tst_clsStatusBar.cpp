/*
 * Tests clsStatusBar, which makes one status bar per instance. On a QMainWindow the window takes
 * it as its own status bar; in a widget with a layout it becomes the last row; in a plain widget
 * it is placed at the bottom by hand and S_ReSizeStatusBar moves it after a resize. Text set with
 * S_SetTextStatusBar lives in a label part that must survive temporary messages. Deleting the
 * instance deletes its bar unless the window went first.
 */
#include "common/clsStatusBar.h"

#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

class tst_clsStatusBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mainWindowTakesTheBar_data()
    {
        QTest::addColumn<bool>("sizeGrip");
        QTest::newRow("with size grip") << true;
        QTest::newRow("without size grip") << false;
    }
    void mainWindowTakesTheBar()
    {
        QFETCH(bool, sizeGrip);
        QMainWindow window;
        clsStatusBar bar;
        QVERIFY(bar.F_CreateStatusBar(&window, sizeGrip));
        // QMainWindow::statusBar() returns the helper's bar, so the helper installed it rather
        // than adding a second one.
        QCOMPARE(window.statusBar(), bar.statusBar());
        QCOMPARE(bar.statusBar()->isSizeGripEnabled(), sizeGrip);
    }

    void textStaysInTheFirstPartThroughStatusTips()
    {
        QMainWindow window;
        clsStatusBar bar;
        bar.F_CreateStatusBar(&window, true);
        bar.S_SetTextStatusBar(u"計算しました"_s);
        // A menu's status tip comes and goes; the part's text must be there afterwards.
        bar.statusBar()->showMessage(u"一時的"_s);
        bar.statusBar()->clearMessage();
        // The first text part is found by its object name "statusBarPart0".
        auto* part = bar.statusBar()->findChild<QLabel*>(u"statusBarPart0"_s);
        QVERIFY(part);
        QCOMPARE(part->text(), u"計算しました"_s);
    }

    void secondCreateMakesNothing()
    {
        QWidget window;
        QWidget other;
        clsStatusBar bar;
        QVERIFY(bar.F_CreateStatusBar(&window, false));
        QStatusBar* first = bar.statusBar();
        // A second call fails whether it names the same window or another one, and creates no new
        // bar.
        QVERIFY(!bar.F_CreateStatusBar(&window, false));
        QVERIFY(!bar.F_CreateStatusBar(&other, false));
        QCOMPARE(bar.statusBar(), first);
        QCOMPARE(window.findChildren<QStatusBar*>().size(), 1);
        QVERIFY(other.findChildren<QStatusBar*>().isEmpty());
        // A null window yields false.
        QVERIFY(!clsStatusBar().F_CreateStatusBar(nullptr, false));
    }

    void layoutGetsTheBarAsItsLastRow_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("vertical box") << false;
        QTest::newRow("grid") << true;
    }
    void layoutGetsTheBarAsItsLastRow()
    {
        QFETCH(bool, grid);
        QWidget window;
        auto* content = new QLabel(u"本文"_s);
        if (grid) {
            auto* layout = new QGridLayout(&window);
            layout->addWidget(content, 0, 0);
            layout->addWidget(new QLabel(u"右"_s), 0, 1);
        } else {
            (new QVBoxLayout(&window))->addWidget(content);
        }
        clsStatusBar bar;
        QVERIFY(bar.F_CreateStatusBar(&window, true));
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QMargins margins = window.layout()->contentsMargins();
        // The bar must sit below the content and end at the layout's bottom margin, spanning the
        // width between the side margins.
        QVERIFY(bar.statusBar()->geometry().top() >= content->geometry().bottom());
        QCOMPARE(bar.statusBar()->geometry().bottom(), window.rect().bottom() - margins.bottom());
        QCOMPARE(bar.statusBar()->width(), window.width() - margins.left() - margins.right());
    }

    void plainWindowKeepsTheBarAtItsBottom()
    {
        QWidget window;
        window.resize(300, 200);
        clsStatusBar bar;
        QVERIFY(bar.F_CreateStatusBar(&window, true));
        // QRect::bottom() is top + height - 1, so a bar at the bottom of a 200-high window ends at
        // 199.
        QCOMPARE(bar.statusBar()->geometry().bottom(), 199);
        QCOMPARE(bar.statusBar()->width(), 300);

        window.resize(400, 260);
        // Without a layout nothing moves the bar, so after the resize the helper must be called to
        // put it back at the bottom, here ending at 259.
        bar.S_ReSizeStatusBar(&window);
        QCOMPARE(bar.statusBar()->geometry().bottom(), 259);
        QCOMPARE(bar.statusBar()->width(), 400);
    }

    void barGoesWithTheInstanceUnlessItsWindowWentFirst()
    {
        QMainWindow window;
        QPointer<QStatusBar> made;
        {
            clsStatusBar bar;
            bar.F_CreateStatusBar(&window, true);
            made = bar.statusBar();
        }
        // Ending the instance deletes the bar even though the QMainWindow holds it.
        QVERIFY(made.isNull());

        clsStatusBar outlived;
        {
            QWidget shortLived;
            outlived.F_CreateStatusBar(&shortLived, true);
        }
        // Once its window is gone the instance reports nullptr, and setting text afterwards must
        // not crash.
        QCOMPARE(outlived.statusBar(), nullptr);
        outlived.S_SetTextStatusBar(u"誰もいない"_s);
    }
};

QTEST_MAIN(tst_clsStatusBar)
#include "tst_clsStatusBar.moc"
