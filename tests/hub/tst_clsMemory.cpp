#include "hub/clsMemory.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
QByteArray meminfo(quint64 totalKb, quint64 availableKb)
{
    return "MemTotal:       " + QByteArray::number(totalKb) + " kB\n"
           "MemFree:          123456 kB\n"
           "MemAvailable:   " + QByteArray::number(availableKb) + " kB\n"
           "SwapTotal:       2097148 kB\n"
           "SwapFree:        2097000 kB\n";
}
}  // namespace

class tst_clsMemory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void meterText_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0.4 % is 0 %") << meminfo(1000000, 996000) << u"メモリ使用率 0%"_s;
        QTest::newRow("99.9 % is 99 %") << meminfo(1000000, 1000) << u"メモリ使用率 99%"_s;
        QTest::newRow("half") << meminfo(8000000, 4000000) << u"メモリ使用率 50%"_s;
        QTest::newRow("all free") << meminfo(1000, 1000) << u"メモリ使用率 0%"_s;
        QTest::newRow("large machine") << meminfo(1099511627776ull, 0) << u"メモリ使用率 100%"_s;
        QTest::newRow("no MemAvailable") << QByteArray("MemTotal: 1000 kB\nMemFree: 10 kB\n")
                                         << u"メモリ使用率取得失敗"_s;
        QTest::newRow("zero total") << meminfo(0, 0) << u"メモリ使用率取得失敗"_s;
        QTest::newRow("garbage") << QByteArray("\x01\x02MemTotal: lots\n") << u"メモリ使用率取得失敗"_s;
        QTest::newRow("empty") << QByteArray() << u"メモリ使用率取得失敗"_s;
    }
    void meterText()
    {
        QFETCH(QByteArray, report);
        QFETCH(QString, expected);
        QCOMPARE(clsMemory::F_MeterText(clsMemory::F_UsePercent(report)), expected);
    }

    void readsTheReportFiles()
    {
        QTemporaryDir dir;
        QFile info(dir.path() + u"/meminfo"_s);
        QVERIFY(info.open(QIODevice::WriteOnly));
        info.write(meminfo(4000000, 1000000));
        info.close();
        QFile status(dir.path() + u"/status"_s);
        QVERIFY(status.open(QIODevice::WriteOnly));
        status.write("Name:\tx\nVmSize:\t  1024 kB\nVmRSS:\t 512 kB\n");
        status.close();
        clsMemory memory(info.fileName(), status.fileName());
        QVERIFY(memory.S_GetMemoryInfo());
        QCOMPARE(memory.lngUseRatio(), 75);
        QCOMPARE(memory.lngAllSpace(), 4000000ull * 1024);
        QCOMPARE(memory.lngFreeSpace(), 1000000ull * 1024);
        QCOMPARE(memory.lngAllPageFile(), 2097148ull * 1024);
        QCOMPARE(memory.lngFreePageFile(), 2097000ull * 1024);
        QCOMPARE(memory.lngAllVirtual() - memory.lngFreeVirtual(), 1024ull * 1024);
    }

    void unreadableReportKeepsOldValues()
    {
        clsMemory memory(u"/nonexistent/meminfo"_s);
        QVERIFY(!memory.S_GetMemoryInfo());
        QCOMPARE(memory.lngUseRatio(), 0);
    }

    void readsThisMachine()
    {
        clsMemory memory;
        QVERIFY(memory.S_GetMemoryInfo());
        QVERIFY(memory.lngAllSpace() > 0);
        QVERIFY(memory.lngUseRatio() >= 0 && memory.lngUseRatio() <= 100);
    }
};

QTEST_GUILESS_MAIN(tst_clsMemory)
#include "tst_clsMemory.moc"
