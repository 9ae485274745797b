#include "mousebot/MouseRunner.h"
#include "tests/mousebot/MouseFakes.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_MouseRunner : public QObject {
    Q_OBJECT
private:
    // The ticks (counted from 1 after the start) on which a step fired.
    static QList<int> firingTicks(ManualTicker& ticker, RecordingInput& input, int limit)
    {
        QList<int> ticks;
        for (int tick = 1; tick <= limit && ticker.isActive(); ++tick) {
            const qsizetype before = input.events.size();
            ticker.fire();
            if (input.events.size() != before)
                ticks.append(tick);
        }
        return ticks;
    }

private Q_SLOTS:
    void timing_data()
    {
        QTest::addColumn<QList<int>>("waits");
        QTest::addColumn<int>("passes");
        QTest::addColumn<QList<int>>("fired");
        QTest::newRow("0.1 s fires on the first tick") << QList<int>{1} << 1 << QList<int>{1};
        QTest::newRow("5.1 s fires on the 51st tick") << QList<int>{51} << 1 << QList<int>{51};
        QTest::newRow("each wait after the step before") << QList<int>{2, 3} << 1 << QList<int>{2, 5};
        QTest::newRow("a new pass waits after the last step") << QList<int>{2, 3} << 2 << QList<int>{2, 5, 7, 10};
        QTest::newRow("no passes run one") << QList<int>{4} << 0 << QList<int>{4};
        QTest::newRow("negative passes run one") << QList<int>{4} << -3 << QList<int>{4};
        QTest::newRow("a loaded wait of 0 fires on the next tick") << QList<int>{0, 0} << 2 << QList<int>{1, 2, 3, 4};
    }
    void timing()
    {
        QFETCH(QList<int>, waits);
        QFETCH(int, passes);
        QFETCH(QList<int>, fired);
        ManualTicker ticker;
        RecordingInput input;
        MouseRunner runner(ticker, input);
        QSignalSpy finished(&runner, &MouseRunner::finished);
        QList<MouseStep> steps;
        for (int wait : waits)
            steps.append(MouseStep{wait, 1, 1, 9});
        runner.start(steps, passes);
        QCOMPARE(firingTicks(ticker, input, 1000), fired);
        QCOMPARE(finished.size(), 1);
        QVERIFY(!ticker.isActive());
        QVERIFY(!runner.isRunning());
    }

    void remainingPassesAreAnnounced()
    {
        ManualTicker ticker;
        RecordingInput input;
        MouseRunner runner(ticker, input);
        QSignalSpy passStarted(&runner, &MouseRunner::passStarted);
        runner.start({{1, 0, 0, 9}}, 3);
        ticker.fire(3);
        QCOMPARE(passStarted.size(), 2);
        QCOMPARE(passStarted.at(0).at(0).toInt(), 1);
        QCOMPARE(passStarted.at(1).at(0).toInt(), 0);
    }

    void pauseHoldsTheCountAndResumeGoesOn()
    {
        ManualTicker ticker;
        RecordingInput input;
        MouseRunner runner(ticker, input);
        runner.start({{5, 0, 0, 9}}, 1);
        ticker.fire(3);
        runner.pause();
        QVERIFY(runner.isPaused());
        ticker.fire(10);
        QVERIFY(input.events.isEmpty());
        runner.resume();
        ticker.fire(1);
        QVERIFY(input.events.isEmpty());
        ticker.fire(1);
        QCOMPARE(input.events, QStringList{u"move 0,0"_s});
    }

    void resetStartsTheRunAgainOnTheNewTable()
    {
        ManualTicker ticker;
        RecordingInput input;
        MouseRunner runner(ticker, input);
        runner.start({{1, 0, 0, 9}, {9, 0, 0, 9}}, 2);
        ticker.fire(3);
        runner.reset({{2, 7, 7, 9}});
        QCOMPARE(runner.stepIndex(), 0);
        QCOMPARE(runner.pass(), 1);
        ticker.fire(2);
        QCOMPARE(input.events.last(), u"move 7,7"_s);
    }

    void stopEndsTheRun()
    {
        ManualTicker ticker;
        RecordingInput input;
        MouseRunner runner(ticker, input);
        runner.start({{1, 0, 0, 9}}, 5);
        runner.stop();
        runner.resume();
        QVERIFY(!ticker.isActive());
        QVERIFY(!runner.isRunning());
    }

    void kindEvents_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("0 left click") << 0 << QStringList{u"L down"_s, u"L up"_s};
        QTest::newRow("1 left drag start") << 1 << QStringList{u"L down"_s};
        QTest::newRow("2 left drag end") << 2 << QStringList{u"L up"_s};
        QTest::newRow("3 right click") << 3 << QStringList{u"R down"_s, u"R up"_s};
        QTest::newRow("4 right drag start") << 4 << QStringList{u"R down"_s};
        QTest::newRow("5 right drag end") << 5 << QStringList{u"R up"_s};
        QTest::newRow("6 middle click") << 6 << QStringList{u"M down"_s, u"M up"_s};
        QTest::newRow("7 middle drag start") << 7 << QStringList{u"M down"_s};
        QTest::newRow("8 middle drag end") << 8 << QStringList{u"M up"_s};
        QTest::newRow("9 move only") << 9 << QStringList{};
        QTest::newRow("10 double click") << 10 << QStringList{u"L down"_s, u"L up"_s, u"L down"_s, u"L up"_s};
    }
    void kindEvents()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, events);
        RecordingInput input;
        MouseRunner::S_Perform(input, MouseStep{1, 30, 40, kind});
        events.prepend(u"move 30,40"_s);
        QCOMPARE(input.events, events);
    }
};

QTEST_GUILESS_MAIN(tst_MouseRunner)
#include "tst_MouseRunner.moc"
