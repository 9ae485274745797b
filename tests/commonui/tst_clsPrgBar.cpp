/*
 * Tests clsPrgBar, which keeps its own range and value and mirrors them onto a QProgressBar it
 * creates under the widget given by SetParentObject. Range lists SetRange calls as (maximum,
 * minimum) pairs, applied in order. The tests cover Create without a parent, placement and
 * orientation, which SetRange values are taken, how Value() reads back as a truncated percent of
 * the maximum, and settings made before Create. They also check that the bar is gone after
 * Destroy, after the instance ends, or after its parent is deleted.
 */
#include "common/clsPrgBar.h"

#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QWidget>

using Range = QList<QPair<int, int>>;   // SetRange calls as (maximum, minimum)

class tst_clsPrgBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createNeedsAParent()
    {
        clsPrgBar bar;
        // The arguments are x, y, width, height, a shown flag and a vertical flag; without
        // SetParentObject nothing is made.
        bar.Create(10, 10, 100, 10, true, false);
        QCOMPARE(bar.progressBar(), nullptr);
    }

    void createPlacesAndShowsTheBar_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("orientation");
        QTest::newRow("horizontal") << false << int(Qt::Horizontal);
        QTest::newRow("vertical") << true << int(Qt::Vertical);
    }
    void createPlacesAndShowsTheBar()
    {
        QFETCH(bool, vertical);
        QFETCH(int, orientation);
        QWidget window;
        window.resize(300, 200);
        window.show();
        clsPrgBar bar;
        bar.SetParentObject(&window);
        bar.Create(10, 20, 280, 12, true, vertical);
        QProgressBar* shown = bar.progressBar();
        QVERIFY(shown);
        QCOMPARE(shown->parentWidget(), &window);
        QCOMPARE(shown->geometry(), QRect(10, 20, 280, 12));
        QVERIFY(shown->isVisible());
        QCOMPARE(int(shown->orientation()), orientation);
        // A fresh bar starts with the range 0..100.
        QCOMPARE(shown->minimum(), 0);
        QCOMPARE(shown->maximum(), 100);
    }

    void setRange_data()
    {
        QTest::addColumn<Range>("calls");
        QTest::addColumn<int>("expectedMin");
        QTest::addColumn<int>("expectedMax");
        // A maximum of 0 or below keeps the old maximum of 100.
        QTest::newRow("maximum 0 keeps the old maximum") << Range{{0, 0}} << 0 << 100;
        QTest::newRow("negative maximum is ignored") << Range{{-50, 0}} << 0 << 100;
        QTest::newRow("both taken") << Range{{200, 50}} << 50 << 200;
        // The minimum of 80 is checked against the old maximum of 100, not the new 50, so it is
        // taken and the minimum ends above the maximum.
        QTest::newRow("minimum checked against the range before it")
            << Range{{50, 80}} << 80 << 50;
        // The second call takes maximum 60, but its minimum of 10 is refused, leaving 80.
        QTest::newRow("minimum refused once it is above the maximum")
            << Range{{50, 80}, {60, 10}} << 80 << 60;
        // A minimum of 30 is taken against the old maximum of 100 even though maximum 0 changes
        // nothing.
        QTest::newRow("minimum alone with maximum 0") << Range{{0, 30}} << 30 << 100;
    }
    void setRange()
    {
        QFETCH(Range, calls);
        QFETCH(int, expectedMin);
        QFETCH(int, expectedMax);
        clsPrgBar bar;
        for (const auto& [maximum, minimum] : calls)
            bar.SetRange(maximum, minimum);
        QCOMPARE(bar.Min(), expectedMin);
        QCOMPARE(bar.Max(), expectedMax);
    }

    void value_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("expectedRead");
        QTest::addColumn<int>("expectedShown");
        // The bar shows the written value clamped to the range, while Value() reads back the
        // percent of the maximum, truncated. 150 of 0..100 clamps to 100 and reads 100. 5 in
        // 20..100 clamps to 20 and reads 20. 3 of 200 reads 1, since 1.5 truncates.
        QTest::newRow("150 of 0-100 shows a full bar") << 100 << 0 << 150 << 100 << 100;
        QTest::newRow("below the minimum") << 100 << 20 << 5 << 20 << 20;
        QTest::newRow("half of 0-200") << 200 << 0 << 100 << 50 << 100;
        QTest::newRow("percent truncated") << 200 << 0 << 3 << 1 << 3;
        QTest::newRow("199 of 0-200") << 200 << 0 << 199 << 99 << 199;
        // 150 against a maximum of 200 reads 75, even though it sits halfway through the span
        // 100..200.
        QTest::newRow("percent of the maximum, not of the span") << 200 << 100 << 150 << 75 << 150;
    }
    void value()
    {
        QFETCH(int, maximum);
        QFETCH(int, minimum);
        QFETCH(int, written);
        QFETCH(int, expectedRead);
        QFETCH(int, expectedShown);
        QWidget window;
        clsPrgBar bar;
        bar.SetParentObject(&window);
        bar.Create(0, 0, 100, 10, true, false);
        bar.SetRange(maximum, minimum);
        bar.Value(written);
        QCOMPARE(bar.Value(), expectedRead);
        QCOMPARE(bar.progressBar()->value(), expectedShown);
        QCOMPARE(bar.progressBar()->maximum(), maximum);
    }

    void rangeAndValueSetBeforeCreateReachTheBar()
    {
        QWidget window;
        clsPrgBar bar;
        // The range and value held before Create are handed to the bar once it is made.
        bar.SetRange(10, 2);
        bar.Value(7);
        bar.SetParentObject(&window);
        bar.Create(0, 0, 100, 10, true, false);
        QCOMPARE(bar.progressBar()->minimum(), 2);
        QCOMPARE(bar.progressBar()->maximum(), 10);
        QCOMPARE(bar.progressBar()->value(), 7);
    }

    void barGoesWithDestroyWithTheInstanceOrWithItsWindow()
    {
        QWidget window;
        QPointer<QProgressBar> shown;
        {
            clsPrgBar bar;
            bar.SetParentObject(&window);
            bar.Create(0, 0, 100, 10, true, false);
            shown = bar.progressBar();
            // Destroy deletes the bar, and a second Destroy has nothing to delete.
            bar.Destroy();
            QVERIFY(shown.isNull());
            bar.Destroy();   // nothing left to destroy
            bar.Create(0, 0, 100, 10, true, false);
            shown = bar.progressBar();
            QVERIFY(shown);
        }
        // Ending the instance deletes the bar it created last.
        QVERIFY(shown.isNull());

        clsPrgBar outlived;
        {
            QWidget shortLived;
            outlived.SetParentObject(&shortLived);
            outlived.Create(0, 0, 100, 10, true, false);
        }
        // The parent is gone, so the bar it owned is gone too, and the instance reports nullptr
        // instead of a dangling pointer.
        QCOMPARE(outlived.progressBar(), nullptr);
        outlived.Value(50);
        outlived.Create(0, 0, 100, 10, true, false);   // its parent is gone: nothing happens
        QCOMPARE(outlived.progressBar(), nullptr);
    }
};

QTEST_MAIN(tst_clsPrgBar)
#include "tst_clsPrgBar.moc"
