/*
 * Tests ShutdownCountdown: converting hour choices to minutes, its caption text, and how S_Tick
 * counts down from S_Start against a ManualClock. Each Tick reports the minutes remaining and
 * whether to shut down now. S_Cancel stops the count. The clock, not the number of ticks, decides
 * how far the count moves.
 */
#include "tools/system/ShutdownCountdown.h"
#include "tests/support/ManualClock.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_ShutdownCountdown : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hourChoicesBecomeWholeMinutes_data()
    {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<int>("minutes");
        // The minutes are the hours times 60: "2.5" gives 150, and "9.5" gives 570.
        QTest::newRow("shortest") << u"0.5"_s << 30;
        QTest::newRow("whole") << u"1"_s << 60;
        QTest::newRow("half past") << u"2.5"_s << 150;
        QTest::newRow("longest") << u"9.5"_s << 570;
    }
    void hourChoicesBecomeWholeMinutes()
    {
        QFETCH(QString, hours);
        QFETCH(int, minutes);
        QCOMPARE(ShutdownCountdown::F_TotalMinutes(hours), std::optional<int>(minutes));
    }

    void textsOutsideTheChoicesAreRefused_data()
    {
        QTest::addColumn<QString>("hours");
        // An empty text, zero, a value outside the choices or a non-number each give an empty
        // optional.
        QTest::newRow("nothing selected") << QString();
        QTest::newRow("zero") << u"0"_s;
        QTest::newRow("not a choice") << u"10"_s;
        QTest::newRow("not a number") << u"abc"_s;
    }
    void textsOutsideTheChoicesAreRefused()
    {
        QFETCH(QString, hours);
        QVERIFY(!ShutdownCountdown::F_TotalMinutes(hours));
    }

    void choicesRunFromLongestToShortest()
    {
        const QStringList& choices = ShutdownCountdown::F_HourChoices();
        // The choices run from 9.5 down to 0.5 in half-hour steps, which makes 19 entries.
        QCOMPARE(choices.size(), 19);
        QCOMPARE(choices.first(), u"9.5"_s);
        QCOMPARE(choices.last(), u"0.5"_s);
    }

    // Half an hour: the total shows at the first tick, the shutdown comes at the 31st.
    void halfAnHourEndsAtTheThirtyFirstTick()
    {
        ManualClock clock;
        ShutdownCountdown countdown(clock);
        countdown.S_Start(30);
        QCOMPARE(ShutdownCountdown::F_Caption(30), u"システム [シャットダウン残り時間30分]"_s);
        // Tick k shows 30 - (k - 1): the first tick shows 30 and the thirtieth shows 1.
        for (int minute = 1; minute <= 30; ++minute) {
            clock.advanceMs(60000);
            const ShutdownCountdown::Tick tick = countdown.S_Tick();
            QCOMPARE(tick.remainingMinutes, 30 - (minute - 1));
            QVERIFY2(!tick.shutdownNow, qPrintable(u"minute %1"_s.arg(minute)));
        }
        clock.advanceMs(60000);
        const ShutdownCountdown::Tick last = countdown.S_Tick();
        QCOMPARE(last.remainingMinutes, 0);
        QVERIFY(last.shutdownNow);
        // After the shutdown tick the countdown stops, so the next tick asks for nothing.
        QVERIFY(!countdown.running());
        // A stray tick after the end asks for nothing more.
        QVERIFY(!countdown.S_Tick().shutdownNow);
    }

    // Timers fire a little early or late and a machine may sleep through many ticks; the clock
    // says how many minutes really passed.
    void theClockDecidesHowManyMinutesPassed_data()
    {
        QTest::addColumn<QList<qint64>>("tickTimesMs");
        QTest::addColumn<QList<int>>("remaining");
        QTest::addColumn<bool>("shutdownAtLast");
        // Ticks 10 to 50 ms off still count as their own minute: 60, 59, 58.
        QTest::newRow("early and late ticks") << QList<qint64>{59990, 120030, 179950} << QList<int>{60, 59, 58} << false;
        // Five hours of sleep reach zero and ask for the shutdown in a single tick.
        QTest::newRow("slept past the end") << QList<qint64>{60000, 5 * 3600 * 1000} << QList<int>{60, 0} << true;
        // At 45 minutes the count shows 60 - (45 - 1) = 16.
        QTest::newRow("slept part of the way") << QList<qint64>{60000, 45 * 60000} << QList<int>{60, 16} << false;
        // In both this row and the next, each tick still counts at least one minute, even when the
        // clock goes back or does not move.
        QTest::newRow("clock set back") << QList<qint64>{60000, 120000, 0} << QList<int>{60, 59, 58} << false;
        QTest::newRow("clock standing still") << QList<qint64>{0, 0, 0} << QList<int>{60, 59, 58} << false;
    }
    void theClockDecidesHowManyMinutesPassed()
    {
        QFETCH(QList<qint64>, tickTimesMs);
        QFETCH(QList<int>, remaining);
        QFETCH(bool, shutdownAtLast);
        const QDateTime start(QDate(2026, 12, 13), QTime(22, 0));
        ManualClock clock(start);
        ShutdownCountdown countdown(clock);
        countdown.S_Start(60);
        ShutdownCountdown::Tick tick;
        for (qsizetype i = 0; i < tickTimesMs.size(); ++i) {
            // Times are set from the start rather than advanced, so a row can move the clock
            // backwards.
            clock.set(start.addMSecs(tickTimesMs.at(i)));
            tick = countdown.S_Tick();
            QCOMPARE(tick.remainingMinutes, remaining.at(i));
        }
        // Only the last tick's shutdownNow is checked against the row.
        QCOMPARE(tick.shutdownNow, shutdownAtLast);
    }

    void cancelEndsTheCountAndAStartBeginsAgain()
    {
        ManualClock clock;
        ShutdownCountdown countdown(clock);
        countdown.S_Start(30);
        clock.advanceMs(10 * 60000);
        countdown.S_Tick();
        countdown.S_Cancel();
        QVERIFY(!countdown.running());
        QVERIFY(!countdown.S_Tick().shutdownNow);
        countdown.S_Start(60);
        clock.advanceMs(60000);
        // A new start counts from its own total: the first minute shows 60, with nothing carried
        // over from the cancelled run.
        QCOMPARE(countdown.S_Tick().remainingMinutes, 60);
    }
};

QTEST_GUILESS_MAIN(tst_ShutdownCountdown)
#include "tst_ShutdownCountdown.moc"
