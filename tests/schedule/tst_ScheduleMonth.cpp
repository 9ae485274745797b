#include "common/modINI.h"
#include "schedule/ScheduleMonth.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

class tst_ScheduleMonth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void fileName();
    void entryLine_data();
    void entryLine();
    void missingFileIsCreatedEmpty();
    void roundTrip_data();
    void roundTrip();
    void fileIsCodePage932();
    void saveFromLinesSortsMemoryLikeTheList();
    void saveFromLinesKeepsEight();
    void saveFromMemoryCompacts();
    void purgeBefore();
    void firstFreeSlot();

private:
    QString path() const { return m_dir->filePath(u"S200410.dat"_s); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_ScheduleMonth::init() { m_dir = std::make_unique<QTemporaryDir>(); }

void tst_ScheduleMonth::fileName()
{
    QCOMPARE(ScheduleMonth::F_MonthFileName(2004, 10), u"S200410.dat"_s);
    QCOMPARE(ScheduleMonth::F_MonthFileName(2026, 1), u"S202601.dat"_s);
}

void tst_ScheduleMonth::entryLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("time and text") << u"09:30:00\t会議"_s << u"09:30:00"_s << u"会議"_s;
    QTest::newRow("no tab") << u"会議"_s << u"00:00:00"_s << u"会議"_s;
    QTest::newRow("tab in text") << u"10:00:00\ta\tb"_s << u"10:00:00"_s << u"a\tb"_s;
    QTest::newRow("empty text") << u"00:00:00\t"_s << u"00:00:00"_s << QString();
}

void tst_ScheduleMonth::entryLine()
{
    QFETCH(QString, line);
    QFETCH(QString, time);
    QFETCH(QString, text);
    QCOMPARE(ScheduleMonth::F_LineTime(line), time);
    QCOMPARE(ScheduleMonth::F_LineText(line), text);
    QCOMPARE(ScheduleMonth::F_EntryLine(time, text), line.contains(u'\t') ? line : u"00:00:00\t"_s + line);
}

void tst_ScheduleMonth::missingFileIsCreatedEmpty()
{
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    const auto keys = modINI::F_ReadSection(u"Schedule"_s, path());
    QCOMPARE(keys.size(), 496);
    QCOMPARE(keys.first().first, u"01_1T"_s);
    QCOMPARE(keys.last().first, u"31_8"_s);
    for (const auto& pair : keys)
        QVERIFY(pair.second.isEmpty());
}

void tst_ScheduleMonth::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("japanese") << u"歯医者　～予約～"_s << u"歯医者　～予約～"_s;
    QTest::newRow("inner tabs and blanks") << u"a\t b  c"_s << u"a\t b  c"_s;
    QTest::newRow("surrounding blanks go") << u"  打合せ\t"_s << u"打合せ"_s;
    QTest::newRow("one pair of quotes goes") << u"\"引用\""_s << u"引用"_s;
    QTest::newRow("inner quotes stay") << u"a \"b\" c"_s << u"a \"b\" c"_s;
    QTest::newRow("equals sign") << u"x=1"_s << u"x=1"_s;
}

void tst_ScheduleMonth::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    month.saveDayFromLines(5, {ScheduleMonth::F_EntryLine(u"09:00:00"_s, text)});
    QCOMPARE(month.slot(5, 1).text, stored);
    ScheduleMonth again;
    QVERIFY(again.F_Load(path()));
    QCOMPARE(again.slot(5, 1).time, u"09:00:00"_s);
    QCOMPARE(again.slot(5, 1).text, stored);
    QVERIFY(again.hasEntries(5));
    QVERIFY(!again.hasEntries(6));
}

void tst_ScheduleMonth::fileIsCodePage932()
{
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    month.saveDayFromLines(12, {u"08:00:00\t会議"_s});
    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("12_1T=08:00:00\r\n12_1=\x89\xEF\x8B\x63\r\n"));
}

void tst_ScheduleMonth::saveFromLinesSortsMemoryLikeTheList()
{
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    const QStringList shown = month.saveDayFromLines(3, {u"15:00:00\t遅"_s, u"07:00:00\t早"_s, u"12:00:00\t昼"_s});
    QCOMPARE(shown, (QStringList{u"07:00:00\t早"_s, u"12:00:00\t昼"_s, u"15:00:00\t遅"_s}));
    // The slots follow the list, so slot 2 is the line the user sees second.
    QCOMPARE(month.dayLines(3), shown);
    QCOMPARE(month.slot(3, 2).text, u"昼"_s);
    ScheduleMonth again;
    QVERIFY(again.F_Load(path()));
    QCOMPARE(again.dayLines(3), shown);
}

void tst_ScheduleMonth::saveFromLinesKeepsEight()
{
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    QStringList lines;
    for (int i = 0; i < 9; ++i)
        lines << u"0%1:00:00\tx"_s.arg(i);
    QCOMPARE(month.saveDayFromLines(1, lines).size(), 8);
    ScheduleMonth again;
    QVERIFY(again.F_Load(path()));
    QCOMPARE(again.dayLines(1).size(), 8);
    QCOMPARE(again.firstFreeSlot(1), 0);
}

void tst_ScheduleMonth::saveFromMemoryCompacts()
{
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    month.setSlot(7, 2, u"10:00:00"_s, u"b"_s);
    month.setSlot(7, 5, u"09:00:00"_s, u"a"_s);
    month.saveDayFromMemory(7);
    QCOMPARE(month.dayLines(7), (QStringList{u"09:00:00\ta"_s, u"10:00:00\tb"_s}));
    QCOMPARE(month.slot(7, 5).text, QString());
    ScheduleMonth again;
    QVERIFY(again.F_Load(path()));
    QCOMPARE(again.slot(7, 1).text, u"a"_s);
    QCOMPARE(again.slot(7, 3).text, QString());
}

void tst_ScheduleMonth::purgeBefore()
{
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    for (int day : {1, 9, 10, 31})
        month.saveDayFromLines(day, {u"09:00:00\tx"_s});
    QVERIFY(month.purgeBefore(10));
    ScheduleMonth again;
    QVERIFY(again.F_Load(path()));
    QVERIFY(!again.hasEntries(1));
    QVERIFY(!again.hasEntries(9));
    QVERIFY(again.hasEntries(10));
    QVERIFY(again.hasEntries(31));
}

void tst_ScheduleMonth::firstFreeSlot()
{
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    QCOMPARE(month.firstFreeSlot(4), 1);
    month.setSlot(4, 1, u"09:00:00"_s, u"a"_s);
    month.setSlot(4, 3, u"09:00:00"_s, u"c"_s);
    QCOMPARE(month.firstFreeSlot(4), 2);
}

QTEST_GUILESS_MAIN(tst_ScheduleMonth)
#include "tst_ScheduleMonth.moc"
