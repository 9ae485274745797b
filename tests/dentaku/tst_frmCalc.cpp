/*
 * Drives the calculator window `frmCalc` from the outside, checking its widgets by object name. A
 * scripted prompt stands in for message boxes, a recording shell for launching programs, and a
 * manual clock for the current time. `init` builds a fresh `SharedServices` and window before
 * every test and waits until the window is active. This matters because most checks rely on where
 * keyboard focus lands. The helper methods send keys to whichever widget has focus and read the
 * expression, answer and status texts back. `cleanup` destroys the window, so no focus or field
 * state carries over from one test to the next.
 */
#include "common/SharedServices.h"
#include "dentaku/AreaCalc.h"
#include "dentaku/CalcPad.h"
#include "dentaku/LeftElidedLabel.h"
#include "dentaku/frmCalc.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

// Each private slot is one test. The `_data` slots feed the slot of the same name row by row, and
// `init` and `cleanup` wrap every row.
class tst_frmCalc : public QObject {
    Q_OBJECT
private:
    // Records every message the window would show. The tests read the latest one with
    // `last().text`.
    ScriptedPrompt m_prompt{u"けいさん丸"_s};
    // Records program launches instead of performing them. The help test relies on it.
    RecordingShell m_shell;
    // Fixed at a Tuesday morning, so the date in the caption is predictable.
    ManualClock m_clock{QDateTime(QDate(2004, 3, 9), QTime(10, 0))};
    // Serves as the folder where the window looks for its help program. It starts empty, so the
    // help program is missing until a test creates it.
    QTemporaryDir m_folder;
    // Rebuilt in `init` before the window that is constructed from it. Both are held by pointer so
    // they can be recreated for each test.
    std::unique_ptr<SharedServices> m_services;
    std::unique_ptr<frmCalc> m_window;

    // Looks a widget up by object name. A missing name stops the whole run with `qFatal` instead
    // of handing a null pointer to the checks.
    template <typename T> T* child(const QString& name)
    {
        T* found = m_window->findChild<T*>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    // `txtShiki` holds the expression being built, and `txtAnswer` holds its result.
    QString shiki() { return child<QLineEdit>(u"txtShiki"_s)->text(); }
    QString answer() { return child<QLineEdit>(u"txtAnswer"_s)->text(); }
    QString status() { return child<QLabel>(u"statusBarPart0"_s)->text(); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sends the key where a user's key would go: to the focused widget, or to the window
        // itself when nothing has focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
        QTest::keyClick(target, k, modifiers);
    }
    void type(const QString& text)
    {
        // Unlike `key`, this sends to the focused widget without a fallback, so a test must have
        // put focus on a widget first.
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // Returns the `i`-th area-mode entry field, named `txtArea(i)`.
    QLineEdit* field(int index) { return child<QLineEdit>(u"txtArea(%1)"_s.arg(index)); }
    // Presses the pad's buttons by caption, blank-separated.
    void pressButtons(const QString& captions)
    {
        // `SkipEmptyParts` lets callers leave extra or trailing blanks, such as the blank left
        // after "list" is cut off.
        for (const QString& caption : captions.split(u' ', Qt::SkipEmptyParts))
            m_window->calcPad()->pressButton(CalcEngine::buttonForCaption(caption));
    }
    // Keys as a keyboard sends them: "p" before a key means the numeric pad's; "+" and "*" come
    // with Shift, as on a keyboard without a pad.
    void typeKeys(const QString& keys)
    {
        // Tokens that are not digits are mapped to the key and modifiers a keyboard would send.
        // The "Shift" entry is a lone Shift press, which the window treats as calculate.
        static const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> names = {
            {u"+"_s, {Qt::Key_Plus, Qt::ShiftModifier}}, {u"*"_s, {Qt::Key_Asterisk, Qt::ShiftModifier}},
            {u"-"_s, {Qt::Key_Minus, Qt::NoModifier}}, {u"/"_s, {Qt::Key_Slash, Qt::NoModifier}},
            {u"."_s, {Qt::Key_Period, Qt::NoModifier}}, {u"Enter"_s, {Qt::Key_Return, Qt::NoModifier}},
            {u"F2"_s, {Qt::Key_F2, Qt::NoModifier}}, {u"BS"_s, {Qt::Key_Backspace, Qt::NoModifier}},
            {u"Esc"_s, {Qt::Key_Escape, Qt::NoModifier}}, {u"Shift"_s, {Qt::Key_Shift, Qt::ShiftModifier}},
            {u"Down"_s, {Qt::Key_Down, Qt::NoModifier}}};
        for (QString token : keys.split(u' ', Qt::SkipEmptyParts)) {
            // The size check keeps a token of just "p" from being read as a pad prefix with
            // nothing after it.
            const bool pad = token.size() > 1 && token.startsWith(u'p');
            if (pad)
                token.remove(0, 1);
            // The digit key is the default, so any unknown token that is not a number silently
            // becomes Key_0.
            Qt::Key k = Qt::Key(Qt::Key_0 + token.toInt());
            Qt::KeyboardModifiers modifiers = Qt::NoModifier;
            if (names.contains(token)) {
                k = names.value(token).first;
                modifiers = names.value(token).second;
            }
            // The numeric pad's Enter is a separate key from Return, so "pEnter" must send
            // Key_Enter to exercise the pad's own Enter.
            if (token == u"Enter"_s && pad)
                k = Qt::Key_Enter;
            // Pad keys carry `KeypadModifier` in addition to their own modifiers, as real pad key
            // events do.
            key(k, pad ? modifiers | Qt::KeypadModifier : modifiers);
        }
    }

private Q_SLOTS:
    void init()
    {
        // The prompt and shell outlive the tests, so their records are emptied here to leave each
        // test with only its own messages and launches.
        m_prompt.clear();
        m_shell.clear();
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock}, m_folder.path());
        m_window = std::make_unique<frmCalc>(*m_services);
        m_window->show();
        // Focus checks need an active window. Without the wait, `focusWidget()` can still be null
        // and `key()` would fall back to the window.
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    // The window is destroyed after each test, before the next `init` replaces the services it
    // refers to.
    void cleanup() { m_window.reset(); }

    void captionAndStart()
    {
        // The caption shows the program name, two blanks and the clock's date with its weekday,
        // taken from `m_clock` rather than the real time.
        QCOMPARE(m_window->windowTitle(), u"けいさん丸  2004/03/09(火)"_s);
        QCOMPARE(child<QComboBox>(u"cboMode"_s)->currentText(), u"関数電卓"_s);
        QVERIFY(child<QAction>(u"mnuMode(0)"_s)->isChecked());
        QCOMPARE(child<QLabel>(u"txtMemory(1)"_s)->text(), u"0"_s);
        // The window starts with focus on the degrees option, and the status bar shows the tooltip
        // of whatever has focus.
        QVERIFY(child<QWidget>(u"optDeg"_s)->hasFocus());
        QCOMPARE(status(), child<QWidget>(u"optDeg"_s)->toolTip());
    }

    void keyboardDrivesThePad()
    {
        key(Qt::Key_3, Qt::KeypadModifier);
        key(Qt::Key_Plus, Qt::KeypadModifier);
        key(Qt::Key_4);
        QCOMPARE(shiki(), u"3+4"_s);
        // A lone Shift press calculates. 3 + 4 gives 7, which also appears as the answer's
        // tooltip.
        key(Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(answer(), u"7"_s);
        QCOMPARE(child<QLineEdit>(u"txtAnswer"_s)->toolTip(), u"7"_s);
        // After calculating, focus moves to the pad button at index 41, and the status bar
        // describes that button and its keys.
        QVERIFY(child<QPushButton>(u"cmdKey(41)"_s)->hasFocus());
        QCOMPARE(status(), u"計算する・・・ 「SHIFT」キー・「Enter」キー"_s);
        // Shift+X stores the answer in memory 0, shown in `txtMemory(0)`.
        key(Qt::Key_X, Qt::ShiftModifier);
        QCOMPARE(child<QLabel>(u"txtMemory(0)"_s)->text(), u"7"_s);
        QCOMPARE(status(), u"答えを変数 Ｘ に格納・・・ 「SHIFT」+「X」キー"_s);
        key(Qt::Key_F9);
        key(Qt::Key_2);
        key(Qt::Key_Backspace);
        // The resulting expression "(3+4)^7" shows that F9 wrapped the expression and added a
        // power, that the 2 was removed again, and that X without Shift inserted the stored 7.
        key(Qt::Key_X);
        QCOMPARE(shiki(), u"(3+4)^7"_s);
        // Escape clears both the expression and the answer.
        key(Qt::Key_Escape);
        QCOMPARE(shiki(), QString());
        QCOMPARE(answer(), QString());
    }

    void errorMessageClears()
    {
        // The keys come from the numeric pad, so they reach the pad even though focus has not been
        // moved to it.
        for (Qt::Key k : {Qt::Key_1, Qt::Key_Slash, Qt::Key_0})
            key(k, Qt::KeypadModifier);
        key(Qt::Key_Shift, Qt::ShiftModifier);
        // Dividing by zero produces a message that starts with "11" and two CRLF pairs. The
        // expression is then emptied rather than kept for editing.
        QCOMPARE(m_prompt.last().text, u"11\r\n\r\n0 で除算しました。"_s);
        QCOMPARE(shiki(), QString());
    }

    void modesByListAndMenu()
    {
        child<QAction>(u"mnuMode(2)"_s)->trigger();
        // `findChild` with an empty name returns the window's stacked widget, whose page index
        // equals the mode number.
        QCOMPARE(child<QStackedWidget>(QString())->currentIndex(), 2);
        // The menu actions and the mode list stay in step, and only the current mode's action is
        // checked.
        QCOMPARE(child<QComboBox>(u"cboMode"_s)->currentIndex(), 2);
        QVERIFY(!child<QAction>(u"mnuMode(0)"_s)->isChecked());
        QVERIFY(child<QAction>(u"mnuMode(2)"_s)->isChecked());
        QVERIFY(child<QWidget>(u"txtValue"_s)->hasFocus());
        QCOMPARE(status(), u"値を入力して下さい"_s);
        child<QComboBox>(u"cboMode"_s)->setCurrentIndex(1);
        QVERIFY(child<QAction>(u"mnuMode(1)"_s)->isChecked());
        QVERIFY(child<QWidget>(u"txtArea(0)"_s)->hasFocus());
        // Digits are typed into the field, not pressed on the hidden pad.
        key(Qt::Key_3);
        // In area mode the digit goes into the focused field. The expression stays empty, so the
        // hidden pad did not receive it.
        QCOMPARE(child<QLineEdit>(u"txtArea(0)"_s)->text(), u"3"_s);
        QCOMPARE(shiki(), QString());
    }

    void areaMode()
    {
        m_window->S_SetMode(1);
        auto* height = child<QLineEdit>(u"txtArea(0)"_s);
        height->selectAll();
        QTest::keyClicks(height, u"3a"_s);
        // The field drops characters that cannot belong to a number, so "3a" is kept as "3".
        QCOMPARE(height->text(), u"3"_s);
        // Return moves focus to the next field instead of calculating.
        key(Qt::Key_Return);
        QVERIFY(child<QWidget>(u"txtArea(1)"_s)->hasFocus());
        child<QLineEdit>(u"txtArea(1)"_s)->setText(u"4"_s);
        child<QPushButton>(u"cmdShape(0)"_s)->click();
        QCOMPARE(child<QLineEdit>(u"txtResult"_s)->text(), u"6"_s);
        QCOMPARE(child<QLineEdit>(u"txtResultKind"_s)->text(), u"三角形の面積"_s);
        // Field 2, which the triangle does not use, stays empty after an accepted calculation.
        QCOMPARE(child<QLineEdit>(u"txtArea(2)"_s)->text(), QString());
        child<QPushButton>(u"cmdShape(3)"_s)->click();
        // A refusal focuses the missing radius field and turns the unused blank fields into "0",
        // matching what `AreaCalc` returns.
        QCOMPARE(m_prompt.last().text, u"正しい半径を入れてください。"_s);
        QVERIFY(child<QWidget>(u"txtArea(5)"_s)->hasFocus());
        QCOMPARE(child<QLineEdit>(u"txtArea(2)"_s)->text(), u"0"_s);
        child<QLineEdit>(u"txtArea(5)"_s)->setFocus();
        // Return in the last field moves focus to the first shape button.
        key(Qt::Key_Return);
        QVERIFY(child<QWidget>(u"cmdShape(0)"_s)->hasFocus());
        // Escape resets every field to "0" and clears the shape name.
        key(Qt::Key_Escape);
        QCOMPARE(height->text(), u"0"_s);
        QCOMPARE(child<QLineEdit>(u"txtShapeName"_s)->text(), QString());
    }

    void extraMode()
    {
        m_window->S_SetMode(2);
        auto* value = child<QLineEdit>(u"txtValue"_s);
        // Before any operation the label shows its caption instead of an answer.
        QCOMPARE(child<QLabel>(u"lblAnswer"_s)->text(), u"答えは"_s);
        QTest::keyClicks(value, u"255"_s);
        child<QPushButton>(u"cmdExtra(0)"_s)->click();
        QCOMPARE(child<QLabel>(u"lblAnswer"_s)->text(), u"FF"_s);
        value->setText(u"1"_s);
        // The value 1 is refused with the not-a-number message, and focus goes back to the value
        // field.
        child<QPushButton>(u"cmdExtra(4)"_s)->click();
        QCOMPARE(m_prompt.last().text, u"正しい数字を入れて下さい！"_s);
        QVERIFY(value->hasFocus());
        // Escape empties both the value field and the answer label.
        key(Qt::Key_Escape);
        QCOMPARE(value->text(), QString());
        QCOMPARE(child<QLabel>(u"lblAnswer"_s)->text(), QString());
    }

    // Typing into a field that holds a value replaces the value, however the field was entered.
    void fieldEntrySelectsTheValue_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("entered");
        QTest::newRow("mouse") << u"mouse"_s << 1;
        QTest::newRow("Tab") << u"Tab"_s << 1;
        QTest::newRow("Shift+Tab") << u"Backtab"_s << 0;
        QTest::newRow("mode list") << u"list"_s << 0;
        QTest::newRow("mode menu") << u"menu"_s << 0;
        QTest::newRow("Enter") << u"Enter"_s << 1;
        QTest::newRow("refusal") << u"refusal"_s << 0;
    }
    void fieldEntrySelectsTheValue()
    {
        QFETCH(QString, how);
        QFETCH(int, entered);
        m_window->S_SetMode(1);
        // The fields hold 0, 11, 22, … 55, so typing 7 would give a longer text if the old value
        // were not selected.
        for (int i = 0; i < 6; ++i)
            field(i)->setText(u"%1"_s.arg(i * 11));
        // Start inside 底辺 with nothing selected, as after typing in it.
        field(1)->setFocus();
        // With the cursor in field 1 and nothing selected, any selection seen afterwards must come
        // from how the field was entered.
        field(1)->deselect();
        if (how == u"mouse"_s) {
            field(0)->setFocus();
            QTest::mouseClick(field(1), Qt::LeftButton, {}, QPoint(4, field(1)->height() / 2));
        } else if (how == u"Tab"_s) {
            field(0)->setFocus();
            key(Qt::Key_Tab);
        } else if (how == u"Backtab"_s) {
            // Shift+Tab from field 1 lands in field 0.
            key(Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (how == u"list"_s) {
            // Leaving area mode and coming back enters field 0 again, so its value must be
            // selected again.
            child<QComboBox>(u"cboMode"_s)->setCurrentIndex(0);
            child<QComboBox>(u"cboMode"_s)->setCurrentIndex(1);
        } else if (how == u"menu"_s) {
            child<QAction>(u"mnuMode(0)"_s)->trigger();
            child<QAction>(u"mnuMode(1)"_s)->trigger();
        } else if (how == u"Enter"_s) {
            field(0)->setFocus();
            key(Qt::Key_Return);
        } else {
            // Field 0 holds "0" here, and the triangle button is expected to refuse it as no
            // height and put focus on that field.
            child<QPushButton>(u"cmdShape(0)"_s)->click();
            QCOMPARE(m_prompt.last().text, u"正しい高さを入れてください。"_s);
        }
        // Every way of entering a field leaves its whole value selected, so typing 7 replaces the
        // value and the field holds just "7".
        QVERIFY(field(entered)->hasFocus());
        type(u"7"_s);
        QCOMPARE(field(entered)->text(), u"7"_s);
    }

    // The first field is entered with the mode; clicking it then is still part of entering it.
    void clickedFieldsMakeATriangle()
    {
        m_window->S_SetMode(1);
        // Field 0 already has focus from the mode change. The click must not undo the selection
        // that came with entering it.
        QTest::mouseClick(field(0), Qt::LeftButton, {}, QPoint(4, field(0)->height() / 2));
        type(u"3"_s);
        QTest::mouseClick(field(1), Qt::LeftButton, {}, QPoint(4, field(1)->height() / 2));
        type(u"4"_s);
        child<QPushButton>(u"cmdShape(0)"_s)->click();
        QCOMPARE(child<QLineEdit>(u"txtResult"_s)->text(), u"6"_s);
        // Once typed in, a click places the cursor, so a value can still be edited.
        QTest::mouseClick(field(1), Qt::LeftButton, {}, QPoint(4, field(1)->height() / 2));
        // Once typed in, the click at x = 4 puts the cursor before the 4, so typing 1 gives "14"
        // and not "1".
        type(u"1"_s);
        QCOMPARE(field(1)->text(), u"14"_s);
    }

    // A refused calculation must not leave the previous answer under the new question.
    void refusalEmptiesTheResult_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("shown");
        // "1" followed by 200 zeros is 1E200. The trapezoid then gives (1E200 + 1E200) × 1E200 / 2
        // = 1E400, which is beyond the double range.
        const QString huge = u"1"_s + QString(200, u'0');
        QTest::newRow("missing field") << 1 << QStringList{u"3"_s, u"4"_s, QString()} << int(AreaCalc::Trapezoid)
                                       << u"正しい上辺を入れてください。"_s
                                       << QStringList{u"台形"_s, u"台形の面積"_s, QString()};
        // Even on overflow the shape name and kind switch to the trapezoid, and only the result is
        // emptied.
        QTest::newRow("overflow") << 1 << QStringList{huge, huge, huge} << int(AreaCalc::Trapezoid)
                                  << u"6\r\n\r\nオーバーフローしました。"_s
                                  << QStringList{u"台形"_s, u"台形の面積"_s, QString()};
        // In the extra rows, `shape` is the index of the `cmdExtra` button, and `shown` holds only
        // the answer label.
        QTest::newRow("extra not a number") << 2 << QStringList{u"abc"_s} << 0 << u"正しい数字を入れて下さい！"_s
                                            << QStringList{QString()};
        QTest::newRow("extra not hexadecimal") << 2 << QStringList{u"xyz"_s} << 3 << u"正しい値を入れて下さい！"_s
                                               << QStringList{QString()};
    }
    void refusalEmptiesTheResult()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, fields);
        QFETCH(int, shape);
        QFETCH(QString, message);
        QFETCH(QStringList, shown);
        m_window->S_SetMode(mode);
        if (mode == 1) {
            field(0)->setText(u"3"_s);
            field(1)->setText(u"4"_s);
            child<QPushButton>(u"cmdShape(0)"_s)->click();
            QCOMPARE(child<QLineEdit>(u"txtResult"_s)->text(), u"6"_s);
            // Fields beyond those listed keep their earlier values, so the "3" and "4" from the
            // triangle stay in fields 0 and 1.
            for (int i = 0; i < fields.size(); ++i)
                field(i)->setText(fields.at(i));
            child<QPushButton>(u"cmdShape(%1)"_s.arg(shape))->click();
            QCOMPARE(m_prompt.last().text, message);
            // The first calculation's 6 must not survive under the new shape, while the name and
            // kind follow the shape that was refused.
            QCOMPARE((QStringList{child<QLineEdit>(u"txtShapeName"_s)->text(),
                                  child<QLineEdit>(u"txtResultKind"_s)->text(),
                                  child<QLineEdit>(u"txtResult"_s)->text()}),
                     shown);
        } else {
            auto* value = child<QLineEdit>(u"txtValue"_s);
            value->setText(u"255"_s);
            child<QPushButton>(u"cmdExtra(0)"_s)->click();
            QCOMPARE(child<QLabel>(u"lblAnswer"_s)->text(), u"FF"_s);
            value->setText(fields.first());
            child<QPushButton>(u"cmdExtra(%1)"_s.arg(shape))->click();
            QCOMPARE(m_prompt.last().text, message);
            QCOMPARE(QStringList{child<QLabel>(u"lblAnswer"_s)->text()}, shown);
            // After a refusal the whole value is selected in the value field, so the next typing
            // replaces it.
            QVERIFY(value->hasFocus());
            QCOMPARE(value->selectedText(), fields.first());
        }
    }

    // The memories show the longest number whole at the window's own size; squeezed, they keep
    // the end (the exponent) in view and the tool tip holds the whole number.
    void memoryShowsTheWholeNumber()
    {
        // 0 − 10 gives −10, raising it to the 301st power gives −1E301, and multiplying by
        // 1.234567890123456789… shows the answer rounded to 15 significant digits.
        pressButtons(u"0 - 1 0 = ^ 3 0 1 = * 1 . 2 3 4 5 6 7 8 9 0 1 2 3 4 5 ="_s);
        const QString number = u"-1.23456789012345E+301"_s;
        QCOMPARE(answer(), number);
        // Copies the answer into memory 2, whose label keeps the full text and also sets it as the
        // tooltip.
        m_window->calcPad()->storeMemory(2);
        auto* memory = child<LeftElidedLabel>(u"txtMemory(2)"_s);
        QCOMPARE(memory->text(), number);
        QCOMPARE(memory->toolTip(), number);
        // The test screen is narrower than the window wants to be.
        m_window->resize(m_window->sizeHint());
        // Resizing is carried out through events, so the shown text is polled until the layout
        // settles.
        QTRY_COMPARE(memory->shownText(), number);
        m_window->resize(m_window->minimumSizeHint());
        // At the minimum size the label drops characters from the left, marks the cut with "…" and
        // keeps the exponent "E+301" visible.
        QTRY_VERIFY(memory->shownText() != number);
        QVERIFY2(memory->shownText().startsWith(u'…') && memory->shownText().endsWith(u"E+301"_s),
                 qPrintable(memory->shownText()));
        QCOMPARE(memory->toolTip(), number);
    }

    // Whatever has the focus, the pad's keys work; only the keys that step through the modes
    // stay with the mode list. The main keyboard's operators and Enter calculate too.
    void keyboardWorksEverywhere_data()
    {
        // The four letters "list" are removed and the captions before them are pressed. Rows
        // without "list" keep the initial focus on the degrees option.
        QTest::addColumn<QString>("before");  // buttons pressed first, then the focus goes to the list
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shiki");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("mode");
        QTest::newRow("list: digit") << u"list"_s << u"7"_s << u"7"_s << QString() << 0;
        QTest::newRow("list: pad digit") << u"list"_s << u"p7"_s << u"7"_s << QString() << 0;
        QTest::newRow("list: pad operator") << u"1 list"_s << u"p+"_s << u"1+"_s << QString() << 0;
        // With degrees selected, F2 wraps the 90 as Sin(90), and the answer 1 shows it was
        // calculated at once.
        QTest::newRow("list: F-key") << u"9 0 list"_s << u"F2"_s << u"Sin(90)"_s << u"1"_s << 0;
        QTest::newRow("list: Backspace") << u"1 2 list"_s << u"BS"_s << u"1"_s << QString() << 0;
        QTest::newRow("list: Esc") << u"1 2 list"_s << u"Esc"_s << QString() << QString() << 0;
        QTest::newRow("list: Enter") << u"1 2 + 3 list"_s << u"Enter"_s << u"12+3"_s << u"15"_s << 0;
        // Down is the one key the mode list keeps. It changes to mode 1 and leaves the expression
        // as it was.
        QTest::newRow("list: arrow changes mode") << u"1 2 list"_s << u"Down"_s << u"12"_s << QString() << 1;
        // The "/" after the main keyboard's "-" makes the earlier part "2.5*4-1" a single group,
        // so the answer is 9 / 3 = 3.
        QTest::newRow("main keys") << QString() << u"2 . 5 * 4 - 1 / 3 Enter"_s << u"(2.5*4-1)/3"_s << u"3"_s << 0;
        QTest::newRow("pad Enter") << QString() << u"p8 p/ p2 pEnter"_s << u"8/2"_s << u"4"_s << 0;
        // A second Enter leaves both the expression and its answer of 7 unchanged.
        QTest::newRow("Enter twice") << QString() << u"3 + 4 Enter Enter"_s << u"3+4"_s << u"7"_s << 0;
    }
    void keyboardWorksEverywhere()
    {
        QFETCH(QString, before);
        QFETCH(QString, keys);
        QFETCH(QString, shiki);
        QFETCH(QString, shown);
        QFETCH(int, mode);
        if (before.endsWith(u"list"_s)) {
            // `chopped(4)` removes "list", so a row of just "list" presses no buttons.
            pressButtons(before.chopped(4));
            child<QComboBox>(u"cboMode"_s)->setFocus();
            QVERIFY(child<QComboBox>(u"cboMode"_s)->hasFocus());
        }
        typeKeys(keys);
        // The mode must stay 0 unless the mode list acted on the key.
        QCOMPARE(m_window->mode(), mode);
        QCOMPARE(this->shiki(), shiki);
        QCOMPARE(answer(), shown);
    }

    void help()
    {
        child<QAction>(u"mnuHelp"_s)->trigger();
        // With no help program in the folder, a message is shown and nothing is launched.
        QCOMPARE(m_prompt.last().text, u"ヘルプファイルが見つかりません。"_s);
        QVERIFY(m_shell.calls().isEmpty());
        // An empty file at that path is enough for the window to launch it.
        QFile helpProgram(m_folder.path() + u"/Help"_s);
        QVERIFY(helpProgram.open(QIODevice::WriteOnly));
        helpProgram.close();
        child<QAction>(u"mnuHelp"_s)->trigger();
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().program, m_folder.path() + u"/Help"_s);
        // The help program is started through the shell with the single argument "[D]".
        QCOMPARE(m_shell.calls().first().arguments, QStringList{u"[D]"_s});
    }
};

QTEST_MAIN(tst_frmCalc)
#include "tst_frmCalc.moc"
