/*
 * Drives the frmBackUp window through its slots using scripted services. ScriptedPrompt answers
 * dialogs, RecordingShell records shell launches and ManualClock fixes the wall clock; all three
 * go into one SharedServices built in initTestCase. init gives each test a fresh window and an
 * empty work folder. The window reads m_monotonic through the lambda passed to its constructor, so
 * tests move its schedule forward by adding milliseconds. Results are checked through the window's
 * file list, named child controls, the prompt records and the files in the work folder.
 */
#include "common/SharedServices.h"
#include "hub/ToolRegistry.h"
#include "hub/frmMain.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/care/frmBackUp.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

class tst_frmBackUp : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    // The title and the copy names are derived from this wall time, not from the real clock.
    ManualClock m_clock{QDateTime(QDate(2026, 5, 1), QTime(9, 5, 1))};
    std::unique_ptr<SharedServices> m_services;
    // QPointer goes null when the window is destroyed after a close, so cleanup's delete becomes a
    // no-op.
    QPointer<frmBackUp> m_window;
    qint64 m_monotonic = 0;

    QString work() const { return m_home.path() + u"/work"_s; }
    QString file(const QString& name) const { return work() + u'/' + name; }
    // findChild returns null when no child has that object name.
    template <typename T> T* child(const QString& name) const { return m_window->findChild<T*>(name); }
    // Lists regular files only, sorted by name, so copies and the source compare in a fixed order.
    QStringList names() const { return QDir(work()).entryList(QDir::Files, QDir::Name); }
    static bool put(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("data") == 4;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // HAKONIWA_HOME points at the temporary home, the same path that SharedServices receives.
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock}, m_home.path());
    }
    void init()
    {
        QDir(work()).removeRecursively();
        QVERIFY(QDir().mkpath(work()));
        // Drops the previous test's answers and records. ScriptedPrompt fails the test when a
        // queued answer was never asked for.
        m_prompt.clear();
        m_monotonic = 0;
        m_clock.set(QDateTime(QDate(2026, 5, 1), QTime(9, 5, 1)));
        // The lambda is the window's monotonic clock and reads m_monotonic on every call.
        m_window = new frmBackUp(*m_services, [this] { return m_monotonic; });
    }
    void cleanup()
    {
        // Stops a running schedule before deleting the window; m_window may already be null.
        if (m_window && m_window->running())
            m_window->S_Stop();
        delete m_window;
    }

    void startsIdle()
    {
        // The title shows the ManualClock time set in init.
        QCOMPARE(m_window->windowTitle(), u"とっとき箱  2026/05/01(金)  09:05:01"_s);
        QCOMPARE(child<QLineEdit>(u"txtTime"_s)->text(), u"5"_s);
        // The stop button and mnuStop are disabled while idle.
        QVERIFY(!child<QToolButton>(u"cmdTool(3)"_s)->isEnabled());
        QVERIFY(!child<QAction>(u"mnuStop"_s)->isEnabled());
        QCOMPARE(child<QToolButton>(u"cmdTool(0)"_s)->toolTip(),
                 u"バックアップするファイルを追加します(Ctrl+Insert)"_s);
    }

    void addKeepsFilesOnceAndSkipsOthers()
    {
        QVERIFY(put(file(u"a.txt"_s)));
        // The input mixes a file, a folder, a missing file and a repeat; only one entry for the
        // existing file is kept.
        m_window->S_AddFiles({file(u"a.txt"_s), work(), file(u"none.txt"_s), file(u"a.txt"_s)});
        QCOMPARE(m_window->files(), QStringList{file(u"a.txt"_s)});
    }

    void addThroughDialog()
    {
        QVERIFY(put(file(u"a.txt"_s)));
        QVERIFY(put(file(u"b.txt"_s)));
        // The answer is queued before the dialog opens. The prompt records the request, so its
        // title and multiSelect can be checked.
        m_prompt.answerFiles({file(u"a.txt"_s), file(u"b.txt"_s)});
        m_window->S_AddFileDialog();
        QCOMPARE(m_prompt.last().file.title, u"ファイル追加"_s);
        QVERIFY(m_prompt.last().file.multiSelect);
        QCOMPARE(m_window->files(), QStringList({file(u"a.txt"_s), file(u"b.txt"_s)}));
    }

    void removeSelectsNeighbour()
    {
        for (const QString& n : {u"a"_s, u"b"_s, u"c"_s}) {
            QVERIFY(put(file(n)));
            m_window->S_AddFiles({file(n)});
        }
        auto* list = child<QListWidget>(u"lstFile"_s);
        // Removing the last row (index 2) moves the selection to the new last row, index 1.
        list->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
        m_window->S_RemoveSelected();
        QCOMPARE(m_window->files(), QStringList({file(u"a"_s), file(u"b"_s)}));
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(list->item(1)->isSelected());
    }

    void startRefused_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("message");
        // Each refusal shows one exclamation message, leaves the window stopped and writes no
        // copy.
        QTest::newRow("empty list") << false << u"5"_s << u"アイテムが１つも設定されていません！"_s;
        QTest::newRow("zero") << true << u"0"_s << u"時間を正しく設定して下さい！"_s;
        QTest::newRow("no number") << true << u""_s << u"時間を正しく設定して下さい！"_s;
    }
    void startRefused()
    {
        QFETCH(bool, withFile);
        QFETCH(QString, minutes);
        QFETCH(QString, message);
        if (withFile) {
            QVERIFY(put(file(u"a.txt"_s)));
            m_window->S_AddFiles({file(u"a.txt"_s)});
        }
        child<QLineEdit>(u"txtTime"_s)->setText(minutes);
        m_window->S_Start();
        QCOMPARE(m_prompt.last().text, message);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        QVERIFY(!m_window->running());
        QCOMPARE(names(), withFile ? QStringList{u"a.txt"_s} : QStringList{});
    }

    // The first copy comes at the start; the next once the interval has passed since it.
    void backsUpOnStartAndWhenDue()
    {
        QVERIFY(put(file(u"a.txt"_s)));
        m_window->S_AddFiles({file(u"a.txt"_s)});
        // 3 minutes is 180,000 ms on the monotonic clock.
        child<QLineEdit>(u"txtTime"_s)->setText(u"3"_s);
        m_window->S_Start();
        QVERIFY(m_window->running());
        QVERIFY(!child<QLineEdit>(u"txtTime"_s)->isEnabled());
        QVERIFY(!child<QAction>(u"mnuAdd"_s)->isEnabled());
        QVERIFY(child<QToolButton>(u"cmdTool(3)"_s)->isEnabled());
        // S_Start copies at once, and the copy's name carries 09:05:01 from ManualClock.
        QCOMPARE(names(), QStringList({u"20260501-090501_a.txt"_s, u"a.txt"_s}));
        QCOMPARE(child<QLabel>(u"lblLast"_s)->text(), u"2026/05/01 09:05:01"_s);

        // The wall clock jumps ahead by an hour: only the monotonic one counts.
        m_clock.set(QDateTime(QDate(2026, 5, 1), QTime(10, 5, 1)));
        // 179,000 ms is one second short of 180,000, so no copy is made. The next 1,000 ms reaches
        // the interval, and the copy is named after the wall time 10:05:01.
        m_monotonic += 179'000;
        m_window->S_Tick();
        QCOMPARE(names().size(), 2);
        m_monotonic += 1'000;
        m_window->S_Tick();
        QCOMPARE(names(), QStringList({u"20260501-090501_a.txt"_s, u"20260501-100501_a.txt"_s, u"a.txt"_s}));

        // After S_Stop, ticks copy nothing even much later, and mnuStart is enabled again.
        m_window->S_Stop();
        QVERIFY(child<QAction>(u"mnuStart"_s)->isEnabled());
        m_monotonic += 1'000'000;
        m_window->S_Tick();
        QCOMPARE(names().size(), 3);
    }

    void failureShownInWindow()
    {
        QVERIFY(put(file(u"a.txt"_s)));
        m_window->S_AddFiles({file(u"a.txt"_s)});
        // A listed file replaced by a pipe cannot be copied.
        QVERIFY(QFile::remove(file(u"a.txt"_s)));
        // The listed path still exists but is a FIFO. The window starts anyway and shows the
        // failure in lblError, with no prompt.
        QVERIFY(::mkfifo(QFile::encodeName(file(u"a.txt"_s)).constData(), 0600) == 0);
        m_window->S_Start();
        QVERIFY(m_window->running());
        auto* label = child<QLabel>(u"lblError"_s);
        QVERIFY(!label->isHidden());
        QVERIFY2(label->text().contains(file(u"a.txt"_s)), qPrintable(label->text()));
        QVERIFY(m_prompt.records().isEmpty());
    }

    void closeWhileRunningAsks_data()
    {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("ok") << MsgAnswer::Ok << true;
        QTest::newRow("cancel") << MsgAnswer::Cancel << false;
    }
    void closeWhileRunningAsks()
    {
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, closed);
        QVERIFY(put(file(u"a.txt"_s)));
        m_window->S_AddFiles({file(u"a.txt"_s)});
        m_window->S_Start();
        // The answer is queued before close(); close() returns false when the close is refused.
        m_prompt.answerMessage(answer);
        QCOMPARE(m_window->close(), closed);
        QVERIFY(m_prompt.last().text.startsWith(u"終了すると設定が無効になりますがよろしいですか？\r\n"_s));
        // Flushing deferred deletes lets the QPointer go null in the ok row, where the window was
        // closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_window.isNull(), closed);
    }

    void helpOpensSection()
    {
        // An empty Help file is created in the home folder. Triggering mnuHelp should make exactly
        // one shell call, with the argument "[B]".
        QFile help(m_home.path() + u"/Help"_s);
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        m_shell.clear();
        child<QAction>(u"mnuHelp"_s)->trigger();
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().arguments, QStringList{u"[B]"_s});
    }

    void hubOpensItFromItsGrid()
    {
        frmMain hub(*m_services);
        S_RegisterToolWindows(hub);
        // S_RegisterToolWindows must run before S_GoTool(5) opens the backup window from the hub's
        // grid.
        hub.S_GoTool(5);
        QWidget* tool = hub.toolWindow(u"frmBackUp"_s);
        QVERIFY(tool);
        QVERIFY(tool->isVisible());
        tool->close();
    }
};

// QTEST_MAIN is used instead of the GUI-less macro because these tests create widgets.
QTEST_MAIN(tst_frmBackUp)
#include "tst_frmBackUp.moc"
