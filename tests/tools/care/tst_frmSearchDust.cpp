/*
 * Drives the unwanted-file window through its slots, using a scripted prompt, a recording shell
 * and a frozen clock that share one services object built once for the whole run. HOME and
 * XDG_DATA_HOME point into a temporary directory, so the Trash the window moves files into lies
 * under that directory and trashed() can list it. Each test starts from an empty work folder and
 * an emptied Trash. It then seeds result rows directly with listAll() instead of running a scan,
 * queues the answer to the confirmation, and checks the disk, the last prompt and the rows left.
 * The last test opens the window through the hub by its tool number.
 */
#include "common/SharedServices.h"
#include "hub/ToolRegistry.h"
#include "hub/frmMain.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/care/frmSearchDust.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class tst_frmSearchDust : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    // Frozen at this moment so the date in the window title can be compared exactly; 2026-05-01
    // falls on a Friday, which is why the expected title ends in 金.
    ManualClock m_clock{QDateTime(QDate(2026, 5, 1), QTime(9, 5, 1))};
    std::unique_ptr<SharedServices> m_services;
    // QPointer turns null if the window is destroyed elsewhere, so the delete in cleanup() then
    // does nothing instead of deleting it twice.
    QPointer<frmSearchDust> m_window;

    // Paths are kept as raw bytes so names whose bytes are not valid text can still be created and
    // checked.
    QByteArray work() const { return QFile::encodeName(m_home.path()) + "/work"; }
    QByteArray at(const QByteArray& name) const { return work() + '/' + name; }
    static bool exists(const QByteArray& path)
    {
        // lstat does not follow a symlink, so a dangling link still counts as existing.
        struct stat st {};
        return ::lstat(path.constData(), &st) == 0;
    }
    static bool make(const QByteArray& path, mode_t mode)
    {
        // Writes one byte, closes the file, then applies the mode; the && chain returns false at
        // the first step that fails.
        FILE* f = std::fopen(path.constData(), "wb");
        // The mode is set only after writing, so a 0444 file can be made with content because it
        // was opened before it became read-only.
        return f && std::fputs("x", f) >= 0 && std::fclose(f) == 0 && ::chmod(path.constData(), mode) == 0;
    }
    // Lists the files as found and ticks them all.
    void listAll(const QList<QByteArray>& names)
    {
        // Each Found holds a display name decoded for the user and the exact bytes, so odd names
        // keep their original bytes on disk.
        QList<DustScan::Found> found;
        for (const QByteArray& name : names)
            found.append({QFile::decodeName(at(name)), at(name)});
        m_window->S_AddResults(found);
        m_window->S_TickAll(true);
    }
    QStringList trashed() const
    {
        // QDir::Hidden is needed so that names starting with a dot, such as .hidden.tmp, are
        // listed.
        return QDir(m_home.path() + u"/.local/share/Trash/files"_s).entryList(QDir::Files | QDir::Hidden);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The environment is set before the services object is built, so any paths it derives from
        // these variables land inside the temporary home.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + u"/.local/share"_s).toUtf8());
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock}, m_home.path());
    }
    void init()
    {
        // Removes what the previous test left, including the Trash, so trashed() sees only files
        // this test sent there.
        QDir(QFile::decodeName(work())).removeRecursively();
        QDir(m_home.path() + u"/.local/share/Trash"_s).removeRecursively();
        QVERIFY(QDir().mkpath(QFile::decodeName(work())));
        // Clears recorded prompts so that last() always refers to a message from this test.
        m_prompt.clear();
        m_window = new frmSearchDust(*m_services);
    }
    void cleanup() { delete m_window; }

    void startsOnHomeMount()
    {
        QCOMPARE(m_window->windowTitle(), u"不要ファイル発見  2026/05/01(金)"_s);
        auto* kinds = m_window->findChild<QListWidget*>(u"lstKind"_s);
        // Five kinds, every one ticked, with the first row current; the Stop button starts
        // disabled and permanent deletion starts off.
        QCOMPARE(kinds->count(), 5);
        QCOMPARE(kinds->item(0)->text(), u"壊れたランチャー (*.desktop)"_s);
        QCOMPARE(kinds->currentRow(), 0);
        for (int i = 0; i < kinds->count(); ++i)
            QCOMPARE(kinds->item(i)->checkState(), Qt::Checked);
        QVERIFY(!m_window->findChild<QWidget*>(u"cmdStop"_s)->isEnabled());
        QVERIFY(!m_window->findChild<QCheckBox*>(u"chkPermanent"_s)->isChecked());
    }

    void searchWithoutKindRefused()
    {
        auto* kinds = m_window->findChild<QListWidget*>(u"lstKind"_s);
        for (int i = 0; i < kinds->count(); ++i)
            kinds->item(i)->setCheckState(Qt::Unchecked);
        // With no kind ticked the search is refused and a warning is shown instead.
        m_window->S_Search();
        QCOMPARE(m_prompt.last().text, u"検索対象ファイルの種類を選択(チェック)してください！"_s);
    }

    void deleteGoesToTrashByDefault()
    {
        QVERIFY(make(at("a.tmp"), 0644));
        listAll({"a.tmp"});
        // The answer is queued before S_Delete, and the scripted prompt hands it back when the
        // window asks for confirmation.
        m_prompt.answerMessage(MsgAnswer::Ok);
        m_window->S_Delete();
        QCOMPARE(m_prompt.last().text, u"削除しても良いですか？"_s);
        QVERIFY(!exists(at("a.tmp")));
        QCOMPARE(trashed(), QStringList{u"a.tmp"_s});
        // Rows whose files were deleted are removed from the results.
        QVERIFY(m_window->results().isEmpty());
    }

    void cancelKeepsEverything()
    {
        QVERIFY(make(at("a.tmp"), 0644));
        listAll({"a.tmp"});
        m_prompt.answerMessage(MsgAnswer::Cancel);
        m_window->S_Delete();
        QVERIFY(exists(at("a.tmp")));
        // Cancel leaves both the file and its row in place.
        QCOMPARE(m_window->results().size(), 1);
    }

    void readOnlyAndHidden_data()
    {
        // Rows: without chkReadOnly, read-only and hidden files are skipped and counted; with it
        // they are deleted; adding chkPermanent deletes them without using the Trash.
        QTest::addColumn<bool>("withReadOnly");
        QTest::addColumn<bool>("permanent");
        QTest::newRow("skipped and counted") << false << false;
        QTest::newRow("deleted with the tick") << true << false;
        QTest::newRow("deleted for good") << true << true;
    }
    void readOnlyAndHidden()
    {
        QFETCH(bool, withReadOnly);
        QFETCH(bool, permanent);
        QVERIFY(make(at("ro.bak"), 0444));
        QVERIFY(make(at(".hidden.tmp"), 0644));
        QVERIFY(make(at("plain.bak"), 0644));
        listAll({"ro.bak", ".hidden.tmp", "plain.bak"});
        if (withReadOnly)
            m_window->findChild<QCheckBox*>(u"chkReadOnly"_s)->click();
        if (permanent)
            m_window->findChild<QCheckBox*>(u"chkPermanent"_s)->click();
        // The permanent checkbox and its menu action are kept in step.
        QCOMPARE(m_window->findChild<QAction*>(u"mnuPermanent"_s)->isChecked(), permanent);
        m_prompt.answerMessage(MsgAnswer::Ok);
        m_window->S_Delete();
        QVERIFY(!exists(at("plain.bak")));
        QCOMPARE(exists(at("ro.bak")), !withReadOnly);
        QCOMPARE(exists(at(".hidden.tmp")), !withReadOnly);
        if (!withReadOnly) {
            // The count of 2 is ro.bak and .hidden.tmp, while plain.bak is still deleted.
            QCOMPARE(m_prompt.last().text, u"2個のファイルが読み取り専用、または隠しファイルなので削除できませんでした。"_s);
            QCOMPARE(m_window->results().size(), 2);
        } else {
            QVERIFY(m_window->results().isEmpty());
            // A hidden file keeps its name on its way to the Trash.
            QCOMPARE(trashed().contains(u".hidden.tmp"_s), !permanent);
        }
        // The Trash is empty exactly when deletion is permanent; in the first row plain.bak alone
        // is trashed, so it is not empty.
        QCOMPARE(trashed().isEmpty(), permanent);
    }

    void namesNotUtf8()
    {
        // A name whose bytes are not valid UTF-8, which is the case this test is named for.
        const QByteArray odd = "\xff\xfe.tmp";
        QVERIFY(make(at(odd), 0644));
        listAll({odd});
        m_prompt.answerMessage(MsgAnswer::Ok);
        m_window->S_Delete();
        // The Trash's records hold names as text: such a file stays, and the window says why.
        QVERIFY(exists(at(odd)));
        // Checked as a substring because the message names the permanent-delete option; QVERIFY2
        // prints the actual text if it fails.
        QVERIFY2(m_prompt.last().text.contains(u"完全に削除する"_s), qPrintable(m_prompt.last().text));
        QCOMPARE(m_window->results().size(), 1);
        // With permanent deletion ticked, the same file is removed because it no longer needs a
        // Trash record.
        m_window->findChild<QCheckBox*>(u"chkPermanent"_s)->click();
        m_prompt.answerMessage(MsgAnswer::Ok);
        m_window->S_Delete();
        QVERIFY(!exists(at(odd)));
        QVERIFY(m_window->results().isEmpty());
    }

    void helpAndHub()
    {
        // An empty Help file is created in the home folder; the help action then makes exactly one
        // shell call, with the argument this window passes.
        QFile help(m_home.path() + u"/Help"_s);
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        m_shell.clear();
        m_window->findChild<QAction*>(u"mnuHelp"_s)->trigger();
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().arguments, QStringList{u"[P]"_s});

        frmMain hub(*m_services);
        S_RegisterToolWindows(hub);
        // Tool number 16 must open this window through the hub's registry, and the window must be
        // visible.
        hub.S_GoTool(16);
        QWidget* tool = hub.toolWindow(u"frmSearchDust"_s);
        QVERIFY(tool);
        QVERIFY(tool->isVisible());
        tool->close();
    }
};

QTEST_MAIN(tst_frmSearchDust)
#include "tst_frmSearchDust.moc"
