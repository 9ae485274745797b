/*
 * Checks the window that clears the read-only bit from the files under a folder, using the same
 * scripted prompt, recording shell and frozen clock as the other tool tests. Each test recreates
 * work/ro.txt with mode 0444 and points the window's file pane at the work folder before acting.
 * mode() reads the permission bits back so each test can tell whether the unlock ran.
 */
#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "hub/ToolRegistry.h"
#include "hub/frmMain.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/care/frmUnLock.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

class tst_frmUnLock : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    ManualClock m_clock{QDateTime(QDate(2026, 5, 1), QTime(9, 5, 1))};
    std::unique_ptr<SharedServices> m_services;
    QPointer<frmUnLock> m_window;

    QString work() const { return m_home.path() + u"/work"_s; }
    QString locked() const { return work() + u"/ro.txt"_s; }
    int mode() const
    {
        struct stat st {};
        // Returns -1 when stat fails, so a missing file never matches an expected mode; masking
        // with 0777 keeps only the permission bits, so a read-only regular file reads 0444 and not
        // 0100444.
        return ::stat(QFile::encodeName(locked()).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock}, m_home.path());
    }
    void init()
    {
        QDir(work()).removeRecursively();
        QVERIFY(QDir().mkpath(work()));
        QFile f(locked());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The file is made read-only only after it is created, because a 0444 file could not be
        // opened for writing.
        QVERIFY(::chmod(QFile::encodeName(locked()).constData(), 0444) == 0);
        m_prompt.clear();
        m_window = new frmUnLock(*m_services);
        // The window under test works on the work folder, while a freshly built window starts in
        // the home folder.
        QVERIFY(m_window->filePane()->S_SetFolder(work()));
    }
    void cleanup() { delete m_window; }

    void startsInHome()
    {
        QCOMPARE(m_window->windowTitle(), u"かぎはずし  2026/05/01(金)"_s);
        frmUnLock fresh(*m_services);
        // Comparing QDir objects rather than strings lets two spellings of the same folder match.
        QCOMPARE(QDir(fresh.filePane()->folder()), QDir(m_home.path()));
    }

    void executeAsksFirst_data()
    {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<int>("expected");
        // Cancel leaves 0444; OK adds owner write, giving 0644.
        QTest::newRow("cancel changes nothing") << MsgAnswer::Cancel << 0444;
        QTest::newRow("ok unlocks") << MsgAnswer::Ok << 0644;
    }
    void executeAsksFirst()
    {
        QFETCH(MsgAnswer, answer);
        QFETCH(int, expected);
        m_prompt.answerMessage(answer);
        m_window->findChild<QAction*>(u"mnuExe"_s)->trigger();
        // The question shows the folder path and then the question text; first() is used because
        // OK adds a second message after it.
        QCOMPARE(m_prompt.records().first().text, work() + u"/以下の全ファイルを一括解除しても良いですか？"_s);
        QCOMPARE(mode(), expected);
        if (answer == MsgAnswer::Ok) {
            QCOMPARE(m_prompt.last().text, u"一括読取属性解除を実行しました。"_s);
            QCOMPARE(m_prompt.last().icon, MsgIcon::Information);
            // After the run the window's central widget is enabled again.
            QVERIFY(m_window->centralWidget()->isEnabled());
        } else {
            // On cancel the question is the only message shown.
            QCOMPARE(m_prompt.records().size(), 1);
        }
    }

    void helpAndHub()
    {
        QFile help(m_home.path() + u"/Help"_s);
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        m_shell.clear();
        m_window->findChild<QAction*>(u"mnuHelp"_s)->trigger();
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().arguments, QStringList{u"[K]"_s});

        frmMain hub(*m_services);
        S_RegisterToolWindows(hub);
        // Tool number 6 opens this window through the hub.
        hub.S_GoTool(6);
        QWidget* tool = hub.toolWindow(u"frmUnLock"_s);
        QVERIFY(tool);
        QVERIFY(tool->isVisible());
        tool->close();
    }
};

QTEST_MAIN(tst_frmUnLock)
#include "tst_frmUnLock.moc"
