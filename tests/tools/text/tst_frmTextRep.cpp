/*
 * Exercises the find-and-replace dialog against a plain text area, with the case switch kept in a
 * modMain built over a scripted prompt, a recording shell and a manual clock. The dialog reads
 * blnMatchCase from that shared modMain and writes it back from its check box, so init resets it
 * to false before each test. Helpers set the area's text and selection, fill the find and replace
 * boxes and click buttons by object name, and results are read back from the area's cursor and the
 * prompt's recorded messages. Tests cover search direction and case, one-at-a-time and global
 * replacement, the size question past 64 KB, line-break marks, loading and every way of closing.
 */
#include "common/modMain.h"
#include "platform/Platform.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/text/frmTextRep.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Needed so MsgAnswer can serve as a QTest data column in replaceAllPastTheLimitAsks.
Q_DECLARE_METATYPE(MsgAnswer)

class tst_frmTextRep : public QObject {
    Q_OBJECT
private:
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    ManualClock m_clock;
    // Built once per test object, unlike the widgets, so its state carries between tests unless
    // init resets it.
    modMain m_main{Platform{&m_prompt, &m_shell, &m_clock}, QString()};
    std::unique_ptr<QWidget> m_editor;
    QPlainTextEdit* m_area = nullptr;
    frmTextRep* m_dialog = nullptr;

    void setText(const QString& text, int start = 0, int length = 0)
    {
        m_area->setPlainText(text);
        QTextCursor cursor = m_area->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        m_area->setTextCursor(cursor);
    }
    void setBoxes(const QString& find, const QString& replace = {})
    {
        m_dialog->findChild<QPlainTextEdit*>(u"txtFind"_s)->setPlainText(find);
        m_dialog->findChild<QPlainTextEdit*>(u"txtReplace"_s)->setPlainText(replace);
    }
    int selStart() const { return m_area->textCursor().selectionStart(); }
    // Length of the current selection, 0 when the cursor has none.
    int selLength() const { return m_area->textCursor().selectionEnd() - m_area->textCursor().selectionStart(); }
    void press(const char* name) { m_dialog->findChild<QPushButton*>(QString::fromLatin1(name))->click(); }

private Q_SLOTS:
    void init()
    {
        m_prompt.clear();
        m_main.blnMatchCase = false;
        m_editor = std::make_unique<QWidget>();
        m_area = new QPlainTextEdit(m_editor.get());
        m_dialog = new frmTextRep(m_prompt, m_main, m_area, m_editor.get());
    }
    void cleanup() { m_editor.reset(); }

    void findNext_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("foundAt");   // -1: not found
        QTest::newRow("case off finds other case") << u"xx ABC"_s << 0 << 0 << u"abc"_s << false << 3;
        QTest::newRow("case on does not") << u"xx ABC"_s << 0 << 0 << u"abc"_s << true << -1;
        // The search begins at the end of the selection, start + length: selecting 0..2 in "ab ab"
        // skips the first match and finds the one at 3, while selecting 3..5 leaves nothing after
        // it and the search does not wrap.
        QTest::newRow("starts after the selection") << u"ab ab"_s << 0 << 2 << u"ab"_s << false << 3;
        QTest::newRow("no wrap-around") << u"ab ab"_s << 3 << 2 << u"ab"_s << false << -1;
        QTest::newRow("at the very end") << u"abc"_s << 3 << 0 << u"c"_s << false << -1;
        QTest::newRow("match at the very start") << u"abc"_s << 0 << 0 << u"ab"_s << false << 0;
        QTest::newRow("across a line break") << u"ab\ncd"_s << 0 << 0 << u"b\nc"_s << false << 1;
        QTest::newRow("empty search string") << u"abc"_s << 0 << 0 << QString() << false << -1;
    }
    void findNext()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, find);
        QFETCH(bool, matchCase);
        QFETCH(int, foundAt);
        m_main.blnMatchCase = matchCase;
        setText(text, start, length);
        setBoxes(find);
        press("cmdFind");
        if (foundAt >= 0) {
            QCOMPARE(selStart(), foundAt);
            QCOMPARE(selLength(), find.size());
            QVERIFY(m_prompt.records().isEmpty());
        } else {
            // On failure the selection collapses to a caret where it ended, and exactly one
            // Information message names the search string.
            QCOMPARE(m_area->textCursor().position(), start + length);
            QVERIFY(!m_area->textCursor().hasSelection());
            QCOMPARE(m_prompt.records().size(), 1);
            QCOMPARE(m_prompt.last().text, find + u" が見つかりません。"_s);
            QCOMPARE(m_prompt.last().icon, MsgIcon::Information);
        }
    }

    void replaceAndFindNextGoesOneMatchAtATime()
    {
        setText(u"a-b-a"_s);
        setBoxes(u"A"_s, u"ア"_s);
        QSignalSpy edited(m_dialog, &frmTextRep::edited);
        press("cmdReplace");   // selects the first match only
        QCOMPARE(m_area->toPlainText(), u"a-b-a"_s);
        QCOMPARE(selStart(), 0);
        // The second press replaces the selected match and then selects the next one at 4, case
        // ignored because blnMatchCase is false.
        press("cmdReplace");
        QCOMPARE(m_area->toPlainText(), u"ア-b-a"_s);
        QCOMPARE(selStart(), 4);
        QCOMPARE(selLength(), 1);
        press("cmdReplace");
        QCOMPARE(m_area->toPlainText(), u"ア-b-ア"_s);
        // Only the two presses that changed the text emit edited; the last press only reports that
        // no further match exists.
        QCOMPARE(edited.count(), 2);
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, u"A が見つかりません。"_s);
    }

    void replaceNeedsTheCaseSwitchToMatch()
    {
        m_main.blnMatchCase = true;
        setText(u"ABC abc"_s, 0, 3);
        setBoxes(u"abc"_s, u"x"_s);
        press("cmdReplace");
        // With case on, the selected "ABC" is not a match, so it is left as is and the press moves
        // on to the lowercase match at 4.
        QCOMPARE(m_area->toPlainText(), u"ABC abc"_s);
        QCOMPARE(selStart(), 4);
    }

    void replaceWithTheStringOnlyBeforeTheCaret()
    {
        setText(u"abc xyz"_s, 5);
        setBoxes(u"abc"_s, u"x"_s);
        press("cmdReplace");
        // The only match lies before the caret at 5 and is not replaced; since the search does not
        // wrap, the not-found message follows.
        QCOMPARE(m_area->toPlainText(), u"abc xyz"_s);
        QVERIFY(!m_area->textCursor().hasSelection());
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, u"abc が見つかりません。"_s);
    }

    void replaceWithTheStringNowhere()
    {
        setText(u"abc"_s, 1);
        setBoxes(u"z"_s, u"x"_s);
        press("cmdReplace");
        QCOMPARE(m_prompt.records().size(), 1);
        // A string absent from the whole text gets a different message from one absent only after
        // the caret, and the caret stays at 1.
        QCOMPARE(m_prompt.last().text, u"置換する文字列は見つかりません。"_s);
        QCOMPARE(m_area->textCursor().position(), 1);
    }

    void emptySearchBoxReplacesNothing()
    {
        setText(u"abc"_s, 0, 1);
        setBoxes(QString(), u"x"_s);
        press("cmdReplace");
        press("cmdReplaceAll");
        QCOMPARE(m_area->toPlainText(), u"abc"_s);
        // Unlike cmdFind with an empty search string, these two buttons show no message at all.
        QVERIFY(m_prompt.records().isEmpty());
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("report");
        // Matches are taken left to right without overlap: "aa" takes the first two a's of "aaa"
        // and the third is left, giving "ba" with a count of 1.
        QTest::newRow("aa by b in aaa") << u"aaa"_s << u"aa"_s << u"b"_s << false << u"ba"_s << u"全 1 個置換終了"_s;
        QTest::newRow("case off") << u"Ab\nab"_s << u"AB"_s << u"c"_s << false << u"c\nc"_s << u"全 2 個置換終了"_s;
        QTest::newRow("case on") << u"Ab\nab"_s << u"ab"_s << u"c"_s << true << u"Ab\nc"_s << u"全 1 個置換終了"_s;
        QTest::newRow("line breaks joined")
            << u"a\nb\nc"_s << u"\n"_s << QString() << false << u"abc"_s << u"全 2 個置換終了"_s;
        // When nothing matches, a different report takes the place of the count.
        QTest::newRow("nowhere") << u"abc"_s << u"z"_s << u"y"_s << false << u"abc"_s
                                 << u"置換対象の文字列はありませんでした。"_s;
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(bool, matchCase);
        QFETCH(QString, expected);
        QFETCH(QString, report);
        m_main.blnMatchCase = matchCase;
        setText(text);
        setBoxes(find, replacement);
        QSignalSpy changes(m_area, &QPlainTextEdit::textChanged);
        press("cmdReplaceAll");
        QCOMPARE(m_area->toPlainText(), expected);
        // A real replacement changes the text in one edit, so textChanged fires once and a single
        // undo restores the original.
        QCOMPARE(changes.count(), text == expected ? 0 : 1);
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, report);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Information);
        if (text != expected) {
            m_area->undo();
            QCOMPARE(m_area->toPlainText(), text);
        }
    }

    void replaceAllPastTheLimitAsks_data()
    {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::newRow("No stops") << MsgAnswer::No;
        QTest::newRow("Yes replaces") << MsgAnswer::Yes;
    }
    void replaceAllPastTheLimitAsks()
    {
        QFETCH(MsgAnswer, answer);
        // 65535 a's plus "x" is 65536 characters; turning the x into "yy" makes 65537, and the
        // Yes/No question is asked.
        const QString text = QString(65535, u'a') + u"x"_s;
        setText(text);
        setBoxes(u"x"_s, u"yy"_s);
        // Scripts the answer the prompt returns to the coming question.
        m_prompt.answerMessage(answer);
        press("cmdReplaceAll");
        QCOMPARE(m_prompt.records().first().text,
                 u"置換後のファイルサイズが最大値64KBを越えてしまいます。\r\nそれでもよいですか？\r\n"
                 u"(64KBをオバーした部分の文字列が消去されます)"_s);
        QCOMPARE(m_prompt.records().first().buttons, MsgButtons::YesNo);
        if (answer == MsgAnswer::No) {
            QCOMPARE(m_area->toPlainText(), text);
            // Answering No leaves the text alone and records nothing after the question.
            QCOMPARE(m_prompt.records().size(), 1);
        } else {
            QVERIFY(m_area->toPlainText().endsWith(u"ayy"_s));
            QCOMPARE(m_prompt.last().text, u"全 1 個置換終了"_s);
        }
    }

    void replaceAllShrinkingABigTextDoesNotAsk()
    {
        // 70000 a's already exceed the limit, but replacing each "aa" by "b" leaves 35000
        // characters, so only the count report appears.
        setText(QString(70000, u'a'));
        setBoxes(u"aa"_s, u"b"_s);
        press("cmdReplaceAll");
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, u"全 35000 個置換終了"_s);
    }

    void readOnlyAreaIsNotReplaced()
    {
        setText(u"abc"_s, 0, 3);
        m_area->setReadOnly(true);
        setBoxes(u"abc"_s, u"x"_s);
        press("cmdReplace");
        press("cmdReplaceAll");
        QCOMPARE(m_area->toPlainText(), u"abc"_s);
        press("cmdFind");
        QCOMPARE(m_prompt.last().text, u"abc が見つかりません。"_s);
    }

    void followsTheActiveTextArea()
    {
        auto* wrapped = new QPlainTextEdit(m_editor.get());
        wrapped->setPlainText(u"abc abc"_s);
        setText(u"abc abc"_s);
        // Redirects the dialog to another area; replacements then go there and the earlier area
        // stays untouched.
        m_dialog->S_SetTextArea(wrapped);
        setBoxes(u"abc"_s, u"x"_s);
        press("cmdReplaceAll");
        QCOMPARE(wrapped->toPlainText(), u"x x"_s);
        QCOMPARE(m_area->toPlainText(), u"abc abc"_s);
    }

    void lineBreakMarks()
    {
        // Each label shows only while its box holds a line break, and it follows edits to the
        // boxes as well as S_FormLoad.
        auto* findMark = m_dialog->findChild<QLabel*>(u"lblCrLf(0)"_s);
        auto* replaceMark = m_dialog->findChild<QLabel*>(u"lblCrLf(1)"_s);
        QCOMPARE(findMark->text(), u"改行含む"_s);
        m_dialog->S_FormLoad(u"a\nb"_s, u"c"_s);
        QVERIFY(!findMark->isHidden());
        QVERIFY(replaceMark->isHidden());
        setBoxes(u"ab"_s, u"c\n"_s);
        QVERIFY(findMark->isHidden());
        QVERIFY(!replaceMark->isHidden());
        // Shift+Enter breaks the line as Enter does.
        auto* findBox = m_dialog->findChild<QPlainTextEdit*>(u"txtFind"_s);
        findBox->moveCursor(QTextCursor::End);
        QTest::keyClick(findBox, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(m_dialog->findText(), u"ab\n"_s);
        QVERIFY(!findMark->isHidden());
    }

    void loadFillsTheBoxesAndTheCaseSwitch()
    {
        m_editor->move(200, 150);
        m_editor->resize(600, 400);
        m_editor->show();
        m_main.blnMatchCase = true;
        m_dialog->S_FormLoad(u"検索"_s, u"置換"_s);
        QCOMPARE(m_dialog->findText(), u"検索"_s);
        QCOMPARE(m_dialog->replaceText(), u"置換"_s);
        auto* matchCase = m_dialog->findChild<QCheckBox*>(u"chkMatchCase"_s);
        QVERIFY(matchCase->isChecked());
        // The dialog opens 13 pixels right of and below the editor's frame corner.
        QCOMPARE(m_dialog->pos(), m_editor->frameGeometry().topLeft() + QPoint(13, 13));
        matchCase->click();
        // The check box writes straight back to the shared switch.
        QVERIFY(!m_main.blnMatchCase);
        // Loading again while it shows keeps what the user typed.
        setBoxes(u"typed"_s);
        m_dialog->S_FormLoad(u"old"_s, u"old"_s);
        QCOMPARE(m_dialog->findText(), u"typed"_s);
    }

    void closingHandsTheStringsBack_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("close button") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("title bar") << 2;
        QTest::newRow("editor closes") << 3;
    }
    void closingHandsTheStringsBack()
    {
        QFETCH(int, how);
        m_editor->show();
        m_dialog->S_FormLoad(QString(), QString());
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        setBoxes(u"a\nb"_s, u"c"_s);
        // Each way of closing hides the dialog and emits closedWith once, carrying the find and
        // replace texts.
        QSignalSpy closed(m_dialog, &frmTextRep::closedWith);
        switch (how) {
        case 0: press("cmdClose"); break;
        case 1: QTest::keyClick(m_dialog->findChild<QPlainTextEdit*>(u"txtFind"_s), Qt::Key_Escape); break;
        case 2: m_dialog->close(); break;
        case 3: m_editor->close(); break;
        }
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.first().at(0).toString(), u"a\nb"_s);
        QCOMPARE(closed.first().at(1).toString(), u"c"_s);
    }

    void enteringABoxSelectsItsText()
    {
        setBoxes(u"abc"_s);
        auto* box = m_dialog->findChild<QPlainTextEdit*>(u"txtFind"_s);
        // A tab-reason FocusIn sent straight to the box is enough to select all its text.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &focusIn);
        QCOMPARE(box->textCursor().selectedText(), u"abc"_s);
    }
};

QTEST_MAIN(tst_frmTextRep)
#include "tst_frmTextRep.moc"
