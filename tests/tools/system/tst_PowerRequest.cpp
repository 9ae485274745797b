/*
 * Tests PowerRequest: how it chooses between sending a power request to the session and only
 * logging it, the log's exact line format, and the error texts it returns. A FakeSystemSession
 * records every real request, and a ManualClock fixes the times written to the log. The
 * HAKONIWA_DRY_POWER environment variable picks the mode. Because that variable and the clock
 * persist across test functions, init resets both before each one. F_Send returns an empty string
 * on success, and F_Log is also called directly.
 */
#include "tools/system/PowerRequest.h"
#include "tests/support/ManualClock.h"
#include "tests/tools/system/FakeSystemSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_PowerRequest : public QObject {
    Q_OBJECT
private:
    // A fixed start makes the timestamps in power.log known in advance: the first logged line
    // reads 23:05:09.
    const QDateTime m_start{QDate(2026, 12, 13), QTime(23, 5, 9)};
    ManualClock m_clock{m_start};

    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        // "(missing)" makes an absent file fail the comparison with a readable value, instead of
        // looking like an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

private Q_SLOTS:
    void init()
    {
        // init runs before every test function and every data row. The variable stays set in the
        // process, so each test starts in real mode with the clock back at the start.
        qunsetenv("HAKONIWA_DRY_POWER");
        m_clock.set(m_start);
    }
    // Unsetting the variable here keeps it from reaching anything that runs after this test case.
    void cleanupTestCase() { qunsetenv("HAKONIWA_DRY_POWER"); }

    void dryRequestsAreAppendedToTheLog()
    {
        qputenv("HAKONIWA_DRY_POWER", "1");
        QTemporaryDir data;
        const QString folder = data.path() + u'/';
        FakeSystemSession session;
        QCOMPARE(PowerRequest::F_Send(session, ISystemSession::Power::Reboot, folder, m_clock), QString());
        // 61000 ms after 23:05:09 is 23:06:10, the second logged line. Requests are appended in
        // order, each ending in CRLF.
        m_clock.advanceMs(61000);
        QCOMPARE(PowerRequest::F_Send(session, ISystemSession::Power::PowerOff, folder, m_clock), QString());
        // In dry mode, neither request reaches the session.
        QVERIFY(session.powerRequests.isEmpty());
        QCOMPARE(readAll(folder + u"power.log"_s),
                 QByteArray("reboot 2026/12/13 23:05:09\r\npoweroff 2026/12/13 23:06:10\r\n"));
    }

    // Only the exact value switches to the log; anything else is a real request.
    void onlyOneSwitchesToTheLog_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("dry");
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        // An empty value counts as a real request, the same as "0".
        QTest::newRow("empty") << QByteArray() << false;
    }
    void onlyOneSwitchesToTheLog()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, dry);
        qputenv("HAKONIWA_DRY_POWER", value);
        QTemporaryDir data;
        FakeSystemSession session;
        QCOMPARE(PowerRequest::F_Send(session, ISystemSession::Power::PowerOff, data.path() + u'/', m_clock), QString());
        // Exactly one outcome happens: a real request with no log, or a log line with no request.
        QCOMPARE(session.powerRequests.size(), dry ? 0 : 1);
        QCOMPARE(QFile::exists(data.path() + u"/power.log"_s), dry);
    }

    void aRefusedRequestSaysWhichAndWhy_data()
    {
        QTest::addColumn<int>("power");
        QTest::addColumn<QString>("first");
        // The first line names which action failed. The session's reason follows after CRLF.
        QTest::newRow("reboot") << int(ISystemSession::Power::Reboot) << u"再起動できませんでした。"_s;
        QTest::newRow("power off") << int(ISystemSession::Power::PowerOff) << u"シャットダウンできませんでした。"_s;
    }
    void aRefusedRequestSaysWhichAndWhy()
    {
        QFETCH(int, power);
        QFETCH(QString, first);
        FakeSystemSession session;
        session.powerSucceeds = false;
        session.powerError = u"Interactive authentication required."_s;
        // The folder cannot exist, so the expected error shows that a refused real request never
        // tries to write the log.
        QCOMPARE(PowerRequest::F_Send(session, ISystemSession::Power(power), u"/nonexistent/"_s, m_clock),
                 first + u"\r\nInteractive authentication required."_s);
    }

    void aLogThatCannotBeWrittenIsReported_data()
    {
        QTest::addColumn<QString>("dataFolder");
        QTest::newRow("missing folder") << u"/nonexistent/hakoniwa/"_s;
        // /dev/null is not a folder, so no log can be made beneath it.
        QTest::newRow("folder is a file") << u"/dev/null/"_s;
    }
    void aLogThatCannotBeWrittenIsReported()
    {
        QFETCH(QString, dataFolder);
        qputenv("HAKONIWA_DRY_POWER", "1");
        FakeSystemSession session;
        const QString error = PowerRequest::F_Send(session, ISystemSession::Power::Reboot, dataFolder, m_clock);
        QVERIFY(error.startsWith(u"記録できませんでした。"_s));
        QVERIFY2(error.contains(dataFolder + u"power.log"_s), qPrintable(error));
        // A log that cannot be written does not fall back to a real request.
        QVERIFY(session.powerRequests.isEmpty());
    }

    // A log that lost its last line end still gets whole lines.
    void aLogWithoutALastLineEndGetsOne()
    {
        QTemporaryDir data;
        QFile f(data.path() + u"/power.log"_s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The old line is written with no line end.
        QVERIFY(f.write("reboot 2026/01/01 00:00:00") > 0);
        f.close();
        QCOMPARE(PowerRequest::F_Log(ISystemSession::Power::PowerOff, data.path() + u'/', m_clock), QString());
        // F_Log adds CRLF before the new line, so the old line is kept whole.
        QCOMPARE(readAll(f.fileName()), QByteArray("reboot 2026/01/01 00:00:00\r\npoweroff 2026/12/13 23:05:09\r\n"));
    }
};

QTEST_GUILESS_MAIN(tst_PowerRequest)
#include "tst_PowerRequest.moc"
