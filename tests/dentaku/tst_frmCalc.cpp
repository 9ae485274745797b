#include "common/SharedServices.h"
#include "dentaku/CalcPad.h"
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

class tst_frmCalc : public QObject {
    Q_OBJECT
private:
    ScriptedPrompt m_prompt{u"けいさん丸"_s};
    RecordingShell m_shell;
    ManualClock m_clock{QDateTime(QDate(2004, 3, 9), QTime(10, 0))};
    QTemporaryDir m_folder;
    std::unique_ptr<SharedServices> m_services;
    std::unique_ptr<frmCalc> m_window;

    template <typename T> T* child(const QString& name)
    {
        T* found = m_window->findChild<T*>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    QString shiki() { return child<QLineEdit>(u"txtShiki"_s)->text(); }
    QString answer() { return child<QLineEdit>(u"txtAnswer"_s)->text(); }
    QString status() { return child<QLabel>(u"statusBarPart0"_s)->text(); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
        QTest::keyClick(target, k, modifiers);
    }

private Q_SLOTS:
    void init()
    {
        m_prompt.clear();
        m_shell.clear();
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock}, m_folder.path());
        m_window = std::make_unique<frmCalc>(*m_services);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void captionAndStart()
    {
        QCOMPARE(m_window->windowTitle(), u"けいさん丸  2004/03/09(火)"_s);
        QCOMPARE(child<QComboBox>(u"cboMode"_s)->currentText(), u"関数電卓"_s);
        QVERIFY(child<QAction>(u"mnuMode(0)"_s)->isChecked());
        QCOMPARE(child<QLineEdit>(u"txtMemory(1)"_s)->text(), u"0"_s);
        QVERIFY(child<QWidget>(u"optDeg"_s)->hasFocus());
        QCOMPARE(status(), child<QWidget>(u"optDeg"_s)->toolTip());
    }

    void keyboardDrivesThePad()
    {
        key(Qt::Key_3, Qt::KeypadModifier);
        key(Qt::Key_Plus, Qt::KeypadModifier);
        key(Qt::Key_4);
        QCOMPARE(shiki(), u"3+4"_s);
        key(Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(answer(), u"7"_s);
        QCOMPARE(child<QLineEdit>(u"txtAnswer"_s)->toolTip(), u"7"_s);
        QVERIFY(child<QPushButton>(u"cmdKey(41)"_s)->hasFocus());
        QCOMPARE(status(), u"計算する・・・ 「SHIFT」キー"_s);
        key(Qt::Key_X, Qt::ShiftModifier);
        QCOMPARE(child<QLineEdit>(u"txtMemory(0)"_s)->text(), u"7"_s);
        QCOMPARE(status(), u"答えを変数 Ｘ に格納・・・ 「SHIFT」+「X」キー"_s);
        key(Qt::Key_F9);
        key(Qt::Key_2);
        key(Qt::Key_Backspace);
        key(Qt::Key_X);
        QCOMPARE(shiki(), u"(3+4)^7"_s);
        key(Qt::Key_Escape);
        QCOMPARE(shiki(), QString());
        QCOMPARE(answer(), QString());
    }

    void errorMessageClears()
    {
        for (Qt::Key k : {Qt::Key_1, Qt::Key_Slash, Qt::Key_0})
            key(k, Qt::KeypadModifier);
        key(Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(m_prompt.last().text, u"11\r\n\r\n0 で除算しました。"_s);
        QCOMPARE(shiki(), QString());
    }

    void modesByListAndMenu()
    {
        child<QAction>(u"mnuMode(2)"_s)->trigger();
        QCOMPARE(child<QStackedWidget>(QString())->currentIndex(), 2);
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
        QCOMPARE(child<QLineEdit>(u"txtArea(0)"_s)->text(), u"03"_s);
        QCOMPARE(shiki(), QString());
    }

    void areaMode()
    {
        m_window->S_SetMode(1);
        auto* height = child<QLineEdit>(u"txtArea(0)"_s);
        height->selectAll();
        QTest::keyClicks(height, u"3a"_s);
        QCOMPARE(height->text(), u"3"_s);
        key(Qt::Key_Return);
        QVERIFY(child<QWidget>(u"txtArea(1)"_s)->hasFocus());
        child<QLineEdit>(u"txtArea(1)"_s)->setText(u"4"_s);
        child<QPushButton>(u"cmdShape(0)"_s)->click();
        QCOMPARE(child<QLineEdit>(u"txtResult"_s)->text(), u"6"_s);
        QCOMPARE(child<QLineEdit>(u"txtResultKind"_s)->text(), u"三角形の面積"_s);
        QCOMPARE(child<QLineEdit>(u"txtArea(2)"_s)->text(), QString());
        child<QPushButton>(u"cmdShape(3)"_s)->click();
        QCOMPARE(m_prompt.last().text, u"正しい半径を入れてください。"_s);
        QVERIFY(child<QWidget>(u"txtArea(5)"_s)->hasFocus());
        QCOMPARE(child<QLineEdit>(u"txtArea(2)"_s)->text(), u"0"_s);
        child<QLineEdit>(u"txtArea(5)"_s)->setFocus();
        key(Qt::Key_Return);
        QVERIFY(child<QWidget>(u"cmdShape(0)"_s)->hasFocus());
        key(Qt::Key_Escape);
        QCOMPARE(height->text(), u"0"_s);
        QCOMPARE(child<QLineEdit>(u"txtShapeName"_s)->text(), QString());
    }

    void extraMode()
    {
        m_window->S_SetMode(2);
        auto* value = child<QLineEdit>(u"txtValue"_s);
        QCOMPARE(child<QLabel>(u"lblAnswer"_s)->text(), u"答えは"_s);
        QTest::keyClicks(value, u"255"_s);
        child<QPushButton>(u"cmdExtra(0)"_s)->click();
        QCOMPARE(child<QLabel>(u"lblAnswer"_s)->text(), u"FF"_s);
        value->setText(u"1"_s);
        child<QPushButton>(u"cmdExtra(4)"_s)->click();
        QCOMPARE(m_prompt.last().text, u"正しい数字を入れて下さい！"_s);
        QVERIFY(value->hasFocus());
        key(Qt::Key_Escape);
        QCOMPARE(value->text(), QString());
        QCOMPARE(child<QLabel>(u"lblAnswer"_s)->text(), QString());
    }

    void help()
    {
        child<QAction>(u"mnuHelp"_s)->trigger();
        QCOMPARE(m_prompt.last().text, u"ヘルプファイルが見つかりません。"_s);
        QVERIFY(m_shell.calls().isEmpty());
        QFile helpProgram(m_folder.path() + u"/Help"_s);
        QVERIFY(helpProgram.open(QIODevice::WriteOnly));
        helpProgram.close();
        child<QAction>(u"mnuHelp"_s)->trigger();
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().program, m_folder.path() + u"/Help"_s);
        QCOMPARE(m_shell.calls().first().arguments, QStringList{u"[D]"_s});
    }
};

QTEST_MAIN(tst_frmCalc)
#include "tst_frmCalc.moc"
