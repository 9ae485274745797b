/*
 * Checks clsDTPicker, which puts a QDateTimeEdit inside a host widget given by setPictureBox.
 * Setting the host resizes it and removes its frame right away. Create then builds the edit
 * (reached through hwnd) to fill the host, and style, value, range, size and calendar colours are
 * set through the picker. Every test sets the host before Create. The last two tests need a shown
 * window or calendar so that clicks and pixels can be measured.
 */
#include "common/clsDTPicker.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLineEdit>
#include <QTableView>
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
    void typedDigitsSetTheClickedSection_data();
    void typedDigitsSetTheClickedSection();
    void trailingDaysUseTheirColour();
};

void tst_clsDTPicker::hostIsOneTextLine()
{
    QFrame host;
    host.setFont(QFont(u"ＭＳ ゴシック"_s, 9));
    host.resize(200, 100);
    clsDTPicker picker;
    picker.setPictureBox(&host);
    // The host shrinks from 100 px to one text line: the font's line height plus 8 px.
    QCOMPARE(host.height(), QFontMetrics(host.font()).height() + 8);
    QCOMPARE(host.frameShape(), QFrame::NoFrame);
    QCOMPARE(picker.PictureBox(), &host);
}

void tst_clsDTPicker::createTwiceLeavesOnePicker()
{
    QWidget host;
    clsDTPicker picker;
    picker.setPictureBox(&host);
    // There is no edit before Create.
    QVERIFY(!picker.hwnd());
    picker.Create();
    picker.Create();
    // A second Create must not add a second edit to the host.
    QCOMPARE(host.findChildren<QDateTimeEdit*>(Qt::FindDirectChildrenOnly).size(), 1);
    QCOMPARE(picker.hwnd()->geometry(), QRect(0, 0, host.width(), host.height()));
}

void tst_clsDTPicker::styles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("popup");
    QTest::addColumn<bool>("time");
    // Styles 0 and 1 show dates with a popup calendar, 2 and 3 show dates without one, and 4 shows
    // a time with seconds and no day.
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
    // The 700 ms are dropped: Value() keeps whole seconds.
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
    // setMin leaves the default maximum, which lies later than the end of 2030.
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
    // 1500 twips give 100 px here, 15 twips to a pixel. Width() and Left() read back the twips
    // that were set.
    QCOMPARE(host.width(), 100);
    QCOMPARE(picker.Width(), 1500);
    QCOMPARE(picker.Left(), 300);
    QCOMPARE(picker.hwnd()->width(), 100);
}

void tst_clsDTPicker::typedDigitsSetTheClickedSection_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QTime>("expected");
    // A click between the two digits of a section, then the new value typed.
    const QTime start(8, 5, 9);
    // In "08:05:09", positions 1, 4 and 7 lie between the two digits of the hour, minute and
    // second.
    QTest::newRow("hour") << start << 1 << u"10"_s << QTime(10, 5, 9);
    QTest::newRow("minute") << start << 4 << u"45"_s << QTime(8, 45, 9);
    QTest::newRow("second") << start << 7 << u"30"_s << QTime(8, 5, 30);
    QTest::newRow("one digit") << start << 1 << u"7"_s << QTime(7, 5, 9);
    // With minute and second both 5, the section must come from where the click lands, not from
    // matching the value.
    QTest::newRow("second equal to the minute") << QTime(8, 5, 5) << 7 << u"30"_s << QTime(8, 5, 30);
}

void tst_clsDTPicker::typedDigitsSetTheClickedSection()
{
    QFETCH(QTime, start);
    QFETCH(int, position);
    QFETCH(QString, keys);
    QFETCH(QTime, expected);
    QWidget window;
    // The host is a child so it is shown with the window; its fixed width fixes the edit's text
    // layout.
    auto* host = new QWidget(&window);
    host->setFixedWidth(110);
    clsDTPicker picker;
    picker.setPictureBox(host);
    picker.setStyle(4);
    picker.Create();
    picker.setValue(QDateTime(QDate(2000, 1, 1), start));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* edit = picker.hwnd()->findChild<QLineEdit*>();
    QVERIFY(edit);
    // The click's x is the edit's left content edge, plus a 2 px margin, plus the width of the
    // text before the position; y is the middle of the edit.
    const int x = edit->contentsRect().left() + 2 + edit->fontMetrics().horizontalAdvance(edit->text().left(position));
    const QPoint at(x, edit->height() / 2);
    QTest::mouseClick(edit, Qt::LeftButton, {}, at);
    // Each section takes three characters (two digits and a colon), so dividing by 3 compares
    // sections rather than exact positions.
    QCOMPARE(edit->cursorPosition() / 3, position / 3);
    // The typed digits must replace the clicked section only.
    QTest::keyClicks(picker.hwnd(), keys);
    QCOMPARE(picker.Value().time(), expected);
}

void tst_clsDTPicker::trailingDaysUseTheirColour()
{
    QWidget host;
    clsDTPicker picker;
    picker.setPictureBox(&host);
    picker.setStyle(0);
    picker.Create();
    picker.setCalendarForeColor(QColor(0, 0, 0));
    // Current-month days are drawn black and days of the next month green, so green pixels can
    // only come from trailing days.
    picker.setCalendarTrailingColor(QColor(0, 170, 0));
    // March 2026 starts on a Sunday and ends on a Tuesday: the grid shows days of April.
    picker.setValue(QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
    QCalendarWidget* calendar = picker.hwnd()->calendarWidget();
    calendar->resize(320, 220);
    calendar->show();
    // The day table only: the navigation bar has green arrows of its own.
    auto* days = calendar->findChild<QTableView*>();
    QVERIFY(days);
    const QImage shot = days->grab().toImage();
    int green = 0;
    // Counts clearly green pixels (green above 120, red and blue below 80). The trailing colour
    // (0, 170, 0) passes and black does not.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            green += c.green() > 120 && c.red() < 80 && c.blue() < 80 ? 1 : 0;
        }
    // More than 20 such pixels are required; on failure the count is printed.
    QVERIFY2(green > 20, qPrintable(QString::number(green)));
}

QTEST_MAIN(tst_clsDTPicker)
#include "tst_clsDTPicker.moc"
