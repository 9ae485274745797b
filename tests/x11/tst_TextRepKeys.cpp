// The find and replace dialog's access keys on a real X server with a window manager: the keys
// come from the X server (xdotool) as a user's would.
#include "common/SharedServices.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/text/frmText.h"
#include "tools/text/frmTextRep.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Starts twm as the window manager and drives the keyboard through xdotool, so focus and access
// keys go through the X server.
class tst_TextRepKeys : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QProcess m_windowManager;
    QString m_xdotool;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    ManualClock m_clock;
    std::unique_ptr<SharedServices> m_services;

    // --clearmodifiers releases modifiers still held before sending the keys. A failing check here
    // returns only from this helper.
    void pressKeys(const QString& keys)
    {
        QProcess xdotool;
        xdotool.start(m_xdotool, {u"key"_s, u"--clearmodifiers"_s, keys});
        QVERIFY(xdotool.waitForFinished(5000));
        QCOMPARE(xdotool.exitCode(), 0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // QSKIP in initTestCase skips every test in the class.
        if (QGuiApplication::platformName() != u"xcb"_s)
            QSKIP("needs an X server");
        const QString twm = QStandardPaths::findExecutable(u"twm"_s);
        m_xdotool = QStandardPaths::findExecutable(u"xdotool"_s);
        if (twm.isEmpty() || m_xdotool.isEmpty())
            QSKIP("twm and xdotool are needed");
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        const QString config = m_home.filePath(u"twmrc"_s);
        QFile rc(config);
        QVERIFY(rc.open(QIODevice::WriteOnly));
        // RandomPlacement lets twm place new windows without waiting for a click, so windows
        // appear without user input.
        rc.write("RandomPlacement\nNoTitleFocus\n");
        rc.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"LANG"_s, u"C"_s);
        m_windowManager.setProcessEnvironment(env);
        m_windowManager.start(twm, {u"-f"_s, config});
        QVERIFY(m_windowManager.waitForStarted());
        // Gives twm time to take over the display before any test window is shown.
        QTest::qWait(500);
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock});
    }
    void cleanupTestCase()
    {
        m_windowManager.terminate();
        m_windowManager.waitForFinished(3000);
    }

    // Alt+F in the dialog presses its "次を検索(&F)": the next match is selected in the editor
    // and the editor's ファイル menu stays shut.
    void accessKeysBelongToTheDialog()
    {
        QPointer<frmText> window = new frmText(*m_services);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activeEditor()->setPlainText(u"abc abc"_s);
        // Preset so S_Find opens the dialog with "bc" already in txtFind; the last check sees that
        // the key presses left it as it was.
        window->strFindText = u"bc"_s;
        window->S_Find();
        auto* dialog = window->findChild<frmTextRep*>(u"frmTextRep"_s);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCursor::setPos(dialog->mapToGlobal(dialog->rect().center()));
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QTRY_VERIFY(dialog->findChild<QPlainTextEdit*>(u"txtFind"_s)->hasFocus());

        pressKeys(u"alt+f"_s);
        // In "abc abc" the first match of "bc" starts at offset 1 and the next at 5, so each Alt+F
        // must move the selection one match on.
        QTRY_COMPARE(window->activeEditor()->textCursor().selectedText(), u"bc"_s);
        // Waits so that a menu opened by Alt+F would have time to appear before the check that no
        // popup is open.
        QTest::qWait(200);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(window->activeEditor()->textCursor().selectionStart(), 1);
        pressKeys(u"alt+f"_s);
        QTRY_COMPARE(window->activeEditor()->textCursor().selectionStart(), 5);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(dialog->findChild<QPlainTextEdit*>(u"txtFind"_s)->toPlainText(), u"bc"_s);
        // The window has no parent, so it is deleted here; QPointer guards against it having been
        // deleted already.
        delete window.data();
    }
};

int main(int argc, char* argv[])
{
    // 77 is returned when DISPLAY is empty, before a QApplication is created.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return 77;  // no X server: skipped
    QApplication app(argc, argv);
    tst_TextRepKeys test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_TextRepKeys.moc"
