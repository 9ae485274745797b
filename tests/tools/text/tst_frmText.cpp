/*
 * Drives the frmText editor window through its actions, keys, mouse clicks, drag and drop and
 * public slots, then checks the visible text, caption, status line, marker labels, saved file
 * bytes and recorded prompts. initTestCase points HOME, HAKONIWA_HOME and XDG_DATA_HOME at a
 * temporary directory, creates its docs folder and builds one SharedServices for every test. init
 * clears the scripted prompt and shell and opens a fresh, active, focused window; cleanup deletes
 * it. Prompt answers are queued before the action that asks, and records lists each question in
 * order. TestFiles put and contents write and read raw bytes, so saved files are compared exactly.
 */
#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "common/modMain.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestFiles.h"
#include "tools/text/frmText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QUrl>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Lets std::optional<QString> be a data column; std::nullopt stands for cancelling an input
// dialog.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

using TestFiles::put;
using TestFiles::contents;

// Types text into a widget; QTest::keyClicks cannot send Japanese.
void type(QWidget* widget, const QString& text)
{
    // Each character goes as its own key event carrying that text, and a line break is sent as
    // Return so the editor starts a new block.
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The question asked before New, Exit or loading another file while changes are unsaved; tests
// compare the first prompt record with it.
const QString kSaveQuestion = u"テキストの内容が変更されています。\r\n保存しますか？"_s;

}  // namespace

class tst_frmText : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    ManualClock m_clock{QDateTime(QDate(2026, 5, 1), QTime(9, 5, 1))};
    std::unique_ptr<SharedServices> m_services;
    // Becomes null when the window is deleted, which closing() uses to tell whether the window
    // closed.
    QPointer<frmText> m_window;

    QString path(const QString& name) const { return m_home.path() + u"/docs/"_s + name; }
    // The window holds two text areas, txtText(0) without wrapping and txtText(1) with it; only
    // one is visible at a time.
    QPlainTextEdit* area(int index) const { return m_window->findChild<QPlainTextEdit*>(u"txtText(%1)"_s.arg(index)); }
    QPlainTextEdit* visibleArea() const { return m_window->activeEditor(); }
    QString text() const { return visibleArea()->toPlainText(); }
    QAction* action(const QString& name) const { return m_window->findChild<QAction*>(name); }
    bool markShown(const QString& name) const
    {
        // isVisibleTo checks the label against the window, so the result does not depend on the
        // window itself being on screen.
        return m_window->findChild<QLabel*>(name)->isVisibleTo(m_window);
    }
    QString caption() const { return m_window->windowTitle(); }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + u"/.local/share"_s).toUtf8());
        QVERIFY(QDir(m_home.path()).mkpath(u"docs"_s));
        const Platform platform{&m_prompt, &m_shell, &m_clock};
        m_services = std::make_unique<SharedServices>(platform, m_home.path());
    }
    void init()
    {
        m_prompt.clear();
        m_shell.clear();
        m_window = new frmText(*m_services);
        // Typing sends key events to the editor, so the window is shown, made active and given
        // editor focus first; qWaitForWindowActive fails the test if activation does not happen.
        m_window->show();
        QApplication::setActiveWindow(m_window);
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        visibleArea()->setFocus();
    }
    void cleanup()
    {
        delete m_window;
    }

    void startsAsUntitledEmptyDocument()
    {
        QCOMPARE(caption(), u"無題.txt"_s);
        QCOMPARE(text(), QString());
        QCOMPARE(m_window->statusText(), u"1 / 1 、 0 文字"_s);
        QVERIFY(!markShown(u"lblChange"_s));
        QVERIFY(!markShown(u"lblReadOnly"_s));
        // Index 0 is the non-wrapping area, the one visible at start.
        QCOMPARE(m_window->intTextIdx(), 0);
        QVERIFY(area(0)->isVisibleTo(m_window));
        QVERIFY(!area(1)->isVisibleTo(m_window));
        QCOMPARE(area(0)->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(area(1)->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(m_window->findChild<QComboBox*>(u"cboFontSize"_s)->currentText(), u"フォントサイズ -  9"_s);
        QCOMPARE(m_window->filePane()->pattern(), u"*.txt;*.lst;*.ini;*.java;*.c;*.sql"_s);
        // The file pane starts in the home folder with the default text-file patterns.
        QCOMPARE(m_window->filePane()->folder(), m_home.path());
    }

    // The Edit menu's conversions and insertions and the Search menu are wired to the window's
    // visible text area, in both wrap modes, and count as a change with one level of undo.
    void editMenuCommandsWorkOnTheVisibleArea_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("without wrapping") << false;
        QTest::newRow("wrapping") << true;
    }
    void editMenuCommandsWorkOnTheVisibleArea()
    {
        QFETCH(bool, wrap);
        QCOMPARE(m_window->convertMenu()->actions().size(), 18);
        QCOMPARE(m_window->insertMenu()->actions().size(), 5);
        QCOMPARE(action(u"mnuConvert(0)"_s)->text(), u"半角→全角(&A)"_s);
        m_window->S_SetWrap(wrap);
        visibleArea()->setPlainText(u"abc def"_s);
        QTextCursor cursor = visibleArea()->textCursor();
        cursor.setPosition(0);
        // Selects "abc" (positions 0 to 3), so mnuConvert(0) converts only those three characters
        // to full width.
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        visibleArea()->setTextCursor(cursor);
        action(u"mnuConvert(0)"_s)->trigger();
        QCOMPARE(visibleArea()->toPlainText(), u"ａｂｃ def"_s);
        QVERIFY(m_window->document().changed());
        // undoText holds the text from before the last change; one Undo restores it.
        QCOMPARE(m_window->document().undoText(), u"abc def"_s);
        action(u"mnuEditUndo"_s)->trigger();
        QCOMPARE(visibleArea()->toPlainText(), u"abc def"_s);
    }

    void findDialogAndFindNext()
    {
        visibleArea()->setPlainText(u"one two one"_s);
        QVERIFY(action(u"mnuSearchFind"_s)->isEnabled());
        m_prompt.clear();
        // With no search string set, Find Next opens the frmTextRep dialog; closing it stores
        // txtFind's text in strFindText.
        action(u"mnuSearchNext"_s)->trigger();  // no search string yet: the dialog opens
        auto* dialog = m_window->findChild<QWidget*>(u"frmTextRep"_s);
        QVERIFY(dialog && dialog->isVisible());
        m_window->findChild<QPlainTextEdit*>(u"txtFind"_s)->setPlainText(u"one"_s);
        dialog->close();
        QCOMPARE(m_window->strFindText, u"one"_s);
        QTextCursor start = visibleArea()->textCursor();
        // The caret is one character past the first "one", so the next match starts at 8, the
        // length of "one two ".
        start.setPosition(1);
        visibleArea()->setTextCursor(start);
        action(u"mnuSearchNext"_s)->trigger();
        QCOMPARE(visibleArea()->textCursor().selectionStart(), 8);
        QCOMPARE(visibleArea()->textCursor().selectedText(), u"one"_s);
    }

    void typingMarksChangeAndCounts()
    {
        type(visibleArea(), u"あいう\nab"_s);
        QVERIFY(markShown(u"lblChange"_s));
        QCOMPARE(m_window->statusText(), u"2 / 2 、 5 文字"_s);
        QTest::keyClick(visibleArea(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(m_window->statusText(), u"1 / 2 、 5 文字"_s);
    }

    void undoIsOneLevelAndUndoesItself()
    {
        type(visibleArea(), u"ab"_s);
        type(visibleArea(), u"c"_s);
        // Ctrl+Z undoes only the last typing, the "c".
        QTest::keyClick(visibleArea(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(), u"ab"_s);
        // Undoing again restores the "c": undo toggles one level rather than walking back further.
        m_window->S_Undo();
        QCOMPARE(text(), u"abc"_s);
        QTest::keyClick(visibleArea(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(), u"ab"_s);
    }

    void editingKeysStayInTheTextArea()
    {
        visibleArea()->setPlainText(u"abc"_s);
        QListWidget* files = m_window->findChild<QListWidget*>(u"filFile"_s);
        files->setFocus();
        // Delete and Ctrl+X pressed while the file list has focus must leave the text untouched.
        QTest::keyClick(files, Qt::Key_Delete);
        QCOMPARE(text(), u"abc"_s);
        QTest::keyClick(files, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(text(), u"abc"_s);
    }

    void deleteBeforeLineBreakJoinsLines()
    {
        const QString file = path(u"two.txt"_s);
        // Written with a CR LF between the lines; the caret at 2 is at the end of the first line,
        // so S_Delete removes the line break and the save writes "abcd" with no line end.
        QVERIFY(put(file, "ab\r\ncd"));
        QVERIFY(m_window->LoadFile(file));
        QTextCursor cursor = visibleArea()->textCursor();
        cursor.setPosition(2);
        visibleArea()->setTextCursor(cursor);
        m_window->S_Delete();
        QCOMPARE(text(), u"abcd"_s);
        QVERIFY(m_window->S_Save());
        QCOMPARE(contents(file), QByteArray("abcd"));
    }

    void readOnlyFileLocksBothAreas()
    {
        const QString file = path(u"locked.txt"_s);
        QVERIFY(put(file, "fixed"));
        // Permissions 0444 make the file read-only before S_OpenPath opens it; the test restores
        // 0644 at the end.
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0444) == 0);
        QVERIFY(m_window->S_OpenPath(file));
        QVERIFY(markShown(u"lblReadOnly"_s));
        type(visibleArea(), u"x"_s);
        QCOMPARE(text(), u"fixed"_s);
        m_window->S_SetWrap(true);
        // S_SetWrap(true) switches to area 1, which must be read-only as well.
        QCOMPARE(m_window->intTextIdx(), 1);
        QCOMPARE(visibleArea(), area(1));
        type(visibleArea(), u"x"_s);
        QCOMPARE(text(), u"fixed"_s);
        QVERIFY(area(0)->isReadOnly() && area(1)->isReadOnly());
        QVERIFY(markShown(u"lblReadOnly"_s));
        ::chmod(QFile::encodeName(file).constData(), 0644);
    }

    void wrapToggleCopiesTextWithoutChanging()
    {
        const QString file = path(u"wrap.txt"_s);
        QVERIFY(put(file, "some text"));
        QVERIFY(m_window->LoadFile(file));
        QVERIFY(action(u"mnuOptionWrap"_s)->isCheckable());
        // Triggering the checkable wrap action copies the text into area 1 and shows it without
        // setting the change mark.
        action(u"mnuOptionWrap"_s)->trigger();
        QVERIFY(action(u"mnuOptionWrap"_s)->isChecked());
        QCOMPARE(area(1)->toPlainText(), u"some text"_s);
        QVERIFY(area(1)->isVisibleTo(m_window));
        QVERIFY(!markShown(u"lblChange"_s));
        // After the copy the caret is at the start, so "!" lands before the text, and switching
        // back copies the edited text into area 0.
        type(visibleArea(), u"!"_s);
        action(u"mnuOptionWrap"_s)->trigger();
        QCOMPARE(area(0)->toPlainText(), u"!some text"_s);
        QCOMPARE(m_window->intTextIdx(), 0);
    }

    void saveOnUntitledAsksForName()
    {
        type(visibleArea(), u"メモ"_s);
        // The Save As answer is queued because an untitled document asks for a name.
        m_prompt.answerFiles({path(u"memo.txt"_s)});
        QVERIFY(m_window->S_Save());
        QCOMPARE(m_prompt.last().file.title, u"ファイルを保存"_s);
        QCOMPARE(caption(), u"memo.txt"_s);
        QVERIFY(!markShown(u"lblChange"_s));
        // Four bytes for two characters, so the file is not written as UTF-8.
        QCOMPARE(contents(path(u"memo.txt"_s)), QByteArray("\x83\x81\x83\x82"));
        // After saving, the file pane moves to the folder the file went to.
        QCOMPARE(m_window->filePane()->folder(), m_home.path() + u"/docs"_s);
    }

    void newWithYesAndCancelledSaveAsKeepsText()
    {
        type(visibleArea(), u"draft"_s);
        // Yes to the save question with no file queued: the Save As dialog goes unanswered, and
        // the draft and change mark are kept.
        m_prompt.answerMessage(MsgAnswer::Yes);
        m_window->S_New();
        QCOMPARE(m_prompt.records().first().text, kSaveQuestion);
        QCOMPARE(m_prompt.last().kind, ScriptedPrompt::Kind::FileDialog);
        QCOMPARE(text(), u"draft"_s);
        QVERIFY(markShown(u"lblChange"_s));
    }

    void newAfterNoEmptiesEverything()
    {
        const QString file = path(u"old.txt"_s);
        QVERIFY(put(file, "old"));
        QVERIFY(m_window->LoadFile(file));
        type(visibleArea(), u"x"_s);
        // No discards the edit without writing, so the loaded file keeps its old bytes.
        m_prompt.answerMessage(MsgAnswer::No);
        m_window->S_New();
        QCOMPARE(text(), QString());
        QCOMPARE(caption(), u"無題.txt"_s);
        QVERIFY(!markShown(u"lblChange"_s));
        QCOMPARE(contents(file), QByteArray("old"));
    }

    void closing_data()
    {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QString>("saveTo");
        QTest::addColumn<bool>("closes");
        QTest::newRow("No closes") << MsgAnswer::No << QString() << true;
        QTest::newRow("Cancel keeps the window") << MsgAnswer::Cancel << QString() << false;
        // {docs} is replaced with the docs path in closing(). Writing to /dev/full fails, and the
        // missing "gone" folder makes the save fail too.
        QTest::newRow("Yes and saved closes") << MsgAnswer::Yes << u"{docs}/closing.txt"_s << true;
        QTest::newRow("Yes, Save As cancelled keeps it") << MsgAnswer::Yes << QString() << false;
        QTest::newRow("Yes, save failed keeps it") << MsgAnswer::Yes << u"/dev/full"_s << false;
        QTest::newRow("Yes, folder gone keeps it") << MsgAnswer::Yes << u"{docs}/gone/x.txt"_s << false;
    }
    void closing()
    {
        QFETCH(MsgAnswer, answer);
        QFETCH(QString, saveTo);
        QFETCH(bool, closes);
        saveTo.replace(u"{docs}"_s, m_home.path() + u"/docs"_s);
        type(visibleArea(), u"unsaved"_s);
        m_prompt.answerMessage(answer);
        // A path is queued only when the row gives one; the other rows leave the Save As dialog
        // unanswered.
        if (!saveTo.isEmpty())
            m_prompt.answerFiles({saveTo});
        action(u"mnuFileExit"_s)->trigger();
        QCOMPARE(m_prompt.records().first().text, kSaveQuestion);
        // Sending the posted DeferredDelete events carries out any pending deleteLater, so a
        // closed window is already gone and m_window is null before the check.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_window.isNull(), closes);
        if (!closes) {
            QVERIFY(m_window->isVisible());
            QCOMPARE(text(), u"unsaved"_s);
            QVERIFY(markShown(u"lblChange"_s));
        }
    }

    void wrapDialog_data()
    {
        QTest::addColumn<QList<std::optional<QString>>>("answers");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("lines");
        using Answers = QList<std::optional<QString>>;
        // 30 characters of 2 bytes make 60 bytes. 10 bytes a line holds 5 characters, giving 6
        // lines; 500 keeps one line. 9 and 501 fall outside 10 to 500 and are asked again. 11.4
        // rounds to 11, which still fits only 5 two-byte characters, hence 6 lines.
        QTest::newRow("9 asks again, 10 wraps") << Answers{u"9"_s, u"10"_s} << 2 << 6;
        QTest::newRow("501 asks again, 500 wraps") << Answers{u"501"_s, u"500"_s} << 2 << 1;
        QTest::newRow("11.4 rounds to 11") << Answers{u"11.4"_s} << 1 << 6;
        QTest::newRow("empty ends") << Answers{u""_s} << 1 << 1;
        QTest::newRow("cancel ends") << Answers{std::nullopt} << 1 << 1;
        QTest::newRow("no number ends") << Answers{u"abc"_s} << 1 << 1;
    }
    void wrapDialog()
    {
        QFETCH(QList<std::optional<QString>>, answers);
        QFETCH(int, asked);
        QFETCH(int, lines);
        visibleArea()->setPlainText(u"漢"_s.repeated(30));
        for (const auto& answer : answers)
            m_prompt.answerInput(answer);
        action(u"mnuOptionWrapByte"_s)->trigger();
        QCOMPARE(m_prompt.records().size(), asked);
        QCOMPARE(m_prompt.last().text, u"改行バイト数を入力してください\r\n範囲（10 ～ 500）の整数"_s);
        QCOMPARE(m_prompt.last().title, u"改行バイト数入力"_s);
        // The input dialog always offers 50 as its starting value.
        QCOMPARE(m_prompt.last().value, u"50"_s);
        QCOMPARE(visibleArea()->blockCount(), lines);
        // Wrapping only inserts line breaks; removing them gives back the original characters.
        QCOMPARE(text().remove(u'\n'), u"漢"_s.repeated(30));
    }

    void lineNumbersAreOneUndoableChange()
    {
        // Twelve lines need two-digit numbers; S_Undo removes all of them at once.
        visibleArea()->setPlainText(QStringList(12, u"x"_s).join(u'\n'));
        action(u"mnuOptionLineNo"_s)->trigger();
        QCOMPARE(visibleArea()->document()->firstBlock().text(), u"01 x"_s);
        QCOMPARE(visibleArea()->document()->lastBlock().text(), u"12 x"_s);
        m_window->S_Undo();
        QCOMPARE(visibleArea()->document()->firstBlock().text(), u"x"_s);
    }

    void goToLine_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<int>("line");          // 0-based line of the caret afterwards
        QTest::addColumn<QString>("message");
        QTest::newRow("line 2") << std::optional<QString>(u"2"_s) << 1 << QString();
        QTest::newRow("cancelled") << std::optional<QString>() << 0 << u"値が不正です！"_s;
        QTest::newRow("beyond the last line") << std::optional<QString>(u"4"_s) << 0
                                              << u"テキストの最大行を超えています！"_s;
    }
    void goToLine()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(int, line);
        QFETCH(QString, message);
        visibleArea()->setPlainText(u"a\nb\nc"_s);
        m_prompt.answerInput(answer);
        action(u"mnuSearchLine"_s)->trigger();
        QCOMPARE(m_prompt.records().first().text, u"行No入力"_s);
        QCOMPARE(m_prompt.records().first().title, u"移動する行を入力して下さい"_s);
        QCOMPARE(m_prompt.records().first().value, u"1"_s);
        QCOMPARE(visibleArea()->textCursor().blockNumber(), line);
        QCOMPARE(m_prompt.records().size(), message.isEmpty() ? 1 : 2);
        if (!message.isEmpty())
            QCOMPARE(m_prompt.last().text, message);
        // mnuSearchEnd and mnuSearchTop then move to the last and first lines whatever happened
        // before.
        action(u"mnuSearchEnd"_s)->trigger();
        QCOMPARE(visibleArea()->textCursor().blockNumber(), 2);
        action(u"mnuSearchTop"_s)->trigger();
        QCOMPARE(visibleArea()->textCursor().blockNumber(), 0);
    }

    void addCopyAndAddCut()
    {
        // The clipboard starts with "前"; mnuEditAddCopy appends the selection "bc" to it, and
        // mnuEditAddCut appends again and removes the selection from the text.
        QApplication::clipboard()->setText(u"前"_s);
        visibleArea()->setPlainText(u"abcd"_s);
        QTextCursor cursor = visibleArea()->textCursor();
        cursor.setPosition(1);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        visibleArea()->setTextCursor(cursor);
        action(u"mnuEditAddCopy"_s)->trigger();
        QCOMPARE(QApplication::clipboard()->text(), u"前bc"_s);
        QCOMPARE(text(), u"abcd"_s);
        action(u"mnuEditAddCut"_s)->trigger();
        QCOMPARE(QApplication::clipboard()->text(), u"前bcbc"_s);
        QCOMPARE(text(), u"ad"_s);
    }

    void fileBoxClickLoadsAfterTheSaveQuestion_data()
    {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("No loads") << MsgAnswer::No << u"from the pane"_s;
        QTest::newRow("Cancel keeps the text") << MsgAnswer::Cancel << u"mine"_s;
    }
    void fileBoxClickLoadsAfterTheSaveQuestion()
    {
        QFETCH(MsgAnswer, answer);
        QFETCH(QString, loaded);
        QVERIFY(put(path(u"pane.txt"_s), "from the pane"));
        // Points the pane at docs so pane.txt appears in the list.
        QVERIFY(m_window->filePane()->S_SetFolder(m_home.path() + u"/docs"_s));
        type(visibleArea(), u"mine"_s);
        QListWidget* files = m_window->findChild<QListWidget*>(u"filFile"_s);
        const QList<QListWidgetItem*> found = files->findItems(u"pane.txt"_s, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        m_prompt.answerMessage(answer);
        // A left click on the item's centre asks the save question first; No loads the file,
        // Cancel keeps the typed text and the untitled caption.
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found.first()).center());
        QCOMPARE(m_prompt.records().first().text, kSaveQuestion);
        QCOMPARE(text(), loaded);
        QCOMPARE(caption(), answer == MsgAnswer::No ? u"pane.txt"_s : u"無題.txt"_s);
    }

    // What the text area holds of a UTF-8 file: a line separator and a no-break space stay
    // characters; a paragraph separator and the noncharacters the area uses for itself become
    // line breaks, which marks the file damaged. Saved unedited, the file keeps its bytes either
    // way; saved edited over itself, a damaged file is written only after asking.
    void charactersTheAreaCannotKeep_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("kept");
        QTest::newRow("line separator") << u"あ\u2028い"_s << true;
        QTest::newRow("no-break space") << u"あ\u00A0い"_s << true;
        QTest::newRow("paragraph separator") << u"あ\u2029い"_s << false;
        QTest::newRow("noncharacter FDD0") << u"あ\uFDD0い"_s << false;
        QTest::newRow("noncharacter FDD1") << u"あ\uFDD1い"_s << false;
    }
    void charactersTheAreaCannotKeep()
    {
        QFETCH(QString, content);
        QFETCH(bool, kept);
        const QString file = path(u"marks.txt"_s);
        // The content is followed by CR LF and written as UTF-8.
        const QByteArray bytes = (content + u"\r\n"_s).toUtf8();
        QVERIFY(put(file, bytes));
        QVERIFY(m_window->LoadFile(file));
        // The file is marked damaged exactly when one of its characters turned into a line break.
        QCOMPARE(m_window->document().damaged(), !kept);
        QVERIFY(!markShown(u"lblChange"_s));
        // Saving without an edit writes back the original bytes and asks nothing, even for a
        // damaged file.
        QVERIFY(m_window->S_Save());
        QCOMPARE(contents(file), bytes);
        QVERIFY(m_prompt.records().isEmpty());

        // After a real edit, a kept file is saved as UTF-8 without asking; a damaged one gets a
        // question, and No leaves the file unchanged and S_Save returns false.
        visibleArea()->moveCursor(QTextCursor::End);
        type(visibleArea(), u"x"_s);
        if (kept) {
            QVERIFY(m_window->S_Save());
            QCOMPARE(contents(file), (content + u"\r\nx"_s).toUtf8());
            QVERIFY(m_prompt.records().isEmpty());
            return;
        }
        m_prompt.answerMessage(MsgAnswer::No);
        QVERIFY(!m_window->S_Save());
        QCOMPARE(m_prompt.records().size(), 1);
        QVERIFY(m_prompt.last().text.contains(u"改行に変わってしまう文字"_s));
        QCOMPARE(contents(file), bytes);
    }

    // Shift+Enter makes an ordinary line break, not a line separator that code page 932
    // cannot hold.
    void shiftEnterBreaksTheLine()
    {
        type(visibleArea(), u"a"_s);
        QTest::keyClick(visibleArea(), Qt::Key_Return, Qt::ShiftModifier);
        type(visibleArea(), u"b"_s);
        // document().text() must hold a plain line feed between the two letters.
        QCOMPARE(m_window->document().text(), u"a\nb"_s);
    }

    void mixedLineEndsAreMarked_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("mixed");
        QTest::addColumn<QString>("label");
        // The mixed file is labelled with its most common end, CRLF, and opens as 5 lines; the CR
        // CR LF file has 3 lines, the last one empty. Both save back byte for byte without any
        // prompt.
        QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd\r\ne") << true << u"Shift_JIS ・ CRLF"_s;
        QTest::newRow("CR CR LF alone") << QByteArray("line1\r\r\nline2\r\r\n") << false
                                        << u"Shift_JIS ・ CRCRLF"_s;
    }
    void mixedLineEndsAreMarked()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, mixed);
        QFETCH(QString, label);
        const QString file = path(u"ends.txt"_s);
        QVERIFY(put(file, bytes));
        QVERIFY(m_window->LoadFile(file));
        QCOMPARE(markShown(u"lblMixedEnds"_s), mixed);
        QCOMPARE(m_window->findChild<QLabel*>(u"lblEncoding"_s)->text(), label);
        QCOMPARE(m_window->activeEditor()->blockCount(), 5 - (mixed ? 0 : 2));
        QVERIFY(m_window->S_Save());
        QCOMPARE(contents(file), bytes);
        QVERIFY(m_prompt.records().isEmpty());
    }

    void fileDroppedOnTextAreaLoads()
    {
        const QString file = path(u"dropped.txt"_s);
        // These two bytes are expected to load as the single character あ compared below.
        QVERIFY(put(file, "\x82\xA0"));
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(file)});
        QWidget* target = visibleArea()->viewport();
        // A drag offering copy or move with a file URL is accepted as a copy; the drop loads the
        // file and sets the caption.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QCOMPARE(text(), u"あ"_s);
        QCOMPARE(caption(), u"dropped.txt"_s);

        // A drag carrying only text is refused.
        auto* plain = new QMimeData;
        plain->setText(u"text"_s);
        QDragEnterEvent textEnter(QPoint(5, 5), Qt::CopyAction, plain, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &textEnter);
        QVERIFY(!textEnter.isAccepted());
        delete mime;
        delete plain;
    }

    void fontSizeSetsBothAreas()
    {
        auto* sizes = m_window->findChild<QComboBox*>(u"cboFontSize"_s);
        // Choosing 12 in the combo box sets both areas, not only the visible one, to 12 pt.
        sizes->setCurrentText(u"フォントサイズ - 12"_s);
        QCOMPARE(area(0)->font().pointSize(), 12);
        QCOMPARE(area(1)->font().pointSize(), 12);
    }

    void allFilesToggle()
    {
        // Each trigger toggles the pane's pattern between "*.*" and the default list.
        action(u"mnuOptionAllFile"_s)->trigger();
        QCOMPARE(m_window->filePane()->pattern(), u"*.*"_s);
        QVERIFY(action(u"mnuOptionAllFile"_s)->isChecked());
        action(u"mnuOptionAllFile"_s)->trigger();
        QCOMPARE(m_window->filePane()->pattern(), u"*.txt;*.lst;*.ini;*.java;*.c;*.sql"_s);
    }

    void helpOpensSectionM()
    {
        // An empty file named Help is created in the home folder; mnuHelp runs it through the
        // shell with the single argument "[M]".
        QVERIFY(put(m_home.path() + u"/Help"_s, ""));
        action(u"mnuHelp"_s)->trigger();
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().program, m_home.path() + u"/Help"_s);
        QCOMPARE(m_shell.calls().first().arguments, QStringList{u"[M]"_s});
    }
};

QTEST_MAIN(tst_frmText)
#include "tst_frmText.moc"
