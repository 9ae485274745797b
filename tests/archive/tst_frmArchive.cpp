/*
 * Drives the frmArchive window through its widgets, which it finds by object name, and tests two
 * pure helpers, ArchiveWindowText::F_FilterPattern and DestinationHistory::F_Pick. The fixture
 * points HOME, HAKONIWA_HOME and XDG_DATA_HOME into a temporary home before SharedServices is
 * built, so settings and the SendTo folder live there. Messages, shell calls and time go through
 * ScriptedPrompt, RecordingShell and ManualClock, which record what the window asks for. Each test
 * starts with a work folder of four files, an empty settings file and a new window on that folder.
 * Runs are probed with zero-delay timers that fire while the window's own run is in progress.
 */
#include "archive/ArchiveWindowText.h"
#include "archive/ArchiverSet.h"
#include "archive/DestinationHistory.h"
#include "archive/frmArchive.h"
#include "archive/frmSub.h"
#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "common/modINI.h"
#include "tests/archive/ScriptedArchiver.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDialog>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

using namespace Qt::StringLiterals;
using Pairs = QList<QPair<QString, QString>>;

class tst_frmArchive : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    // The name given here is the window title expected by the title checks.
    ScriptedPrompt m_prompt{u"つつみや"_s};
    RecordingShell m_shell;
    ManualClock m_clock{QDateTime(QDate(2026, 5, 1), QTime(9, 5, 1))};
    std::unique_ptr<SharedServices> m_services;
    std::unique_ptr<ArchiverSet> m_set;
    // QPointer becomes null once the window is deleted, so newWindow and cleanup can delete it
    // again safely and closingDuringARunAsksToStop can check that it survived.
    QPointer<frmArchive> m_window;

    QString work() const { return m_home.path() + u"/work"_s; }
    QString ini() const { return m_services->settingsFile; }
    // The folder the window reads launchers from for its Send To menu, under the XDG data folder
    // set in initTestCase.
    QString sendToFolder() const { return m_home.path() + u"/.local/share/hakoniwa/SendTo"_s; }
    template <typename T> T* child(const QString& name) const
    {
        T* found = m_window->findChild<T*>(name);
        // A missing child is only warned about; the warning names the object that was not found.
        if (!found)
            qWarning("no child %s", qPrintable(name));
        return found;
    }
    QStringList listed() const
    {
        QStringList names;
        const QListWidget* box = m_window->filePane()->fileBox();
        for (int i = 0; i < box->count(); ++i)
            names << box->item(i)->text();
        return names;
    }
    void selectAll() { child<QAction>(u"mnuSelAll"_s)->trigger(); }
    int selectedCount() const { return int(m_window->filePane()->fileBox()->selectedItems().size()); }
    static void touch(const QString& path, const QByteArray& data = "x")
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(data), data.size());
    }
    void writeIni(const QList<QPair<QString, QString>>& pairs)
    {
        // An empty list leaves no settings file, which the window must treat as all defaults.
        QFile::remove(ini());
        if (!pairs.isEmpty())
            QVERIFY(modINI::F_WriteIniMany(u"Archive"_s, pairs, ini()));
    }
    // The "-" default marks a key that was never written.
    QString readIni(const QString& key) const { return modINI::F_ReadIni(u"Archive"_s, key, u"-"_s, ini()); }
    void newWindow()
    {
        // Deleting through the QPointer does nothing when the window is already gone.
        delete m_window;
        m_window = new frmArchive(*m_services, *m_set);
        QVERIFY(m_window->filePane()->S_SetFolder(work()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // These must be set before SharedServices is built, so that the services and the window
        // read and write only inside the temporary home.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + u"/.local/share"_s).toUtf8());
        QVERIFY(QDir().mkpath(m_home.path() + u"/.local/share"_s));
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock}, m_home.path());
        std::vector<std::unique_ptr<clsArchiver>> backends;
        // The window gets a set with a single present ZIP back-end.
        backends.push_back(std::make_unique<ScriptedArchiver>(u"ZIP"_s, u"Unzip32.dll"_s, true, 251));
        m_set = std::make_unique<ArchiverSet>(std::move(backends));
    }
    void init()
    {
        // Each test starts from four files: an archive, a first piece, a program and a text file.
        // The filter tests rely on this mix.
        QDir(work()).removeRecursively();
        QDir(sendToFolder()).removeRecursively();
        QVERIFY(QDir().mkpath(work()));
        for (const QString& name : {u"a.zip"_s, u"b.001"_s, u"c.exe"_s, u"d.txt"_s})
            touch(work() + u'/' + name);
        writeIni({});
        m_prompt.clear();
        m_shell.clear();
        newWindow();
    }
    void cleanup()
    {
        if (m_window && m_window->detailsWindow())
            m_window->detailsWindow()->hide();
        delete m_window;
    }

    void filterButtonsAndMenuMirrorEachOther_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        // Steps are "button" or "menu" plus a filter index: 0 archives, 1 pieces, 2 programs, 3
        // every file. Every file is ticked at first, and while it is ticked the list shows
        // everything whatever else is ticked; unticking it with nothing else ticked lists nothing.
        QTest::newRow("every file at first") << QStringList() << QStringList{u"a.zip"_s, u"b.001"_s, u"c.exe"_s, u"d.txt"_s};
        QTest::newRow("archives") << QStringList{u"menu3"_s, u"button0"_s} << QStringList{u"a.zip"_s};
        QTest::newRow("archives and pieces") << QStringList{u"button3"_s, u"menu0"_s, u"button1"_s}
                                             << QStringList{u"a.zip"_s, u"b.001"_s};
        QTest::newRow("programs") << QStringList{u"menu3"_s, u"menu2"_s} << QStringList{u"c.exe"_s};
        QTest::newRow("nothing ticked lists nothing") << QStringList{u"button3"_s} << QStringList();
        QTest::newRow("every file wins") << QStringList{u"button0"_s, u"menu1"_s}
                                         << QStringList{u"a.zip"_s, u"b.001"_s, u"c.exe"_s, u"d.txt"_s};
    }
    void filterButtonsAndMenuMirrorEachOther()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        for (const QString& step : steps) {
            // The index is the step's last character.
            const QString index = step.right(1);
            if (step.startsWith(u"button"_s))
                child<QToolButton>(u"cmdFilter(%1)"_s.arg(index))->click();
            else
                child<QAction>(u"mnuFilter(%1)"_s.arg(index))->trigger();
        }
        QCOMPARE(listed(), expected);
        // After any mix of clicks, each of the four menu entries must show the same tick as its
        // button.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(child<QAction>(u"mnuFilter(%1)"_s.arg(i))->isChecked(),
                     child<QToolButton>(u"cmdFilter(%1)"_s.arg(i))->isChecked());
    }

    void filterPattern_data()
    {
        QTest::addColumn<QList<bool>>("ticked");
        QTest::addColumn<QString>("pattern");
        const QString archives = u"*.7z;*.arj;*.bz2;*.bza;*.cab;*.gca;*.gz;*.gza;*.ish;*.jak;*.lzh;*.rar;*.tar;*.tgz;*.yz1;*.zip"_s;
        // Nothing ticked gives *.zzzzzz rather than an empty pattern.
        QTest::newRow("none") << QList<bool>{false, false, false, false} << u"*.zzzzzz"_s;
        // Patterns are joined with ';' in filter order, archives first; every file replaces the
        // whole pattern with *.*.
        QTest::newRow("all three in order") << QList<bool>{true, true, true, false}
                                            << archives + u";*.000;*.001;*.exe"_s;
        QTest::newRow("pieces and programs") << QList<bool>{false, true, true, false} << u"*.000;*.001;*.exe"_s;
        QTest::newRow("all replaces the rest") << QList<bool>{true, false, true, true} << u"*.*"_s;
    }
    void filterPattern()
    {
        QFETCH(QList<bool>, ticked);
        QFETCH(QString, pattern);
        QCOMPARE(ArchiveWindowText::F_FilterPattern(ticked[0], ticked[1], ticked[2], ticked[3]), pattern);
    }

    void startsFromSettings_data()
    {
        QTest::addColumn<Pairs>("pairs");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("autoFolder");
        QTest::addColumn<QStringList>("history");
        QTest::newRow("no file") << Pairs() << 0 << false << QStringList();
        // ArchiveFlg APPO selects the chosen-folder option and ArchiveCHK C ticks the own-folder
        // box. History entries are read from folder_0 upward with blanks and gaps skipped, and
        // folder_8 is not read, matching the eight-entry history.
        QTest::newRow("chosen folder, own folders, gaps skipped")
            << Pairs{{u"ArchiveFlg"_s, u"APPO"_s}, {u"ArchiveCHK"_s, u"C"_s}, {u"folder_0"_s, u"/x"_s},
                     {u"folder_1"_s, u""_s}, {u"folder_3"_s, u"/y"_s}, {u"folder_8"_s, u"/z"_s}}
            << 1 << true << QStringList{u"/x"_s, u"/y"_s};
        // Key names match in any case but values do not: "same" and "c" are not recognised. An
        // unrecognised ArchiveFlg selects option 1, and an unrecognised ArchiveCHK leaves the box
        // unticked.
        QTest::newRow("key names in any case") << Pairs{{u"archiveflg"_s, u"SAME"_s}, {u"ARCHIVECHK"_s, u"C"_s}}
                                               << 0 << true << QStringList();
        QTest::newRow("unknown values") << Pairs{{u"ArchiveFlg"_s, u"same"_s}, {u"ArchiveCHK"_s, u"c"_s}}
                                        << 1 << false << QStringList();
    }
    void startsFromSettings()
    {
        QFETCH(Pairs, pairs);
        QFETCH(int, option);
        QFETCH(bool, autoFolder);
        QFETCH(QStringList, history);
        writeIni(pairs);
        newWindow();
        QVERIFY(child<QRadioButton>(u"optDest(%1)"_s.arg(option))->isChecked());
        QCOMPARE(child<QCheckBox>(u"chkAutoFolder"_s)->isChecked(), autoFolder);
        auto* box = child<QComboBox>(u"cboDest"_s);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, history);
        // value(0) is empty when there is no history, and so is the combo's text.
        QCOMPARE(box->currentText(), history.value(0));
        // The filter always starts on every file, whatever the settings say.
        QVERIFY(child<QToolButton>(u"cmdFilter(3)"_s)->isChecked());
    }

    void writesItsSettings()
    {
        auto* autoFolder = child<QCheckBox>(u"chkAutoFolder"_s);
        autoFolder->click();
        // The own-folder box is written on each click (C ticked, U unticked); the destination
        // option is checked after the window closes.
        QCOMPARE(readIni(u"ArchiveChk"_s), u"C"_s);
        autoFolder->click();
        QCOMPARE(readIni(u"ArchiveChk"_s), u"U"_s);
        child<QRadioButton>(u"optDest(1)"_s)->click();
        QVERIFY(m_window->close());
        QCOMPARE(readIni(u"ArchiveFlg"_s), u"APPO"_s);
    }

    void destinationMode_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("autoFolder");
        QTest::addColumn<int>("mode");
        // destinationMode() combines the two controls: same place with own folder is 1, same place
        // 2, chosen folder with own folder 3, chosen folder 4.
        QTest::newRow("same place, own folder") << 0 << true << 1;
        QTest::newRow("same place") << 0 << false << 2;
        QTest::newRow("chosen folder, own folder") << 1 << true << 3;
        QTest::newRow("chosen folder") << 1 << false << 4;
    }
    void destinationMode()
    {
        QFETCH(int, option);
        QFETCH(bool, autoFolder);
        QFETCH(int, mode);
        child<QRadioButton>(u"optDest(%1)"_s.arg(option))->click();
        child<QCheckBox>(u"chkAutoFolder"_s)->setChecked(autoFolder);
        QCOMPARE(m_window->destinationMode(), mode);
    }

    void historyPick_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first") << QStringList() << u"/a"_s << QStringList{u"/a"_s};
        // A picked folder is trimmed and put first. An existing entry moves up instead of
        // repeating, and the history keeps at most eight entries, dropping the oldest.
        QTest::newRow("known one moves up, trimmed") << QStringList{u"/a"_s, u"/b"_s, u"/c"_s} << u" /b "_s
                                                     << QStringList{u"/b"_s, u"/a"_s, u"/c"_s};
        QStringList eight;
        for (int i = 0; i < 8; ++i)
            eight << u"/f%1"_s.arg(i);
        QTest::newRow("the oldest of eight goes") << eight << u"/new"_s
                                                  << (QStringList{u"/new"_s} + eight.mid(0, 7));
        // Picking /f7, already last of eight, moves it to the front, so the result is /f7 followed
        // by /f0 to /f6.
        QTest::newRow("the newest of eight again") << eight << u"/f7"_s
                                                   << (QStringList{u"/f7"_s} + eight.mid(0, 7));
    }
    void historyPick()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, picked);
        QFETCH(QStringList, after);
        QCOMPARE(DestinationHistory::F_Pick(before, picked), after);
    }

    void browsedFolderGoesOnTopOfTheHistory()
    {
        writeIni({{u"folder_0"_s, u"/old"_s}});
        newWindow();
        // The next folder question returns this answer, and the question's text is recorded as the
        // last message.
        m_prompt.answerFolder(work());
        child<QToolButton>(u"cmdDestBrowse"_s)->click();
        QCOMPARE(m_prompt.last().text, u"ファイルの作成先フォルダを選択してください"_s);
        QCOMPARE(child<QComboBox>(u"cboDest"_s)->currentText(), work());
        // The history is saved at once, with the newest entry in folder_0.
        QCOMPARE(readIni(u"folder_0"_s), work());
        QCOMPARE(readIni(u"folder_1"_s), u"/old"_s);
    }

    void destinationCaption_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withSpace");
        QTest::newRow("same place") << 0 << QString() << true;
        QTest::newRow("chosen existing folder") << 1 << u"WORK"_s << true;
        QTest::newRow("chosen folder missing") << 1 << u"/no/such/folder"_s << false;
        QTest::newRow("chosen folder empty") << 1 << QString() << false;
    }
    void destinationCaption()
    {
        QFETCH(int, option);
        QFETCH(QString, text);
        QFETCH(bool, withSpace);
        // A row of WORK uses the work folder's path, which the data function cannot know.
        child<QComboBox>(u"cboDest"_s)->setEditText(text == u"WORK"_s ? work() : text);
        child<QRadioButton>(u"optDest(%1)"_s.arg(option))->click();
        const QString caption = child<QGroupBox>(u"fraDest"_s)->title();
        // Free space is shown only for the same-place option or an existing chosen folder;
        // otherwise the caption is the bare title.
        if (withSpace)
            QVERIFY2(caption.startsWith(u"解凍・結合先 ["_s) && caption.contains(u"] 空容量 = "_s), qPrintable(caption));
        else
            QCOMPARE(caption, u"解凍・結合先"_s);
    }

    void extractionRefusals_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("message");
        QTest::newRow("chosen folder empty") << 1 << u"  "_s << true << u"指定フォルダが見つかりません。"_s;
        QTest::newRow("chosen folder missing") << 1 << u"/no/such"_s << true << u"指定フォルダが見つかりません。"_s;
        QTest::newRow("chosen folder is a file") << 1 << u"FILE"_s << true << u"指定フォルダが見つかりません。"_s;
        QTest::newRow("nothing selected") << 0 << QString() << false << u"ファイルが選択されていません！"_s;
    }
    void extractionRefusals()
    {
        QFETCH(int, option);
        QFETCH(QString, folder);
        QFETCH(bool, select);
        QFETCH(QString, message);
        child<QRadioButton>(u"optDest(%1)"_s.arg(option))->click();
        // A row of FILE uses the path of d.txt, an existing file that is not a folder.
        child<QComboBox>(u"cboDest"_s)->setEditText(folder == u"FILE"_s ? work() + u"/d.txt"_s : folder);
        if (select)
            selectAll();
        child<QPushButton>(u"cmdExtract"_s)->click();
        // Exactly one message is shown. The refusal comes before any work starts, so the window is
        // not busy, shows no progress bar and keeps the selection.
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, message);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        QVERIFY(!m_window->busy());
        QVERIFY(!m_window->findChild<QProgressBar*>(u"prgRun"_s));
        QCOMPARE(selectedCount(), select ? 4 : 0);
    }

    void stopQuestion_data()
    {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<int>("leftSelected");
        QTest::newRow("cancel lets the run go on") << MsgAnswer::Cancel << 0;
        QTest::newRow("ok stops before the next archive") << MsgAnswer::Ok << 4;
    }
    void stopQuestion()
    {
        QFETCH(MsgAnswer, answer);
        QFETCH(int, leftSelected);
        selectAll();
        bool lockedWhileBusy = false;
        // The click below does not return until the run ends, so this zero-delay timer fires
        // during the run. It records whether the window is locked, with only the stop button
        // active under its stop caption, then scripts the answer and presses stop.
        QTimer::singleShot(0, m_window, [&] {
            auto* end = child<QPushButton>(u"cmdEnd"_s);
            lockedWhileBusy = m_window->busy() && end->isEnabled() && end->text() == u"中止(&Q)"_s
                              && !child<QPushButton>(u"cmdExtract"_s)->isEnabled()
                              && !m_window->filePane()->isEnabled() && !m_window->menuBar()->isEnabled()
                              && m_window->findChild<QProgressBar*>(u"prgRun"_s);
            m_prompt.answerMessage(answer);
            end->click();
        });
        child<QPushButton>(u"cmdExtract"_s)->click();
        QVERIFY(lockedWhileBusy);
        // The stop question is the first message and offers OK and Cancel.
        QCOMPARE(m_prompt.records().first().text, u"中止しても良いですか？"_s);
        QCOMPARE(m_prompt.records().first().buttons, MsgButtons::OkCancel);
        // Finished files leave the selection. After Cancel all four finish and none stay selected;
        // after OK none was finished, so all four stay selected.
        QCOMPARE(selectedCount(), leftSelected);
        QVERIFY(!m_window->busy());
        QCOMPARE(child<QPushButton>(u"cmdEnd"_s)->text(), u"終了(&Q)"_s);
        QVERIFY(child<QPushButton>(u"cmdExtract"_s)->isEnabled());
        QVERIFY(m_window->menuBar()->isEnabled());
        QVERIFY(!m_window->findChild<QProgressBar*>(u"prgRun"_s));
        // The title counts the selected files.
        QCOMPARE(m_window->windowTitle(), leftSelected ? u"つつみや　4個のファイル選択中"_s : u"つつみや"_s);
    }

    void closingDuringARunAsksToStop()
    {
        selectAll();
        bool closed = true;
        QTimer::singleShot(0, m_window, [&] {
            m_prompt.answerMessage(MsgAnswer::Ok);
            // Closing during a run is refused even after OK to the stop question; the run stops
            // and the window stays.
            closed = m_window->close();
        });
        child<QPushButton>(u"cmdExtract"_s)->click();
        QVERIFY(!closed);
        QCOMPARE(m_prompt.last().text, u"中止しても良いですか？"_s);
        QCOMPARE(selectedCount(), 4);
        QVERIFY(m_window);
    }

    void selectAllAndNone()
    {
        selectAll();
        QCOMPARE(selectedCount(), 4);
        QCOMPARE(m_window->windowTitle(), u"つつみや　4個のファイル選択中"_s);
        child<QAction>(u"mnuSelNone"_s)->trigger();
        QCOMPARE(selectedCount(), 0);
        QCOMPARE(m_window->windowTitle(), u"つつみや"_s);
        QCOMPARE(child<QAction>(u"mnuSelAll"_s)->shortcut(), QKeySequence(u"Ctrl+A"_s));
        QCOMPARE(child<QAction>(u"mnuRefresh"_s)->shortcut(), QKeySequence(u"F5"_s));
    }

    void vanishedFileIsReported()
    {
        const QString gone = work() + u"/d.txt"_s;
        QVERIFY(QFile::remove(gone));
        // Showing a file that no longer exists reports it and drops it from the list.
        m_window->S_ShowFile(gone);
        QCOMPARE(m_prompt.last().text, gone + u" は移動・削除されたかアクセス不可能なファイルです。"_s);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Information);
        QVERIFY(!listed().contains(u"d.txt"_s));
    }

    void joinsTheSetUnderTheCursor_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("menu") << u"mnuJoin"_s;
        QTest::newRow("pop-up") << u"mnuPopJoin"_s;
    }
    void joinsTheSetUnderTheCursor()
    {
        QFETCH(QString, action);
        touch(work() + u"/b.002"_s, "yz");
        m_window->filePane()->S_SetFolder(work());
        // Both the current row (b.001 in the refreshed list a.zip, b.001, b.002, …) and the pop-up
        // target are set to b.001, so either command finds the same set.
        m_window->filePane()->fileBox()->setCurrentRow(1);
        m_window->filePane()->S_SetPopupTarget(false, {work() + u"/b.001"_s});
        child<QAction>(action)->trigger();
        QCOMPARE(m_prompt.last().text, u"結合しました。"_s);
        QFile joined(work() + u"/b"_s);
        QVERIFY(joined.open(QIODevice::ReadOnly));
        // b.001 holds "x" and b.002 holds "yz", so the joined file b is "xyz".
        QCOMPARE(joined.readAll(), QByteArray("xyz"));
        QVERIFY(!m_window->busy());
    }

    void showsASplitSet()
    {
        touch(work() + u"/b.002"_s, "yz");
        m_window->S_ShowFile(work() + u"/b.001"_s);
        QCOMPARE(child<QLabel>(u"lblContent"_s)->text(), u"【b.001】"_s);
        // 3Byte is the pieces' total size, 1 + 2 bytes.
        QCOMPARE(child<QLabel>(u"lblInfo"_s)->text(), u"ノーマル分割(2個)　3Byte"_s);
        auto* content = child<QTreeWidget>(u"lstContent"_s);
        QCOMPARE(content->topLevelItemCount(), 3);
        QCOMPARE(content->topLevelItem(0)->text(0), u"001～002個の分割ファイル"_s);
        QCOMPARE(content->topLevelItem(1)->text(0), u"結合後のファイル名　b"_s);
        // The set's rows stand alone; the next file gets its entry columns back.
        QVERIFY(content->isColumnHidden(1));
        m_window->S_ShowFile(work() + u"/d.txt"_s);
        QVERIFY(!content->isColumnHidden(1));
    }

    void compressOpensTheDialogForTheFile()
    {
        bool seen = false;
        // The pop-up command opens a modal dialog whose exec() runs the event loop, so this timer
        // can inspect it. It checks for frmComp with the name d, which is d.txt without its
        // extension, and then rejects the dialog.
        QTimer::singleShot(0, this, [&seen] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = dialog->objectName() == u"frmComp"_s
                && dialog->findChild<QLineEdit*>(u"txtName"_s)->text() == u"d"_s;
            dialog->reject();
        });
        m_window->filePane()->S_SetPopupTarget(false, {work() + u"/d.txt"_s});
        child<QAction>(u"mnuPopComp"_s)->trigger();
        QVERIFY(seen);
        // Cancelling the dialog shows no message.
        QVERIFY(m_prompt.records().isEmpty());
    }

    void shellCommands_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("find") << u"mnuFind"_s << u"find"_s << QStringList();
        QTest::newRow("file manager") << u"mnuExplorer"_s << u"open"_s << QStringList();
        QTest::newRow("help") << u"mnuHelp"_s << u"start"_s << QStringList{u"[N]"_s};
    }
    void shellCommands()
    {
        QFETCH(QString, action);
        QFETCH(QString, call);
        QFETCH(QStringList, arguments);
        // The help command is tested with a Help file present in the home folder.
        touch(m_home.path() + u"/Help"_s);
        child<QAction>(action)->trigger();
        QVERIFY(m_prompt.records().isEmpty());
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().what, call);
        QCOMPARE(m_shell.calls().first().arguments, arguments);
        // find and the file manager get the work folder as their program; help is called with the
        // argument [N].
        if (call != u"start"_s)
            QCOMPARE(QDir(m_shell.calls().first().program), QDir(work()));
    }

    void sendTo_data()
    {
        QTest::addColumn<QByteArray>("launcher");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Without a launcher, the first Send To item reads (未設定) and is disabled.
        QTest::newRow("no launcher") << QByteArray() << u"(未設定)"_s << QString() << QStringList() << QString();
        // Exec's %F becomes the file path, and the other arguments are kept in order.
        QTest::newRow("program with arguments")
            << QByteArray("[Desktop Entry]\nType=Application\nName=表示する\nExec=/bin/echo --one %F\n")
            << u"表示する"_s << u"/bin/echo"_s << QStringList{u"--one"_s, u"FILE"_s} << QString();
        // A launcher without Name is captioned with its file name minus .desktop.
        QTest::newRow("nameless launcher") << QByteArray("[Desktop Entry]\nType=Application\nExec=/bin/echo\n")
                                           << u"tool"_s << u"/bin/echo"_s << QStringList{u"FILE"_s} << QString();
        // A launcher without Exec still gets an item, but triggering it shows a message naming the
        // launcher file and runs nothing.
        QTest::newRow("nothing to run") << QByteArray("[Desktop Entry]\nType=Application\nName=壊れた\n")
                                        << u"壊れた"_s << QString() << QStringList() << u"「tool.desktop」を実行できません。"_s;
    }
    void sendTo()
    {
        QFETCH(QByteArray, launcher);
        QFETCH(QString, caption);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        if (!launcher.isEmpty()) {
            QVERIFY(QDir().mkpath(sendToFolder()));
            touch(sendToFolder() + u"/tool.desktop"_s, launcher);
        }
        newWindow();
        auto* item = child<QAction>(u"mnuSendTo(0)"_s);
        QCOMPARE(item->text(), caption);
        if (launcher.isEmpty()) {
            QVERIFY(!item->isEnabled());
            return;
        }
        const QString file = work() + u"/a.zip"_s;
        m_window->filePane()->S_SetPopupTarget(false, {file});
        item->trigger();
        if (!message.isEmpty()) {
            QVERIFY(m_shell.calls().isEmpty());
            QVERIFY2(m_prompt.last().text.startsWith(message), qPrintable(m_prompt.last().text));
            return;
        }
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().program, program);
        // FILE in the expected arguments becomes the pop-up target's path.
        arguments.replaceInStrings(u"FILE"_s, file);
        QCOMPARE(m_shell.calls().first().arguments, arguments);
    }

    void trashPutsTheCursorOnTheFirstFileLeft()
    {
        const QString file = work() + u"/a.zip"_s;
        m_window->filePane()->S_SetPopupTarget(false, {file});
        // Answers the trash confirmation.
        m_prompt.answerMessage(MsgAnswer::Yes);
        child<QAction>(u"mnuPopTrash"_s)->trigger();
        QVERIFY(!QFile::exists(file));
        // With a.zip gone, the first file left, b.001, becomes the current item.
        QCOMPARE(listed().first(), u"b.001"_s);
        QCOMPARE(m_window->filePane()->fileBox()->currentItem()->text(), u"b.001"_s);
    }

    void joinIsOfferedOnlyForSplitPieces()
    {
        QMenu* popup = m_window->filePane()->popupMenu();
        m_window->filePane()->S_SetPopupTarget(false, {work() + u"/a.zip"_s});
        // Emits the menu's aboutToShow signal directly, so the window updates item visibility
        // without opening the menu.
        QMetaObject::invokeMethod(popup, "aboutToShow");
        QVERIFY(!child<QAction>(u"mnuPopJoin"_s)->isVisible());
        QVERIFY(child<QAction>(u"mnuPopComp"_s)->isVisible());
    }

    void openingAFileShowsItInItsFolder()
    {
        QVERIFY(m_window->filePane()->S_SetFolder(m_home.path()));
        // Unticking every file and ticking archives hides d.txt before it is opened.
        child<QAction>(u"mnuFilter(3)"_s)->trigger();
        child<QAction>(u"mnuFilter(0)"_s)->trigger();
        // Opening a path moves to its folder, resets the filter to every file and makes the file
        // current, without showing a message.
        m_window->S_OpenPath(work() + u"/d.txt"_s);
        QCOMPARE(QDir(m_window->filePane()->folder()), QDir(work()));
        QVERIFY(child<QToolButton>(u"cmdFilter(3)"_s)->isChecked());
        QCOMPARE(m_window->filePane()->fileBox()->currentItem()->text(), u"d.txt"_s);
        QVERIFY(m_prompt.records().isEmpty());
    }

    void droppedFileBrowsesToItsFolder()
    {
        const QString sub = m_home.path() + u"/落とした"_s;
        QVERIFY(QDir().mkpath(sub));
        touch(sub + u"/x.zip"_s);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(sub + u"/x.zip"_s)});
        // The drag must be accepted before the drop is delivered. Dropping a file browses to its
        // folder, here one with a non-ASCII name.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &drop);
        QCOMPARE(QDir(m_window->filePane()->folder()), QDir(sub));
        QCOMPARE(listed(), QStringList{u"x.zip"_s});
    }

    void detailsWindowSitsBelowAndHides()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        child<QAction>(u"mnuDetail"_s)->trigger();
        frmSub* sub = m_window->detailsWindow();
        QVERIFY(sub->isVisible());
        // The details window's top-left corner sits on the row just below the main window's frame,
        // at its left edge.
        QCOMPARE(sub->pos(), QPoint(m_window->frameGeometry().left(), m_window->frameGeometry().bottom() + 1));
        QVERIFY(child<QToolButton>(u"cmdDetail"_s)->isChecked());
        // Accepts either a refused close or one that succeeded; in both cases the window must end
        // up hidden, with the button and the menu item unticked.
        QVERIFY(sub->close() == false || !sub->isVisible());
        QVERIFY(!sub->isVisible());
        QVERIFY(!child<QToolButton>(u"cmdDetail"_s)->isChecked());
        QVERIFY(!child<QAction>(u"mnuDetail"_s)->isChecked());
    }
};

// QTEST_MAIN creates the QApplication the window needs.
QTEST_MAIN(tst_frmArchive)
#include "tst_frmArchive.moc"
