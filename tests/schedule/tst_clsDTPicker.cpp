#include "common/clsDTPicker.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QFrame>
#include <QtTest>

using namespace Qt::StringLiterals;

class tst_clsDTPicker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hostIsOneTextLine();
    void createTwiceLeavesOnePicker();
    void styles_data();
    void styles();
    void valueRoundTrip();
    void range();
    void sizeInTwips();
};

void tst_clsDTPicker::hostIsOneTextLine()
{
    QFrame host;
    host.setFont(QFont(u"ＭＳ ゴシック"_s, 9));
    host.resize(200, 100);
    clsDTPicker picker;
    picker.setPictureBox(&host);
    QCOMPARE(host.height(), QFontMetrics(host.font()).height() + 8);
    QCOMPARE(host.frameShape(), QFrame::NoFrame);
    QCOMPARE(picker.PictureBox(), &host);
}

void tst_clsDTPicker::createTwiceLeavesOnePicker()
{
    QWidget host;
    clsDTPicker picker;
    picker.setPictureBox(&host);
    QVERIFY(!picker.hwnd());
    picker.Create();
    picker.Create();
    QCOMPARE(host.findChildren<QDateTimeEdit*>(Qt::FindDirectChildrenOnly).size(), 1);
    QCOMPARE(picker.hwnd()->geometry(), QRect(0, 0, host.width(), host.height()));
}

void tst_clsDTPicker::styles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("popup");
    QTest::addColumn<bool>("time");
    QTest::newRow("long date, calendar") << 0 << true << false;
    QTest::newRow("short date, calendar") << 1 << true << false;
    QTest::newRow("long date, spin") << 2 << false << false;
    QTest::newRow("short date, spin") << 3 << false << false;
    QTest::newRow("time") << 4 << false << true;
}

void tst_clsDTPicker::styles()
{
    QFETCH(int, style);
    QFETCH(bool, popup);
    QFETCH(bool, time);
    QWidget host;
    clsDTPicker picker;
    picker.setPictureBox(&host);
    picker.setStyle(style);
    picker.Create();
    QCOMPARE(picker.hwnd()->calendarPopup(), popup);
    QCOMPARE(bool(picker.hwnd()->displayedSections() & QDateTimeEdit::SecondSection), time);
    QCOMPARE(bool(picker.hwnd()->displayedSections() & QDateTimeEdit::DaySection), !time);
}

void tst_clsDTPicker::valueRoundTrip()
{
    QWidget host;
    clsDTPicker picker;
    picker.setPictureBox(&host);
    picker.Create();
    picker.setValue(QDateTime(QDate(2010, 3, 14), QTime(8, 5, 9, 700)));
    QCOMPARE(picker.Value(), QDateTime(QDate(2010, 3, 14), QTime(8, 5, 9)));
}

void tst_clsDTPicker::range()
{
    QWidget host;
    clsDTPicker picker;
    picker.setPictureBox(&host);
    picker.Create();
    const QDateTime low(QDate(2000, 1, 1), QTime(0, 0));
    const QDateTime high(QDate(2030, 12, 31), QTime(0, 0));
    picker.setMin(low);
    QCOMPARE(picker.Min(), low);
    QVERIFY(picker.Max() > high);
    picker.setMax(high);
    QCOMPARE(picker.Min(), low);
    QCOMPARE(picker.Max(), high);
}

void tst_clsDTPicker::sizeInTwips()
{
    QWidget host;
    clsDTPicker picker;
    picker.setPictureBox(&host);
    picker.Create();
    picker.setWidth(1500);
    picker.setLeft(300);
    QCOMPARE(host.width(), 100);
    QCOMPARE(picker.Width(), 1500);
    QCOMPARE(picker.Left(), 300);
    QCOMPARE(picker.hwnd()->width(), 100);
}

QTEST_MAIN(tst_clsDTPicker)
#include "tst_clsDTPicker.moc"
