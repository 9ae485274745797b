/*
 * Drives the replace window, and the hub that opens it, with a scripted prompt, a recording shell
 * and a manual clock. It checks the dropped-file list, the per-file match counts in lstCount, a
 * full run with its log and backups, the refusals, help, and launching from the hub. Services are
 * built once in initTestCase with the temporary folder as home. Each test gets a fresh work folder
 * and a new shown window, which cleanup deletes.
 */
#include "common/SharedServices.h"
#include "hub/ToolRegistry.h"
#include "hub/frmMain.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/replace/frmReplace.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_frmReplace : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    ManualClock m_clock{QDateTime(QDate(2026, 5, 1), QTime(9, 5, 1))};
    std::unique_ptr<SharedServices> m_services;
    QPointer<frmReplace> m_window;

    template <typename T> T* child(const QString& name) const
    {
        T* found = m_window->findChild<T*>(name);
        // QVERIFY2 runs inside an immediately called lambda returning void, because it cannot be
        // used in this pointer-returning function; a failure is recorded and the pointer is still
        // returned.
        [&] { QVERIFY2(found, qPrintable(name)); }();
        return found;
    }
    QString work() const { return m_home.path() + u"/work"_s; }
    QString file(const QString& name) const { return work() + u'/' + name; }
    bool put(const QString& name, const QByteArray& bytes) const
    {
        QFile out(file(name));
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
    }
    QByteArray get(const QString& name) const
    {
        QFile in(file(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    void type(const QString& find, const QString& replacement)
    {
        child<QPlainTextEdit>(u"txtFind"_s)->setPlainText(find);
        child<QPlainTextEdit>(u"txtReplace"_s)->setPlainText(replacement);
    }
    QStringList counts() const
    {
        QStringList shown;
        QListWidget* list = child<QListWidget>(u"lstCount"_s);
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        return shown;
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("HOME", m_home.path().toUtf8());
        // Both home variables point at the temporary folder, and they are set before the services
        // are built.
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        const Platform platform{&m_prompt, &m_shell, &m_clock};
        m_services = std::make_unique<SharedServices>(platform, m_home.path());
    }
    void init()
    {
        QDir(work()).removeRecursively();
        QVERIFY(QDir().mkpath(work()));
        m_prompt.clear();
        m_shell.clear();
        m_window = new frmReplace(*m_services);
        // The window is shown so key clicks reach its lists and hub checks can rely on visibility.
        m_window->show();
    }
    void cleanup()
    {
        delete m_window;
    }

    void startsEmptyWithOptionsOff()
    {
        QCOMPARE(m_window->windowTitle(), u"複数テキスト一括置換"_s);
        QVERIFY(!child<QCheckBox>(u"chkCase"_s)->isChecked());
        QVERIFY(!child<QAction>(u"mnuBackup"_s)->isChecked());
        // The menu action and the check box mirror each other in both directions.
        child<QAction>(u"mnuCase"_s)->trigger();
        QVERIFY(child<QCheckBox>(u"chkCase"_s)->isChecked());
        child<QCheckBox>(u"chkBackup"_s)->click();
        QVERIFY(child<QAction>(u"mnuBackup"_s)->isChecked());
    }

    void dropsListEachFileOnce()
    {
        QVERIFY(put(u"a.txt"_s, "a") && put(u"A.txt"_s, "A"));
        // The folder, the second a.txt and the missing gone.txt are dropped, and so is the
        // repeated a.txt in the next drop; A.txt is kept as a separate file.
        m_window->S_DropFiles({file(u"a.txt"_s), work(), file(u"a.txt"_s), file(u"gone.txt"_s), file(u"A.txt"_s)});
        m_window->S_DropFiles({file(u"a.txt"_s)});
        QCOMPARE(m_window->files(), (QStringList{file(u"a.txt"_s), file(u"A.txt"_s)}));
        // lstCount has one row per listed file.
        QCOMPARE(child<QListWidget>(u"lstCount"_s)->count(), 2);
    }

    void deletingSelectsTheNextEntry_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("selectedAfter");
        // After a delete, the entry that followed the deleted one becomes current and selected;
        // when the last row goes, the new last row is used, and deleting rows 0, 2 and 3 leaves
        // "1" at row 0.
        QTest::newRow("middle") << QList<int>{1} << 1 << QStringList{u"0"_s, u"2"_s, u"3"_s} << 1;
        QTest::newRow("last") << QList<int>{3} << 3 << QStringList{u"0"_s, u"1"_s, u"2"_s} << 2;
        QTest::newRow("several") << QList<int>{0, 2, 3} << 2 << QStringList{u"1"_s} << 0;
    }
    void deletingSelectsTheNextEntry()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, current);
        QFETCH(QStringList, left);
        QFETCH(int, selectedAfter);
        for (int i = 0; i < 4; ++i)
            QVERIFY(put(QString::number(i), "x"));
        m_window->S_DropFiles({file(u"0"_s), file(u"1"_s), file(u"2"_s), file(u"3"_s)});
        QListWidget* list = child<QListWidget>(u"lstFile"_s);
        list->setCurrentRow(current);
        list->clearSelection();
        for (int row : selected)
            list->item(row)->setSelected(true);
        QTest::keyClick(list, Qt::Key_Delete);
        QStringList names;
        for (const QString& path : m_window->files())
            names << QFileInfo(path).fileName();
        QCOMPARE(names, left);
        QCOMPARE(list->currentRow(), selectedAfter);
        QVERIFY(list->item(selectedAfter)->isSelected());
        QCOMPARE(child<QListWidget>(u"lstCount"_s)->count(), left.size());
        // cmdClear empties the whole list.
        child<QPushButton>(u"cmdClear"_s)->click();
        QVERIFY(m_window->files().isEmpty());
    }

    void replacesAndLogsInListOrder()
    {
        QVERIFY(put(u"one.txt"_s, "abc abc\r\n") && put(u"two.txt"_s, "nothing\r\n") && put(u"three.txt"_s, "ABC"));
        m_window->S_DropFiles({file(u"one.txt"_s), file(u"two.txt"_s), file(u"three.txt"_s)});
        // three.txt stays in the list but is gone from disk, so its count shows "×" and the run
        // logs it as not found.
        QVERIFY(QFile::remove(file(u"three.txt"_s)));
        type(u"abc"_s, u"xyz"_s);
        // The counts are refreshed explicitly after typing.
        m_window->S_RefreshCounts();
        QCOMPARE(counts(), (QStringList{u"2"_s, u"0"_s, u"×"_s}));
        // The backup option starts off, so one click turns it on; two.txt gets a backup even
        // though nothing in it matches.
        child<QCheckBox>(u"chkBackup"_s)->click();
        child<QPushButton>(u"cmdGo"_s)->click();
        QCOMPARE(m_prompt.last().text, u"終了！"_s);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Information);
        QCOMPARE(get(u"one.txt"_s), QByteArray("xyz xyz\r\n"));
        QCOMPARE(get(u"one.txt_BAK"_s), QByteArray("abc abc\r\n"));
        QCOMPARE(get(u"two.txt_BAK"_s), QByteArray("nothing\r\n"));
        // The log follows list order, and each entry ends with a single newline in the widget.
        QCOMPARE(child<QPlainTextEdit>(u"txtLog"_s)->toPlainText(),
                 file(u"two.txt"_s) + u"は置換の対象となる文字列がありませんでした。\n"_s + file(u"three.txt"_s)
                     + u"が見つかりません\n"_s);
        QVERIFY(child<QPlainTextEdit>(u"txtFind"_s)->isEnabled());
        // The counts are taken again after the run, so one.txt now shows 0.
        QCOMPARE(counts(), (QStringList{u"0"_s, u"0"_s, u"×"_s}));
    }

    void runsAreRefusedBeforeAnyFileIsTouched_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no files") << false << u"a"_s << u"b"_s << u"置換対象のファイルを指定して下さい！"_s;
        QTest::newRow("same") << true << u"a\nb"_s << u"a\nb"_s << u"検索文字列と置換文字列が同じ内容になっています！"_s;
        QTest::newRow("empty search") << true << QString() << u"b"_s << u"検索文字列を入力して下さい！"_s;
    }
    void runsAreRefusedBeforeAnyFileIsTouched()
    {
        QFETCH(bool, withFile);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(QString, warning);
        QVERIFY(put(u"a.txt"_s, "a\r\nb"));
        if (withFile)
            m_window->S_DropFiles({file(u"a.txt"_s)});
        type(find, replacement);
        child<QAction>(u"mnuGo"_s)->trigger();
        // A single record shows the refusal came before any question or completion message; the
        // file is unchanged and no backup exists.
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, warning);
        QCOMPARE(get(u"a.txt"_s), QByteArray("a\r\nb"));
        QVERIFY(!QFile::exists(file(u"a.txt_BAK"_s)));
    }

    void helpOpensItsSection()
    {
        QFile help(m_home.path() + u"/Help"_s);
        // An empty Help file in the home is enough for the help action to open it through the
        // shell.
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        child<QAction>(u"mnuHelp"_s)->trigger();
        QCOMPARE(m_shell.calls().size(), 1);
        // The shell gets one call, with "[R]" as its only argument.
        QCOMPARE(m_shell.calls().first().arguments, QStringList{u"[R]"_s});
    }

    void hubOpensTheReplaceFromItsGrid()
    {
        frmMain hub(*m_services);
        // Tool windows are registered on the hub first; grid entry 19 is the one this test expects
        // to open the replace window.
        S_RegisterToolWindows(hub);
        hub.S_GoTool(19);
        QWidget* tool = hub.toolWindow(u"frmReplace"_s);
        QVERIFY(tool);
        QVERIFY(tool->isVisible());
        // The tool window is closed so it does not outlive the test.
        tool->close();
    }
};

QTEST_MAIN(tst_frmReplace)
#include "tst_frmReplace.moc"
