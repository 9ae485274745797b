/*
 * Tests the archive window against one scripted ZIP back-end. Each test builds a fresh window over
 * a temporary work folder that holds a two-entry archive and a plain text file. It then drives the
 * window through its widgets and public slots. The checks cover the content tree, the info labels,
 * the entry menu, the back-end's recorded extraction requests and the error log in the details
 * window. The services, prompt, shell, clock and back-end live for the whole run, so init clears
 * their recorded state. The window is created in init and deleted in cleanup. The back-end's
 * onEntry hook lets a test act in the middle of an extraction.
 */
#include "archive/ArchiverSet.h"
#include "archive/frmArchive.h"
#include "archive/frmSub.h"
#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "tests/archive/ScriptedArchiver.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

// The content pane, the entry menu and extraction, with a back-end the test controls.
class tst_frmArchiveContent : public QObject {
    Q_OBJECT
private:
    // Temporary directory used as the home directory for the run; initTestCase points the
    // environment variables at it.
    QTemporaryDir m_home;
    // The string given here is the window title that singleEntryGoesBesideTheArchive expects after
    // a single extraction.
    ScriptedPrompt m_prompt{u"つつみや"_s};
    RecordingShell m_shell;
    ManualClock m_clock{QDateTime(QDate(2026, 5, 1), QTime(9, 5, 1))};
    std::unique_ptr<SharedServices> m_services;
    std::unique_ptr<ArchiverSet> m_set;
    // Non-owning pointer into the back-end owned by m_set, so it is valid only while m_set lives.
    ScriptedArchiver* m_zip = nullptr;
    // QPointer becomes null when the window is destroyed, so the delete in cleanup does nothing if
    // the window is already gone.
    QPointer<frmArchive> m_window;

    QString work() const { return m_home.path() + u"/work"_s; }
    QString archive() const { return work() + u"/photos.zip"_s; }
    QTreeWidget* content() const { return m_window->findChild<QTreeWidget*>(u"lstContent"_s); }
    // Column 0 of each top-level row, in tree order.
    QStringList contentNames() const
    {
        QStringList names;
        for (int i = 0; i < content()->topLevelItemCount(); ++i)
            names << content()->topLevelItem(i)->text(0);
        return names;
    }
    // Sets the selection of the file pane's list to exactly the given names; every other item is
    // deselected, so no earlier selection carries over.
    void select(const QStringList& names)
    {
        QListWidget* box = m_window->filePane()->fileBox();
        for (int i = 0; i < box->count(); ++i)
            box->item(i)->setSelected(names.contains(box->item(i)->text()));
    }
    static QStringList rowsOf(const QListWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }
    // The log lives in the separate details window, so the search starts there and not in the main
    // window.
    QStringList logRows() const
    {
        return rowsOf(m_window->detailsWindow()->findChild<QListWidget*>(u"lstLog"_s));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before the services are created, so anything that reads these variables during
        // construction sees the temporary home.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock}, m_home.path());
        std::vector<std::unique_ptr<clsArchiver>> backends;
        auto zip = std::make_unique<ScriptedArchiver>(u"ZIP"_s, u"Unzip32.dll"_s, true, 251);
        // The raw pointer is taken before the move, because after std::move the unique_ptr is
        // null.
        m_zip = zip.get();
        backends.push_back(std::move(zip));
        m_set = std::make_unique<ArchiverSet>(std::move(backends));
    }
    void init()
    {
        // Wiped and recreated for each test, so folders extracted by an earlier test (such as
        // photos/) do not remain.
        QDir(work()).removeRecursively();
        QVERIFY(QDir().mkpath(work()));
        // Two entries: a.txt of 10 bytes and dir/b.jpg of 2048 bytes; the second size is what
        // column 1 of row 1 shows.
        QVERIFY(ScriptedArchiver::write(archive(), u"ZIP"_s, {{u"a.txt"_s, 10}, {u"dir/b.jpg"_s, 2048}}));
        // No back-end handles this file, so it serves the empty-display check and the
        // failed-extraction log check.
        QFile plain(work() + u"/plain.txt"_s);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("not an archive");
        plain.close();
        // The back-end and the prompt outlive each test, so their recorded requests, the hook and
        // the queued answers are reset here.
        m_zip->requests.clear();
        m_zip->onEntry = {};
        m_prompt.clear();
        m_window = new frmArchive(*m_services, *m_set);
        // The pane must list the work folder, otherwise select() finds no names.
        QVERIFY(m_window->filePane()->S_SetFolder(work()));
    }
    void cleanup() { delete m_window; }

    void showingAnArchiveListsItsEntries()
    {
        m_window->S_ShowFile(archive());
        QCOMPARE(contentNames(), (QStringList{u"a.txt"_s, u"dir/b.jpg"_s}));
        QCOMPARE(content()->topLevelItem(1)->text(1), u"2048"_s);
        QCOMPARE(m_window->findChild<QLabel*>(u"lblContent"_s)->text(), u"【photos.zip】の書庫内容"_s);
        const QString info = m_window->findChild<QLabel*>(u"lblInfo"_s)->text();
        QVERIFY2(info.startsWith(u"ZIP書庫(ファイル数2個)"_s), qPrintable(info));
        QCOMPARE(m_window->findChild<QLabel*>(u"lblInfo"_s)->toolTip(), info);
        // The back-end cannot tell packed sizes: those columns have nothing to say.
        QVERIFY(content()->isColumnHidden(2));
        QVERIFY(content()->isColumnHidden(3));
        const QString dump = m_window->detailsWindow()->findChild<QPlainTextEdit*>(u"txtDump"_s)->toPlainText();
        // The details window shows a hex dump of the file: an offset column followed by the first
        // bytes in hex.
        QVERIFY2(dump.startsWith(u"00000000 5A 49 50 2D"_s), qPrintable(dump));

        // Showing a file that is not an archive empties the tree and both labels; the archive's
        // data does not stay.
        m_window->S_ShowFile(work() + u"/plain.txt"_s);
        QVERIFY(contentNames().isEmpty());
        QVERIFY(m_window->findChild<QLabel*>(u"lblContent"_s)->text().isEmpty());
        QVERIFY(m_window->findChild<QLabel*>(u"lblInfo"_s)->text().isEmpty());
    }

    void entryMenuShowsTheEntry()
    {
        m_window->S_ShowFile(archive());
        // The argument is a row index: row 1 is dir/b.jpg, and row 2 is past the end, so the menu
        // for it is null.
        QMenu* menu = m_window->entryMenu(1);
        QVERIFY(menu);
        QStringList shown;
        // Hidden actions and separators are skipped, so the count reflects only what the user
        // sees.
        for (QAction* action : menu->actions())
            if (action->isVisible() && !action->isSeparator())
                shown << action->text();
        QCOMPARE(shown.first(), u"ファイル名　　dir/b.jpg"_s);
        QCOMPARE(shown.last(), u"単解凍"_s);
        // Compressed size and ratio are left out when the back-end reports none.
        QCOMPARE(shown.size(), 5);
        QVERIFY(!m_window->entryMenu(2));
    }

    void singleEntryGoesBesideTheArchive()
    {
        // Destination option 0 with the automatic folder off puts the entry straight into the
        // archive's own folder, as the destination check shows.
        m_window->findChild<QRadioButton*>(u"optDest(0)"_s)->click();
        m_window->findChild<QCheckBox*>(u"chkAutoFolder"_s)->setChecked(false);
        m_window->S_ShowFile(archive());
        // The menu is built for row 1 first, so mnuEntryExtract acts on dir/b.jpg.
        m_window->entryMenu(1);
        m_window->findChild<QAction*>(u"mnuEntryExtract"_s)->trigger();
        QCOMPARE(m_zip->requests.size(), 1);
        QCOMPARE(m_zip->requests.first().entryName, u"dir/b.jpg"_s);
        QCOMPARE(QDir(m_zip->requests.first().destination), QDir(work()));
        // After a successful single extraction, the title returns to the prompt's string and no
        // prompt is shown.
        QCOMPARE(m_window->windowTitle(), u"つつみや"_s);
        QVERIFY(m_prompt.records().isEmpty());
    }

    void runExtractsAndLogsWhatFailed()
    {
        m_window->findChild<QRadioButton*>(u"optDest(0)"_s)->click();
        m_window->findChild<QCheckBox*>(u"chkAutoFolder"_s)->setChecked(true);
        // Only photos.zip has a back-end, so exactly one request is recorded and plain.txt fails
        // into the log.
        select({u"photos.zip"_s, u"plain.txt"_s});
        m_window->findChild<QPushButton*>(u"cmdExtract"_s)->click();
        QCOMPARE(m_zip->requests.size(), 1);
        // With the automatic folder on, entries go to a folder named after the archive without its
        // extension: photos.zip becomes work/photos.
        QVERIFY(QFile::exists(work() + u"/photos/a.txt"_s));
        const QStringList rows = logRows();
        QVERIFY2(rows.contains(work() + u"/plain.txt の解凍失敗！"_s), qPrintable(rows.join(u'|')));
        QVERIFY(rows.contains(u"このファイル形式は未対応です。"_s));
        QVERIFY(m_window->filePane()->fileBox()->selectedItems().isEmpty());
    }

    void stopWorksInsideOneArchive()
    {
        // Fifty one-byte entries keep the run going when the stop arrives at entry index 3.
        QList<QPair<QString, qint64>> entries;
        for (int i = 0; i < 50; ++i)
            entries.append({u"f%1.txt"_s.arg(i), 1});
        QVERIFY(ScriptedArchiver::write(archive(), u"ZIP"_s, entries));
        // The Ok answer is queued before cmdEnd is clicked, so the confirmation asked by the stop
        // is accepted; entries up to f2 exist and f49 was never written.
        m_zip->onEntry = [this](int index) {
            if (index == 3) {
                m_prompt.answerMessage(MsgAnswer::Ok);
                m_window->findChild<QPushButton*>(u"cmdEnd"_s)->click();
            }
        };
        m_window->findChild<QRadioButton*>(u"optDest(0)"_s)->click();
        m_window->findChild<QCheckBox*>(u"chkAutoFolder"_s)->setChecked(true);
        select({u"photos.zip"_s, u"plain.txt"_s});
        m_window->findChild<QPushButton*>(u"cmdExtract"_s)->click();
        QCOMPARE(m_prompt.last().text, u"中止しても良いですか？"_s);
        QVERIFY(QFile::exists(work() + u"/photos/f2.txt"_s));
        QVERIFY(!QFile::exists(work() + u"/photos/f49.txt"_s));
        // The run ended before the next file: it is still selected and logged nothing.
        QCOMPARE(m_window->filePane()->fileBox()->selectedItems().size(), 1);
        QVERIFY(!logRows().join(u'|').contains(u"plain.txt"_s));
    }
    void logKeepsRowsUntilCleared()
    {
        // frmSub is used on its own, without an archive window.
        frmSub sub;
        auto* list = sub.findChild<QListWidget*>(u"lstLog"_s);
        // Text without a line break adds no row.
        sub.S_DispErrLog(u"no line break"_s);
        QCOMPARE(list->count(), 0);
        // Text with a line break is split on CRLF and every piece becomes a row, including the
        // trailing empty one. This call gives a.x, the message, empty and empty, and the next
        // gives b.x and empty: six rows in all.
        sub.S_DispErrLog(u"/a.x の解凍失敗！\r\nこのファイル形式は未対応です。\r\n\r\n"_s);
        sub.S_DispErrLog(u"/b.x の解凍失敗！\r\n"_s);
        QCOMPARE(rowsOf(list), (QStringList{u"/a.x の解凍失敗！"_s, u"このファイル形式は未対応です。"_s, QString(),
                                            QString(), u"/b.x の解凍失敗！"_s, QString()}));
        sub.findChild<QPushButton*>(u"cmdClear"_s)->click();
        QCOMPARE(list->count(), 0);
    }

};

QTEST_MAIN(tst_frmArchiveContent)
#include "tst_frmArchiveContent.moc"
