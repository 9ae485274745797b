/*
 * Tests the text-conversion and insertion actions that a TextEditActions object applies to
 * whichever QPlainTextEdit it is given. Each test builds a fresh window, text area and actions
 * object, sets the text and selection, and queues answers in a scripted prompt. It then calls
 * S_Convert with a rule number or S_Insert with an Insertion kind, and checks the resulting text,
 * the selection, the signals and the prompts that were recorded. A manual clock fixes the inserted
 * date, and a modal dialog is driven from a zero-delay timer.
 */
#include "tests/support/RecordingShell.h"
#include "platform/Platform.h"
#include "common/modMain.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/text/TextEditActions.h"
#include "tools/text/frmTextIns.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

// QTest::addColumn and QFETCH need these types registered as metatypes before they can be stored
// in data rows.
Q_DECLARE_METATYPE(TextEditActions::Insertion)
Q_DECLARE_METATYPE(MsgAnswer)

namespace {
// Shared tail of the size warning; the tests prefix it with one word for conversions and another
// for insertions.
const QString sizeQuestionTail = u"ファイルサイズが最大値64KBを越えるかもしれません。\r\nそれでもよいですか？\r\n"
                                 u"(オバーした部分の文字列が消去されます)"_s;
}

class tst_TextEditActions : public QObject {
    Q_OBJECT
private:
    // Hands out queued input and message answers in order and records every prompt shown, so tests
    // can assert on kinds, texts, titles and leftover answers.
    ScriptedPrompt m_prompt;
    // Frozen clock, so the date-and-time insertion has one exact expected string.
    ManualClock m_clock{QDateTime(QDate(2004, 3, 9), QTime(9, 5, 1))};
    RecordingShell m_shell;
    // Declared after the three fakes whose addresses it takes, so they are already constructed
    // when it is built.
    modMain m_main{Platform{&m_prompt, &m_shell, &m_clock}, QString()};
    // Parent of the text area and the actions object, so resetting it in cleanup deletes both.
    std::unique_ptr<QWidget> m_window;
    QPlainTextEdit* m_area = nullptr;
    TextEditActions* m_actions = nullptr;

    // Anchors the cursor at start and moves it to start + length; a zero length leaves only a
    // caret at start.
    void setText(const QString& text, int start = 0, int length = 0)
    {
        m_area->setPlainText(text);
        QTextCursor cursor = m_area->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        m_area->setTextCursor(cursor);
    }
    // selectedText marks line breaks with U+2029, so they are mapped to '\n' for comparison with
    // the expected strings.
    QString selection() const { return m_area->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'); }

private Q_SLOTS:
    // QtTest runs this before every test function and data row, so each case starts with an empty
    // prompt queue and a fresh area with an empty undo stack.
    void init()
    {
        m_prompt.clear();
        m_window = std::make_unique<QWidget>();
        m_area = new QPlainTextEdit(m_window.get());
        m_actions = new TextEditActions(m_prompt, m_clock, m_main, m_window.get());
        m_actions->setTextArea(m_area);
    }
    void cleanup() { m_window.reset(); }

    void convertsTheSelection_data()
    {
        QTest::addColumn<int>("no");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("selected");
        // Row 1: "def" at offset 4 becomes full width and stays selected from offset 4.
        QTest::newRow("1 on part of a line") << 1 << u"abc def"_s << 4 << 3 << QString() << u"abc ｄｅｆ"_s << u"ｄｅｆ"_s;
        // The two half-width kana produced for each full-width voiced kana make the result longer,
        // and the selection grows to cover all four characters.
        QTest::newRow("2 grows the selection") << 2 << u"xガパx"_s << 1 << 2 << QString() << u"xｶﾞﾊﾟx"_s << u"ｶﾞﾊﾟ"_s;
        QTest::newRow("8 shrinks it") << 8 << u"ｶﾞｷﾞ!"_s << 0 << 4 << QString() << u"ガギ!"_s << u"ガギ"_s;
        // Offsets 2 to 7 cover "a\nb\nc", so the answered prefix lands on exactly those three
        // lines and x and y are untouched.
        QTest::newRow("15 in front of three lines")
            << 15 << u"x\na\nb\nc\ny"_s << 2 << 5 << u"＞＞"_s << u"x\n＞＞a\n＞＞b\n＞＞c\ny"_s << u"＞＞a\n＞＞b\n＞＞c"_s;
        // Selecting "a\nb\n" (length 4) touches only two lines; "c" after the final break gets no
        // suffix.
        QTest::newRow("16 stops before the line after a final break")
            << 16 << u"a\nb\nc"_s << 0 << 4 << u";"_s << u"a;\nb;\nc"_s << u"a;\nb;\n"_s;
        // Three characters are removed from the left of each line; "ab" has only two, so that line
        // ends up empty instead of failing.
        QTest::newRow("17 with 3") << 17 << u"abcdef\nab"_s << 0 << 9 << u"3"_s << u"def\n"_s << u"def\n"_s;
        // A full-width digit is accepted as the count, and two characters are cut from the right.
        QTest::newRow("18 with full-width 2") << 18 << u"abcd"_s << 0 << 4 << u"２"_s << u"ab"_s << u"ab"_s;
    }
    void convertsTheSelection()
    {
        QFETCH(int, no);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        QFETCH(QString, selected);
        setText(text, start, length);
        if (!answer.isNull())
            m_prompt.answerInput(answer);
        m_actions->S_Convert(no);
        QCOMPARE(m_area->toPlainText(), expected);
        QCOMPARE(m_area->textCursor().selectionStart(), start);
        QCOMPARE(selection(), selected);
        // Every queued answer must have been consumed, which proves the rule asked for input
        // exactly when an answer was supplied.
        QCOMPARE(m_prompt.pendingAnswers(), 0);
    }

    void withoutSelectionNothingHappens_data()
    {
        QTest::addColumn<int>("no");
        // Covers every rule number, from 1 through 18.
        for (int no = 1; no <= 18; ++no)
            QTest::addRow("rule %d", no) << no;
    }
    void withoutSelectionNothingHappens()
    {
        QFETCH(int, no);
        // A 70000-character text with only a caret: besides leaving the text alone, no rule may
        // even show the size warning or an input box.
        setText(QString(70000, u'a'), 5);
        QSignalSpy changes(m_area, &QPlainTextEdit::textChanged);
        m_actions->S_Convert(no);
        QCOMPARE(changes.count(), 0);
        QVERIFY(m_prompt.records().isEmpty());
    }

    void emptyOrCancelledInputLeavesTheText_data()
    {
        QTest::addColumn<int>("no");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("title");
        const QString textLabel = u"指定文字列を入力してください。\r\n(空のままだと中止します)"_s;
        const QString countLabel = u"削除する文字数を入力してください。\r\n(空・数字以外だと中止します)"_s;
        QTest::newRow("15 cancelled") << 15 << true << QString() << textLabel << u"指定文字列"_s;
        QTest::newRow("16 empty") << 16 << false << QString() << textLabel << u"指定文字列"_s;
        QTest::newRow("17 cancelled") << 17 << true << QString() << countLabel << u"指定数"_s;
        QTest::newRow("17 not a number") << 17 << false << u"abc"_s << countLabel << u"指定数"_s;
        // Zero and negative counts abort just like non-numeric input, after exactly one input box.
        QTest::newRow("18 zero") << 18 << false << u"0"_s << countLabel << u"指定数"_s;
        QTest::newRow("18 negative") << 18 << false << u"-2"_s << countLabel << u"指定数"_s;
    }
    void emptyOrCancelledInputLeavesTheText()
    {
        QFETCH(int, no);
        QFETCH(bool, cancel);
        QFETCH(QString, answer);
        QFETCH(QString, label);
        QFETCH(QString, title);
        setText(u"abc\ndef"_s, 0, 7);
        // A null optional stands for the user cancelling the input box; an empty or invalid string
        // for confirming it.
        m_prompt.answerInput(cancel ? std::nullopt : std::optional<QString>(answer));
        QSignalSpy changes(m_area, &QPlainTextEdit::textChanged);
        m_actions->S_Convert(no);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(m_area->toPlainText(), u"abc\ndef"_s);
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().kind, ScriptedPrompt::Kind::Input);
        QCOMPARE(m_prompt.last().text, label);
        QCOMPARE(m_prompt.last().title, title);
    }

    void aConversionIsOneChangeAndOneUndoStep()
    {
        setText(u"one\ntwo\nthree"_s, 0, 13);
        QSignalSpy changes(m_area, &QPlainTextEdit::textChanged);
        QSignalSpy edited(m_actions, &TextEditActions::edited);
        m_actions->S_Convert(5);
        // Rule 5 uppercases the three-line selection.
        QCOMPARE(m_area->toPlainText(), u"ONE\nTWO\nTHREE"_s);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(edited.count(), 1);
        // The edited signal carries the text as it was before the conversion.
        QCOMPARE(edited.first().first().toString(), u"one\ntwo\nthree"_s);
        m_area->undo();
        QCOMPARE(m_area->toPlainText(), u"one\ntwo\nthree"_s);
        // setPlainText cleared the undo history, so a single undo back to the start means the
        // conversion was recorded as one step.
        QVERIFY(!m_area->document()->isUndoAvailable());
    }

    // Uppercasing "ABC" changes nothing, so there must be no textChanged signal and no undo step.
    void aConversionThatChangesNothingLeavesTheText()
    {
        setText(u"ABC"_s, 0, 3);
        QSignalSpy changes(m_area, &QPlainTextEdit::textChanged);
        m_actions->S_Convert(5);
        QCOMPARE(changes.count(), 0);
        QVERIFY(!m_area->document()->isUndoAvailable());
    }

    void keepsNoBreakSpaces()
    {
        setText(u"a\u00A0b"_s, 0, 3);
        m_actions->S_Convert(5);
        // toRawText is used because toPlainText turns U+00A0 into an ordinary space, which would
        // hide whether the conversion kept it.
        QCOMPARE(m_area->document()->toRawText(), u"A\u00A0B"_s);
    }

    void sizeQuestion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("no");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("changes");
        // 65536 characters is already at the limit; the 40000-character row is under it, but the
        // full-width result of rule 1 passes it.
        const QString big = QString(65536, u'a');
        const QString bigger = QString(40000, u'a');
        QTest::newRow("at 64 KB, No") << big << 5 << MsgAnswer::No << false;
        QTest::newRow("at 64 KB, Yes") << big << 5 << MsgAnswer::Yes << true;
        QTest::newRow("under 64 KB, result past it, No") << bigger << 1 << MsgAnswer::No << false;
        QTest::newRow("under 64 KB, result past it, Yes") << bigger << 1 << MsgAnswer::Yes << true;
    }
    void sizeQuestion()
    {
        QFETCH(QString, text);
        QFETCH(int, no);
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, changes);
        // Selects the whole text.
        setText(text, 0, int(text.size()));
        m_prompt.answerMessage(answer);
        m_actions->S_Convert(no);
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, u"変換後の"_s + sizeQuestionTail);
        QCOMPARE(m_prompt.last().buttons, MsgButtons::YesNo);
        // Answering No must leave the text unchanged; Yes must let the conversion through.
        QCOMPARE(m_area->toPlainText() != text, changes);
    }

    void sizeQuestionComesBeforeTheInputBox()
    {
        // Only ten characters are selected, but the whole document is at the limit, so the warning
        // still appears.
        setText(QString(65536, u'a'), 0, 10);
        m_prompt.answerMessage(MsgAnswer::No);
        m_actions->S_Convert(15);
        // After No, rule 15 must not go on to open its input box.
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().kind, ScriptedPrompt::Kind::Message);
    }

    void insertions_data()
    {
        QTest::addColumn<TextEditActions::Insertion>("insertion");
        QTest::addColumn<QString>("inserted");
        // The hour is zero-padded to two digits.
        QTest::newRow("date and time, hour padded")
            << TextEditActions::Insertion::DateTime << u"2004/03/09 09:05:01"_s;
        QTest::newRow("tab") << TextEditActions::Insertion::Tab << u"\t"_s;
        QTest::newRow("thin table") << TextEditActions::Insertion::ThinTable
                                    << u"┌───┬───┬───┐\n│　　　│　　　│　　　│\n│　　　│　　　│　　　│\n"
                                       u"├───┼───┼───┤\n│　　　│　　　│　　　│\n│　　　│　　　│　　　│\n"
                                       u"├───┼───┼───┤\n│　　　│　　　│　　　│\n│　　　│　　　│　　　│\n"
                                       u"└───┴───┴───┘\n"_s;
        QTest::newRow("heavy table") << TextEditActions::Insertion::HeavyTable
                                     << u"┏━━━┳━━━┳━━━┓\n┃　　　┃　　　┃　　　┃\n┃　　　┃　　　┃　　　┃\n"
                                        u"┣━━━╋━━━╋━━━┫\n┃　　　┃　　　┃　　　┃\n┃　　　┃　　　┃　　　┃\n"
                                        u"┣━━━╋━━━╋━━━┫\n┃　　　┃　　　┃　　　┃\n┃　　　┃　　　┃　　　┃\n"
                                        u"┗━━━┻━━━┻━━━┛\n"_s;
    }
    void insertions()
    {
        QFETCH(TextEditActions::Insertion, insertion);
        QFETCH(QString, inserted);
        // At the caret, then in place of a selection.
        setText(u"ab"_s, 1);
        m_actions->S_Insert(insertion);
        QCOMPARE(m_area->toPlainText(), u"a"_s + inserted + u"b"_s);
        // The caret ends just after the inserted text, with no selection.
        QCOMPARE(m_area->textCursor().position(), 1 + inserted.size());
        QVERIFY(!m_area->textCursor().hasSelection());
        setText(u"xyz"_s, 1, 1);
        m_actions->S_Insert(insertion);
        QCOMPARE(m_area->toPlainText(), u"x"_s + inserted + u"z"_s);
        QVERIFY(m_prompt.records().isEmpty());
    }

    void insertionsAskTheSizeQuestionFirst_data()
    {
        QTest::addColumn<TextEditActions::Insertion>("insertion");
        QTest::newRow("date") << TextEditActions::Insertion::DateTime;
        QTest::newRow("tab") << TextEditActions::Insertion::Tab;
        QTest::newRow("emoticon") << TextEditActions::Insertion::Emoticon;
        QTest::newRow("table") << TextEditActions::Insertion::ThinTable;
    }
    void insertionsAskTheSizeQuestionFirst()
    {
        QFETCH(TextEditActions::Insertion, insertion);
        // The caret is at offset 3 in a text already at the limit; answering No must block every
        // kind of insertion, including the emoticon dialog.
        const QString big(65536, u'a');
        setText(big, 3);
        m_prompt.answerMessage(MsgAnswer::No);
        m_actions->S_Insert(insertion);
        QCOMPARE(m_area->toPlainText(), big);
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, u"挿入後の"_s + sizeQuestionTail);
    }

    void editorsOwnSizeCheckIsUsed()
    {
        QStringList asked;
        // An installed check gets the leading word of the warning and may veto by returning false;
        // it is called here even for a three-character text.
        m_actions->setSizeCheck([&asked](const QString& words) {
            asked << words;
            return false;
        });
        setText(u"abc"_s, 0, 3);
        m_actions->S_Convert(1);
        m_actions->S_Insert(TextEditActions::Insertion::Tab);
        QCOMPARE(asked, (QStringList{u"変換後の"_s, u"挿入後の"_s}));
        QCOMPARE(m_area->toPlainText(), u"abc"_s);
    }

    void readOnlyAreaStaysAsItIs()
    {
        setText(u"abc"_s, 0, 3);
        // A read-only area is neither edited nor prompted about, by either entry point.
        m_area->setReadOnly(true);
        m_actions->S_Convert(5);
        m_actions->S_Insert(TextEditActions::Insertion::Tab);
        QCOMPARE(m_area->toPlainText(), u"abc"_s);
        QVERIFY(m_prompt.records().isEmpty());
    }

    void followsTheActiveTextArea()
    {
        auto* wrapped = new QPlainTextEdit(m_window.get());
        wrapped->setPlainText(u"abc"_s);
        wrapped->selectAll();
        setText(u"abc"_s, 0, 3);
        // Switching the target means later actions use the new area and leave the old one as it
        // is.
        m_actions->setTextArea(wrapped);
        m_actions->S_Convert(5);
        QCOMPARE(wrapped->toPlainText(), u"ABC"_s);
        QCOMPARE(m_area->toPlainText(), u"abc"_s);
    }

    void menus()
    {
        QMenu edit;
        QMenu* convert = m_actions->addConvertMenu(&edit);
        QMenu* insert = m_actions->addInsertMenu(&edit);
        QCOMPARE(convert->title(), u"一括変換"_s);
        QCOMPARE(insert->title(), u"挿入"_s);
        // The convert submenu has one item per rule, 18 in all.
        QCOMPARE(convert->actions().size(), 18);
        QCOMPARE(convert->actions().at(0)->text(), u"半角→全角(&A)"_s);
        QCOMPARE(convert->actions().at(17)->text(), u"行ごとに指定数、右の文字列削除(&R)"_s);
        const QStringList insertCaptions{u"日時と時刻(&D)"_s, u"タブ文字の挿入"_s, u"顔文字の挿入(&K)"_s,
                                         u"罫線テーブル(細)"_s, u"罫線テーブル(太)"_s};
        QCOMPARE(insert->actions().size(), insertCaptions.size());
        for (int i = 0; i < insertCaptions.size(); ++i)
            QCOMPARE(insert->actions().at(i)->text(), insertCaptions.at(i));

        // The item at position 8 is rule 9.
        setText(u"aB1"_s, 0, 3);
        // Action object names use zero-based indexes and are found through the parent edit menu,
        // so index 8 triggers rule 9, which converts only the "a" here.
        edit.findChild<QAction*>(u"mnuConvert(8)"_s)->trigger();
        QCOMPARE(m_area->toPlainText(), u"ａB1"_s);
        setText(u"x"_s, 1);
        // Index 1 of the insert menu is the tab item.
        edit.findChild<QAction*>(u"mnuInsert(1)"_s)->trigger();
        QCOMPARE(m_area->toPlainText(), u"x\t"_s);
    }

    void emoticonItemInsertsThroughTheDialog()
    {
        setText(u"ab"_s, 1);
        QSignalSpy edited(m_actions, &TextEditActions::edited);
        bool seen = false;
        // A zero-delay timer fires once the modal dialog's event loop is running; without it
        // S_Insert would block in the dialog forever.
        QTimer::singleShot(0, this, [&seen] {
            auto* dialog = qobject_cast<frmTextIns*>(QApplication::activeModalWidget());
            // If no dialog is active, seen stays false and the test fails instead of clicking on a
            // null pointer.
            if (!dialog)
                return;
            seen = true;
            auto* insert = dialog->findChild<QPushButton*>(u"cmdInsert"_s);
            // Each click inserts one emoticon at the caret and emits edited, giving the two
            // emoticons and two signals checked below.
            insert->click();
            insert->click();
            dialog->findChild<QPushButton*>(u"cmdClose"_s)->click();
        });
        m_actions->S_Insert(TextEditActions::Insertion::Emoticon);
        QVERIFY(seen);
        QCOMPARE(m_area->toPlainText(), u"a(^-^)(^-^)b"_s);
        QCOMPARE(edited.count(), 2);
    }

    void emoticonThatCrossesTheLimitAsksOnce()
    {
        // 65530 characters plus three 5-character emoticons crosses the limit partway, yet the
        // warning may be shown only once for the whole dialog session.
        const QString text(65530, u'a');
        setText(text, 0);
        m_prompt.answerMessage(MsgAnswer::Yes);
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<frmTextIns*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            for (int i = 0; i < 3; ++i)
                dialog->S_Insert();
            dialog->reject();
        });
        m_actions->S_Insert(TextEditActions::Insertion::Emoticon);
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, u"挿入後の"_s + sizeQuestionTail);
        QCOMPARE(m_area->toPlainText(), u"(^-^)(^-^)(^-^)"_s + text);
    }
};

// Creates the QApplication that the widgets, the modal dialog and the timers need, then runs every
// test slot.
QTEST_MAIN(tst_TextEditActions)
#include "tst_TextEditActions.moc"
