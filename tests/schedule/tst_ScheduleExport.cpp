/*
 * Checks ScheduleExport's output of one month's entries as CSV text, list lines and HTML, plus its
 * helper that adds a file extension. Before every test, init creates a fresh temporary folder,
 * loads the February 2015 month file there (starting empty) and adds three entries. Two of them
 * fall on the 11th and are added in reverse time order, and the texts carry quotes, angle brackets
 * and a comma, so each format's ordering and escaping shows. The HTML test compares the output
 * with a stored file, and the week test counts the date rows in the output.
 */
#include "schedule/ScheduleExport.h"
#include "schedule/ScheduleMonth.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class tst_ScheduleExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void csvField_data();
    void csvField();
    void csv();
    void listRows();
    void html_data();
    void html();
    void htmlStopsAfterTheLastWeek_data();
    void htmlStopsAfterTheLastWeek();
    void extension_data();
    void extension();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    ScheduleMonth m_month;
};

void tst_ScheduleExport::init()
{
    // Qt runs init before every test slot, so each test gets its own folder and month; replacing
    // the unique_ptr removes the previous folder.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_month.F_Load(m_dir->filePath(u"S201502.dat"_s)));
    // The 10:00 entry is added before the 09:00 one, so the exports must sort a day's entries by
    // time rather than keep insertion order.
    QVERIFY(m_month.addEntry(11, u"10:00:00\t式典 <本会場>"_s));
    QVERIFY(m_month.addEntry(11, u"09:00:00\t\"朝\" の会"_s));
    QVERIFY(m_month.addEntry(28, u"23:59:00\t月末,締め"_s));
}

void tst_ScheduleExport::csvField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << u"会議"_s << u"\"会議\""_s;
    QTest::newRow("comma") << u"a,b"_s << u"\"a,b\""_s;
    // Each inner quote is doubled and the whole field is wrapped in quotes: say "hi" becomes "say
    // ""hi""".
    QTest::newRow("quotes doubled") << u"say \"hi\""_s << u"\"say \"\"hi\"\"\""_s;
    // A null string still gives a field: an empty pair of quotes.
    QTest::newRow("empty") << QString() << u"\"\""_s;
}

void tst_ScheduleExport::csvField()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(ScheduleExport::F_CsvField(text), field);
}

void tst_ScheduleExport::csv()
{
    // Expected output: a header row, then one row per entry with every field quoted and lines
    // ending in CRLF. Dates are yyyy/MM/dd, the weekday is in parentheses, and entries are in time
    // order within a day. The comma in the last text stays inside its quoted field.
    const QString expected = u"\"日付\",\"曜日\",\"時間\",\"予定\"\r\n"
                             "\"2015/02/11\",\"(水)\",\"09:00:00\",\"\"\"朝\"\" の会\"\r\n"
                             "\"2015/02/11\",\"(水)\",\"10:00:00\",\"式典 <本会場>\"\r\n"
                             "\"2015/02/28\",\"(土)\",\"23:59:00\",\"月末,締め\"\r\n"_s;
    QCOMPARE(ScheduleExport::F_CsvText(2015, 2, m_month), expected);
}

void tst_ScheduleExport::listRows()
{
    // Same order as the CSV, but unquoted and space-separated; quotes, brackets and the comma
    // appear as typed.
    QCOMPARE(ScheduleExport::F_ListRows(2015, 2, m_month),
             (QStringList{u"2015/02/11(水) 09:00:00 \"朝\" の会"_s, u"2015/02/11(水) 10:00:00 式典 <本会場>"_s,
                          u"2015/02/28(土) 23:59:00 月末,締め"_s}));
}

void tst_ScheduleExport::html_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("fixture");
    QTest::newRow("February 2015, ends on a Saturday") << 2015 << 2 << u"data/cal_201502.htm"_s;
}

void tst_ScheduleExport::html()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QString, fixture);
    // QFINDTESTDATA looks for the fixture near the test source or binary. If it cannot be opened,
    // the failure message names it.
    QFile file(QFINDTESTDATA(fixture));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(fixture));
    const QString actual = ScheduleExport::F_HtmlText(year, month, m_month);
    // The fixture is decoded as UTF-8, and the whole generated text must match it exactly.
    QCOMPARE(actual, QString::fromUtf8(file.readAll()));
}

void tst_ScheduleExport::htmlStopsAfterTheLastWeek_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("weeks");
    // Expected counts follow from the layout data. February 2015 (first cell 0, 28 days) fills
    // four rows and expects 5. August 2024 (4 + 31 = 35 cells) fills five rows and expects 6, so a
    // month ending on a Saturday gets one empty week after it. June 2024 (6 + 30 = 36) and
    // February 2024 (4 + 29 = 33) end mid-week and expect their six and five rows.
    QTest::newRow("four weeks and an empty one") << 2015 << 2 << 5;
    QTest::newRow("ends on a Saturday in six rows") << 2024 << 8 << 6;
    QTest::newRow("ends mid-week") << 2024 << 6 << 6;
    QTest::newRow("five weeks") << 2024 << 2 << 5;
}

void tst_ScheduleExport::htmlStopsAfterTheLastWeek()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, weeks);
    const QString html = ScheduleExport::F_HtmlText(year, month, m_month);
    // Each week has a date row "<tr>" of its own; the header rows start "<tr><td".
    QCOMPARE(int(html.count(u"\r\n<tr>\r\n"_s)), weeks);
}

void tst_ScheduleExport::extension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("result");
    QTest::newRow("no dot") << u"/tmp/cal"_s << u"/tmp/cal.htm"_s;
    // The expected results show that a dot anywhere in the path, including a folder name, leaves
    // the path as given.
    QTest::newRow("dot in the folder") << u"/tmp/my.dir/cal"_s << u"/tmp/my.dir/cal"_s;
    QTest::newRow("own extension") << u"/tmp/cal.html"_s << u"/tmp/cal.html"_s;
}

void tst_ScheduleExport::extension()
{
    QFETCH(QString, path);
    QFETCH(QString, result);
    // The extension is passed without its dot; the result shows the dot being added.
    QCOMPARE(ScheduleExport::F_WithExtension(path, u"htm"_s), result);
}

QTEST_GUILESS_MAIN(tst_ScheduleExport)
#include "tst_ScheduleExport.moc"
