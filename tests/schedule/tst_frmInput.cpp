/*
 * Drives the frmInput dialog through its widgets by object name. S_Prepare fills it from a
 * "time\ttext" line and a yyyy/MM/dd date, button clicks run its checks, and result(), loop() and
 * loopEnd() give what it decided. Messages it shows reach the ScriptedPrompt passed in, whose
 * records the tests compare. setCommit lets a test decide whether storing the entry succeeds.
 */
#include "tests/support/ScriptedPrompt.h"
#include "schedule/frmInput.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

class tst_frmInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opening();
    void loopBoxColours();
    void dateLinesReadAsOneText();
    void ok_data();
    void ok();
    void cancelKeepsTheLine();
    void failedStoreKeepsTheDialogOpen();
};

namespace {

// Searches all descendants for a widget of that type and object name and returns null when there
// is none.
template <typename T> T* child(QWidget& dialog, const QString& name)
{
    return dialog.findChild<T*>(name);
}

} // namespace

void tst_frmInput::opening()
{
    ScriptedPrompt prompt;
    frmInput dialog(prompt);
    dialog.S_Prepare(u"08:05:09\t会議"_s, u"2024/02/10"_s);
    // The date is shown in the title in 年月日 form.
    QCOMPARE(dialog.windowTitle(), u"予定入力画面【2024年02月10日】"_s);
    QCOMPARE(child<QLineEdit>(dialog, u"txtSchedule"_s)->text(), u"会議"_s);
    QCOMPARE(child<QDateTimeEdit>(dialog, u"DTPicker"_s)->time(), QTime(8, 5, 9));
    // The repeat end box stays disabled until the repeat box is checked.
    QVERIFY(!child<QLineEdit>(dialog, u"txtLoopEnd"_s)->isEnabled());
    // The month label shows the month as two digits.
    QCOMPARE(child<QLabel>(dialog, u"lblMonth"_s)->text(), u"02"_s);
}

void tst_frmInput::loopBoxColours()
{
    ScriptedPrompt prompt;
    frmInput dialog(prompt);
    dialog.S_Prepare(u"00:00:00\t"_s, u"2024/02/10"_s);
    auto* end = child<QLineEdit>(dialog, u"txtLoopEnd"_s);
    // The end box is grey (100, 100, 100) while disabled and white when enabled, and it goes grey
    // again when unchecked.
    QCOMPARE(end->palette().color(QPalette::Base), QColor(100, 100, 100));
    child<QCheckBox>(dialog, u"chkLoop"_s)->setChecked(true);
    QVERIFY(end->isEnabled());
    QCOMPARE(end->palette().color(QPalette::Base), QColor(255, 255, 255));
    child<QCheckBox>(dialog, u"chkLoop"_s)->setChecked(false);
    QCOMPARE(end->palette().color(QPalette::Base), QColor(100, 100, 100));
}

void tst_frmInput::dateLinesReadAsOneText()
{
    ScriptedPrompt prompt;
    frmInput dialog(prompt);
    dialog.S_Prepare(u"09:30:00\t"_s, u"2026/12/13"_s);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The labels of each line, left to right, must touch: "2026年12月13日から". Only the end-day
    // box stands apart.
    auto* endDay = child<QLineEdit>(dialog, u"txtLoopEnd"_s);
    // Labels are grouped by their vertical centre, so each group is one visual line; exactly two
    // lines are expected.
    QMap<int, QList<QLabel*>> lines;
    for (QLabel* label : child<QWidget>(dialog, u"fraLoop"_s)->findChildren<QLabel*>())
        lines[label->geometry().center().y()].append(label);
    QCOMPARE(lines.size(), 2);
    for (QList<QLabel*>& line : lines) {
        std::sort(line.begin(), line.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        QString text;
        // The end line is the one whose first label spans the vertical centre of the end-day box.
        const bool endLine = line.first()->geometry().top() <= endDay->geometry().center().y()
                             && line.first()->geometry().bottom() >= endDay->geometry().center().y();
        for (qsizetype i = 0; i < line.size(); ++i) {
            text += line.at(i)->text();
            if (i == 0)
                continue;
            // The two labels on either side of the box must stay clear of it. All other neighbours
            // must touch: next x equals the previous right plus 1, since QRect's right is x +
            // width - 1.
            if (endLine && line.at(i - 1)->x() < endDay->x() && line.at(i)->x() > endDay->x())
                QVERIFY(line.at(i - 1)->geometry().right() < endDay->x()
                        && endDay->geometry().right() < line.at(i)->x());
            else
                QCOMPARE(line.at(i)->x(), line.at(i - 1)->geometry().right() + 1);
        }
        // The end line has no day number because the day is typed into the box.
        QVERIFY2(text == u"2026年12月13日から"_s || text == u"2026年12月日まで繰り返す"_s, qPrintable(text));
    }
}

void tst_frmInput::ok_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QString>("endDay");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("loopEnd");
    QTest::newRow("plain") << u"歯医者"_s << false << QString() << QString() << u"09:30:00\t歯医者"_s << 0;
    // Text that is blank, or only a pair of quotes, is rejected, matching the trimming and quote
    // stripping of the month file.
    QTest::newRow("blank") << u"   "_s << false << QString() << u"内容を正しく入力して下さい！"_s << QString() << 0;
    QTest::newRow("quotes only") << u"\"\""_s << false << QString() << u"内容を正しく入力して下さい！"_s << QString() << 0;
    // The character that cannot be stored is quoted in 「」 ahead of the fixed message.
    QTest::newRow("not storable") << u"a😀"_s << false << QString() << u"「😀」は保存できない文字です。"_s << QString() << 0;
    QTest::newRow("line break") << u"一行目\n二行目"_s << false << QString() << u"内容に改行は入れられません！"_s
                                << QString() << 0;
    // 511 half-width characters are accepted, and so are 255 full-width plus one half-width, while
    // 256 full-width are refused. This is consistent with full-width characters counting two
    // toward 511: 255 × 2 + 1 = 511, but 256 × 2 = 512.
    QTest::newRow("longest text the month file keeps") << QString(511, u'a') << false << QString() << QString()
                                                       << u"09:30:00\t"_s + QString(511, u'a') << 0;
    QTest::newRow("longest full-width text") << QString(255, u'あ') + u"a"_s << false << QString() << QString()
                                             << u"09:30:00\t"_s + QString(255, u'あ') + u"a"_s << 0;
    QTest::newRow("text the month file would cut") << QString(256, u'あ') << false << QString()
                                                   << u"内容が長すぎます！(半角511文字、全角255文字まで)"_s << QString() << 0;
    // The end day must lie from the prepared day, the 10th, to the last day of February 2024, the
    // 29th, both inclusive.
    QTest::newRow("repeat") << u"x"_s << true << u"29"_s << QString() << u"09:30:00\tx"_s << 29;
    QTest::newRow("repeat same day") << u"x"_s << true << u"10"_s << QString() << u"09:30:00\tx"_s << 10;
    QTest::newRow("before the day") << u"x"_s << true << u"9"_s << u"繰り返し終了日は10～29の間で入力して下さい！"_s << QString() << 0;
    QTest::newRow("past the month") << u"x"_s << true << u"30"_s << u"繰り返し終了日は10～29の間で入力して下さい！"_s << QString() << 0;
    QTest::newRow("not a number") << u"x"_s << true << u"a"_s << u"繰り返し終了日を正しく入力して下さい！"_s << QString() << 0;
    // "1." is not a whole number and is rejected like letters.
    QTest::newRow("decimal") << u"x"_s << true << u"1."_s << u"繰り返し終了日を正しく入力して下さい！"_s << QString() << 0;
}

void tst_frmInput::ok()
{
    QFETCH(QString, text);
    QFETCH(bool, loop);
    QFETCH(QString, endDay);
    QFETCH(QString, message);
    QFETCH(QString, result);
    QFETCH(int, loopEnd);
    ScriptedPrompt prompt;
    frmInput dialog(prompt);
    dialog.S_Prepare(u"09:30:00\t"_s, u"2024/02/10"_s);
    child<QLineEdit>(dialog, u"txtSchedule"_s)->setText(text);
    child<QCheckBox>(dialog, u"chkLoop"_s)->setChecked(loop);
    child<QLineEdit>(dialog, u"txtLoopEnd"_s)->setText(endDay);
    child<QPushButton>(dialog, u"cmdOK"_s)->click();
    // When the input is accepted no message is shown; otherwise the last one shown must match.
    QCOMPARE(prompt.records().isEmpty() ? QString() : prompt.last().text, message);
    // A rejected input leaves result() at the prepared line.
    QCOMPARE(dialog.result(), result.isEmpty() ? u"09:30:00\t"_s : result);
    // loop() is true only when repeating was checked and the input was accepted.
    QCOMPARE(dialog.loop(), loop && message.isEmpty());
    QCOMPARE(dialog.loopEnd(), loopEnd);
}

void tst_frmInput::cancelKeepsTheLine()
{
    ScriptedPrompt prompt;
    frmInput dialog(prompt);
    dialog.S_Prepare(u"09:30:00\t元"_s, u"2024/02/10"_s);
    child<QLineEdit>(dialog, u"txtSchedule"_s)->setText(u"新"_s);
    child<QPushButton>(dialog, u"cmdCancel"_s)->click();
    // Cancel gives back the prepared line, not the text typed afterwards.
    QCOMPARE(dialog.result(), u"09:30:00\t元"_s);
    QVERIFY(!dialog.loop());
}

void tst_frmInput::failedStoreKeepsTheDialogOpen()
{
    ScriptedPrompt prompt;
    frmInput dialog(prompt);
    QStringList stored;
    QString failure = u"予定を保存できませんでした。"_s;
    // The commit gets the line, the repeat flag and the end day. A non-empty returned string is a
    // failure, and the dialog shows it as a message.
    dialog.setCommit([&](const QString& line, bool loop, int loopEnd) {
        stored.append(line + u"|"_s + QString::number(loop) + u"|"_s + QString::number(loopEnd));
        return failure;
    });
    dialog.S_Prepare(u"09:30:00\t"_s, u"2024/02/10"_s);
    child<QLineEdit>(dialog, u"txtSchedule"_s)->setText(u"歯医者"_s);
    child<QCheckBox>(dialog, u"chkLoop"_s)->setChecked(true);
    child<QLineEdit>(dialog, u"txtLoopEnd"_s)->setText(u"12"_s);
    child<QPushButton>(dialog, u"cmdOK"_s)->click();
    QCOMPARE(stored, QStringList{u"09:30:00\t歯医者|1|12"_s});
    QCOMPARE(prompt.last().text, failure);
    // The qualified call reaches QDialog's int result, which frmInput::result hides; Rejected here
    // means the dialog was not accepted.
    QCOMPARE(dialog.QDialog::result(), int(QDialog::Rejected));
    QCOMPARE(child<QLineEdit>(dialog, u"txtSchedule"_s)->text(), u"歯医者"_s);
    QVERIFY(child<QCheckBox>(dialog, u"chkLoop"_s)->isChecked());
    QCOMPARE(child<QLineEdit>(dialog, u"txtLoopEnd"_s)->text(), u"12"_s);
    // result() changes only once a commit succeeds.
    QCOMPARE(dialog.result(), u"09:30:00\t"_s);

    // An empty string means success, so the second click commits again and accepts.
    failure.clear();
    child<QPushButton>(dialog, u"cmdOK"_s)->click();
    QCOMPARE(stored.size(), 2);
    QCOMPARE(dialog.QDialog::result(), int(QDialog::Accepted));
    QCOMPARE(dialog.result(), u"09:30:00\t歯医者"_s);
    QVERIFY(dialog.loop());
    QCOMPARE(dialog.loopEnd(), 12);
}

QTEST_MAIN(tst_frmInput)
#include "tst_frmInput.moc"
