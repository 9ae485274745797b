/*
 * Drives the launcher page and its slot dialog with a scripted prompt, a shell that records calls,
 * and a manual clock, under a temporary HAKONIWA_HOME holding a small tree of files. Before each
 * test the settings file is deleted and a fresh SharedServices and RunturePage are built, and
 * newPage gives the page a new set of menu actions through S_AttachMenu. Tests register slots
 * through slots().F_Register, act through S_Drop, S_Start, menu triggers or a frmRun dialog, and
 * then check tooltips, menu texts, the Runture keys in the settings file, the prompt's records and
 * the shell's calls. A dialog that a drop opens modally is handled by onDialog, whose zero-delay
 * timer runs inside that dialog's own event loop.
 */
#include "hub/RunturePage.h"
#include "common/SharedServices.h"
#include "hub/frmRun.h"
#include "common/modINI.h"
#include "platform/AppStartup.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Qt::StringLiterals;

namespace {
// Runs `act` on the slot dialog once it is shown modally, and records what it showed.
struct DialogWatch {
    // Stays false when no frmRun is the active modal widget as the timer fires, which is how a
    // test tells that no dialog was shown.
    bool opened = false;
    QString path;
    QString name;
};

void onDialog(DialogWatch& watch, std::function<void(frmRun*)> act)
{
    // A zero-delay timer fires on the next pass of an event loop; when S_Drop opens the dialog
    // modally, that pass belongs to the dialog's own loop, so the dialog is found as the active
    // modal widget. watch is captured by reference and must outlive the call that opens the
    // dialog.
    QTimer::singleShot(0, qApp, [&watch, act] {
        auto* dialog = qobject_cast<frmRun*>(QApplication::activeModalWidget());
        // No modal frmRun means the drop showed no dialog: nothing is recorded and act is not run.
        if (!dialog)
            return;
        watch.opened = true;
        // Path and name are read before act runs, so they record what the dialog opened with
        // rather than what confirming left behind.
        watch.path = dialog->path();
        watch.name = dialog->name();
        act(dialog);
    });
}

// Passed to onDialog so that every dialog a drop opens is accepted and its registration goes
// through.
void confirm(frmRun* dialog) { dialog->S_Confirm(); }
}  // namespace

class tst_Launcher : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    // Folder under the temporary home holding the files that initTestCase makes.
    QString m_items;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    ManualClock m_clock;
    std::unique_ptr<SharedServices> m_services;
    std::unique_ptr<RunturePage> m_page;
    QList<QAction*> m_menu;

    QString item(const QString& name) const { return m_items + u'/' + name; }
    void makeFile(const QString& name, bool executable = false)
    {
        QFile f(item(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // Only the owner execute bit is added; that bit is what makes startingSlots expect editor
        // to be started while memo.txt is opened.
        if (executable)
            QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
    }
    void newPage()
    {
        // Assigning the new page destroys the old one before its actions are deleted below; the
        // new page reads its slots back from the settings file, which is how slotsSurviveARestart
        // mimics a restart.
        m_page = std::make_unique<RunturePage>(*m_services);
        qDeleteAll(m_menu);
        m_menu.clear();
        // One action per slot, all with the same text, so any text or visibility the tests see
        // must come from the page.
        for (int i = 0; i < LauncherSlots::kSlotCount; ++i)
            m_menu.append(new QAction(u"らんちゃー"_s, this));
        m_page->S_AttachMenu(m_menu);
    }
    // Each slot's picture box is found by its object name, which carries the slot number in
    // brackets.
    QLabel* box(int n) const { return m_page->findChild<QLabel*>(u"picGoRun(%1)"_s.arg(n)); }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before any service is built, so the settings file that init deletes lies inside the
        // temporary home.
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        AppStartup::installIconTheme();
        m_items = m_home.path() + u"/items"_s;
        QVERIFY(QDir().mkpath(m_items + u"/my folder"_s));
        makeFile(u"editor"_s, true);
        makeFile(u"memo.txt"_s);
        makeFile(u"second.txt"_s);
        makeFile(u"run.sh"_s, true);
        QFile launcher(item(u"link.desktop"_s));
        QVERIFY(launcher.open(QIODevice::WriteOnly));
        // A Link-type desktop entry pointing at memo.txt; the drop and browse tests expect
        // memo.txt to be registered rather than the entry itself.
        launcher.write(("[Desktop Entry]\nType=Link\nName=memo\nURL=file://" + item(u"memo.txt"_s).toUtf8() + "\n"));
        launcher.close();
    }
    void init()
    {
        // With the settings file gone, every test starts with no stored slots.
        QFile::remove(m_home.path() + u"/Hakoniwa.ini"_s);
        m_prompt.clear();
        m_shell.clear();
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock});
        newPage();
    }
    void cleanup() { m_page.reset(); }

    void slotTextsFollowTheTarget()
    {
        auto& slots = m_page->slots();
        QVERIFY(slots.F_Register(0, item(u"memo.txt"_s), u"Memo"_s));
        // gone.txt is never created, so slot 1 is registered but broken.
        QVERIFY(slots.F_Register(1, item(u"gone.txt"_s), u"Gone"_s));
        m_page->S_RefreshAll();
        QCOMPARE(box(0)->toolTip(), u"Memo"_s);
        QCOMPARE(m_menu.at(0)->text(), u"Memo"_s);
        QVERIFY(m_menu.at(0)->isVisible());
        QVERIFY(!box(0)->pixmap().isNull());
        // A broken slot keeps its name but wraps it in brackets after a fixed prefix, on the
        // tooltip and the menu alike, and still shows a picture.
        QCOMPARE(box(1)->toolTip(), u"リンク先がありません(Gone)"_s);
        QCOMPARE(m_menu.at(1)->text(), u"リンク先がありません(Gone)"_s);
        QVERIFY(m_menu.at(1)->isVisible());
        QVERIFY(!box(1)->pixmap().isNull());  // the red mark
        // Slot 2 was never registered: empty tooltip, hidden action and no picture.
        QCOMPARE(box(2)->toolTip(), QString());
        QVERIFY(!m_menu.at(2)->isVisible());
        QVERIFY(box(2)->pixmap().isNull());
    }

    void slotsSurviveARestart()
    {
        QVERIFY(m_page->slots().F_Register(7, item(u"my folder"_s), u"フォルダ"_s));
        // Each slot is stored under the Runture section as RunPath and RunName followed by the
        // slot number.
        QCOMPARE(modINI::F_ReadIni(u"Runture"_s, u"RunPath7"_s, QString(), m_services->settingsFile),
                 item(u"my folder"_s));
        QCOMPARE(modINI::F_ReadIni(u"Runture"_s, u"RunName7"_s, QString(), m_services->settingsFile), u"フォルダ"_s);
        newPage();
        QCOMPARE(m_page->slots().slot(7).Name, u"フォルダ"_s);
        QCOMPARE(m_page->slots().slot(7).Kind, 3);
        QCOMPARE(m_menu.at(7)->text(), u"フォルダ"_s);
    }

    void startingSlots_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("program, no arguments") << u"editor"_s << u"start"_s << QStringList{};
        QTest::newRow("document, default application") << u"memo.txt"_s << u"open"_s << QStringList{};
        QTest::newRow("folder with a blank") << u"my folder"_s << u"open"_s << QStringList{};
        // An empty what marks the row where the target does not exist and the shell must not be
        // called at all.
        QTest::newRow("missing: nothing") << u"gone"_s << QString() << QStringList{};
    }
    void startingSlots()
    {
        QFETCH(QString, name);
        QFETCH(QString, what);
        QFETCH(QStringList, arguments);
        QVERIFY(m_page->slots().F_Register(3, item(name), name));
        // The attached menu action alone is enough to start the slot.
        m_menu.at(3)->trigger();
        if (what.isEmpty()) {
            QVERIFY(m_shell.calls().isEmpty());
            return;
        }
        // The shell records one entry per call, with the kind of request in what: start for the
        // executable, open for a document or a folder.
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().what, what);
        QCOMPARE(m_shell.calls().first().program, item(name));
        QCOMPARE(m_shell.calls().first().arguments, arguments);
    }

    void dropTable_data()
    {
        QTest::addColumn<QString>("occupant");   // what the slot holds, empty for none
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QString>("dialogPath"); // the path the dialog opens with, or empty
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("started");    // the program started with the dropped file
        const QString taken = u"そのフィールドは既に登録済みです。"_s;
        // A row with a dialogPath expects the registration dialog; its suggested name is the file
        // name, with the extension dropped only for programs, so run.sh gives run while memo.txt
        // keeps its own.
        QTest::newRow("program on empty") << QString() << QStringList{item(u"editor"_s)} << item(u"editor"_s)
                                          << u"editor"_s << QString() << QString() << QString();
        QTest::newRow("program with extension") << QString() << QStringList{item(u"run.sh"_s)} << item(u"run.sh"_s)
                                                << u"run"_s << QString() << QString() << QString();
        QTest::newRow("document on empty") << QString() << QStringList{item(u"memo.txt"_s)} << item(u"memo.txt"_s)
                                           << u"memo.txt"_s << QString() << QString() << QString();
        QTest::newRow("folder on empty") << QString() << QStringList{item(u"my folder"_s)}
                                         << item(u"my folder"_s) << u"my folder"_s << QString() << QString()
                                         << QString();
        // Of several dropped files only the first is used; the rest are ignored.
        QTest::newRow("three files: first only")
            << QString() << QStringList{item(u"memo.txt"_s), item(u"editor"_s), item(u"second.txt"_s)}
            << item(u"memo.txt"_s) << u"memo.txt"_s << QString() << QString() << QString();
        QTest::newRow("launcher registers its target")
            << QString() << QStringList{item(u"link.desktop"_s)} << item(u"memo.txt"_s) << u"memo.txt"_s
            << QString() << QString() << QString();
        // nothing does not exist, so no dialog opens and an error prompt with its own title
        // appears instead.
        QTest::newRow("unusable") << QString() << QStringList{item(u"nothing"_s)} << QString() << QString()
                                  << u"未対応のファイルです。"_s << u"登録エラー"_s << QString();
        // A document dropped on a program slot starts that program with the document as its only
        // argument, without registering anything.
        QTest::newRow("document on program opens it")
            << u"editor"_s << QStringList{item(u"memo.txt"_s)} << QString() << QString() << QString() << QString()
            << item(u"editor"_s);
        // A document on a folder slot is refused with its own title, while the other occupied rows
        // leave title empty, meaning the prompt's default title.
        QTest::newRow("document on folder") << u"my folder"_s << QStringList{item(u"memo.txt"_s)} << QString()
                                            << QString() << taken << u"登録エラー"_s << QString();
        QTest::newRow("program on occupied") << u"memo.txt"_s << QStringList{item(u"editor"_s)} << QString()
                                             << QString() << taken << QString() << QString();
        QTest::newRow("folder on occupied") << u"editor"_s << QStringList{item(u"my folder"_s)} << QString()
                                            << QString() << taken << QString() << QString();
        QTest::newRow("launcher on occupied") << u"editor"_s << QStringList{item(u"link.desktop"_s)} << QString()
                                              << QString() << taken << QString() << QString();
    }
    void dropTable()
    {
        QFETCH(QString, occupant);
        QFETCH(QStringList, dropped);
        QFETCH(QString, dialogPath);
        QFETCH(QString, dialogName);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, started);
        if (!occupant.isEmpty())
            QVERIFY(m_page->slots().F_Register(5, item(occupant), occupant));
        DialogWatch watch;
        // Queued before S_Drop, so the timer is already waiting when the modal dialog starts its
        // loop.
        onDialog(watch, confirm);
        m_page->S_Drop(5, dropped);
        QCOMPARE(watch.opened, !dialogPath.isEmpty());
        if (watch.opened) {
            QCOMPARE(watch.path, dialogPath);
            QCOMPARE(watch.name, dialogName);
            // Confirming stores the dialog's path in slot 5.
            QCOMPARE(m_page->slots().slot(5).Path, dialogPath);
        }
        if (message.isEmpty()) {
            QVERIFY(m_prompt.records().isEmpty());
        } else {
            QCOMPARE(m_prompt.last().text, message);
            // An empty title column stands for the prompt's own default title.
            QCOMPARE(m_prompt.last().title, title.isEmpty() ? m_prompt.title() : title);
            QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        }
        if (started.isEmpty()) {
            QVERIFY(m_shell.calls().isEmpty());
        } else {
            QCOMPARE(m_shell.calls().size(), 1);
            QCOMPARE(m_shell.calls().first().program, started);
            QCOMPARE(m_shell.calls().first().arguments, QStringList{dropped.first()});
        }
    }

    void droppedDocumentOnAMissingProgram()
    {
        QVERIFY(m_page->slots().F_Register(4, item(u"editor"_s), u"editor"_s));
        // Moving the program away after registration leaves its stored kind in place; it is moved
        // back straight after the drop so later tests still find it.
        QVERIFY(QFile::rename(item(u"editor"_s), item(u"editor.moved"_s)));
        // The slot still holds a program by its stored kind until it is loaded again.
        m_page->S_Drop(4, {item(u"memo.txt"_s)});
        QVERIFY(QFile::rename(item(u"editor.moved"_s), item(u"editor"_s)));
        // The message differs from the plain start failure because the program file itself is
        // missing.
        QCOMPARE(m_prompt.last().text, u"登録されているアプリケーションが見つかりません。"_s);
        QCOMPARE(m_prompt.last().title, u"実行エラー"_s);
        QVERIFY(m_shell.calls().isEmpty());
    }

    void okChecks_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no path") << QString() << QString() << u"ファイルを設定してください。"_s;
        QTest::newRow("no name") << u"memo.txt"_s << QString() << u"ファイルの名前を入力してください。"_s;
        // The full-width space counts as blank too, so this name trims to nothing.
        QTest::newRow("name of blanks only") << u"memo.txt"_s << u"  　 "_s << u"ファイルの名前を入力してください。"_s;
        QTest::newRow("pasted line break in the name") << u"memo.txt"_s << u"買い物\nメモ"_s
                                                       << u"名前に改行は使えません。一行で入力してください。"_s;
        // é has no Shift_JIS code, so a name holding it could not be written to the settings file;
        // the message quotes the character, then repeats the whole name after a CRLF.
        QTest::newRow("name code page 932 cannot hold") << u"memo.txt"_s << u"café"_s
                                                        << u"「é」は設定ファイル(Shift_JIS)に保存できない文字です。\r\ncafé"_s;
    }
    void okChecks()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // nullopt opens the dialog with no file; otherwise the item's full path is passed.
        frmRun dialog(*m_services, m_page->slots(), 2, path.isEmpty() ? std::nullopt : std::optional(item(path)));
        dialog.findChild<QLineEdit*>(u"txtInputName"_s)->setText(name);
        dialog.S_Confirm();
        QCOMPARE(m_prompt.last().text, message);
        // A refused confirmation leaves slot 2 empty and never creates the settings file.
        QVERIFY(m_page->slots().slot(2).isEmpty());
        QVERIFY(!QFile::exists(m_services->settingsFile));
    }

    void nameIsStoredTrimmed()
    {
        frmRun dialog(*m_services, m_page->slots(), 2, item(u"memo.txt"_s));
        dialog.findChild<QLineEdit*>(u"txtInputName"_s)->setText(u"  メモ "_s);
        dialog.S_Confirm();
        // Blanks at both ends are trimmed before the name reaches the slot and the settings file.
        QCOMPARE(m_page->slots().slot(2).Name, u"メモ"_s);
        QCOMPARE(modINI::F_ReadIni(u"Runture"_s, u"RunName2"_s, QString(), m_services->settingsFile), u"メモ"_s);
    }

    void longPathKeepsTheDialogSize()
    {
        const QString longPath = m_items + u"/とても長いフォルダの名前"_s.repeated(20) + u"/memo.txt"_s;
        frmRun shortOne(*m_services, m_page->slots(), 2, item(u"memo.txt"_s));
        frmRun longOne(*m_services, m_page->slots(), 2, longPath);
        // Sizes are compared before showing, so a long path must not grow the dialog; the label is
        // checked once the window is exposed and its width is known.
        QCOMPARE(longOne.size(), shortOne.size());
        longOne.show();
        QVERIFY(QTest::qWaitForWindowExposed(&longOne));
        QCOMPARE(longOne.path(), longPath);
        auto* label = longOne.findChild<QLabel*>(u"lblPath"_s);
        // The middle of the path is elided, the file name stays at the end, and the full path is
        // kept in the tooltip.
        QVERIFY(label->text().contains(u'…'));
        QVERIFY(label->text().endsWith(u"/memo.txt"_s));
        QCOMPARE(label->toolTip(), longPath);
    }

    void browsedLauncherRegistersItsTarget()
    {
        frmRun dialog(*m_services, m_page->slots(), 1, std::nullopt);
        // answerFiles queues the list that the next file dialog returns.
        m_prompt.answerFiles({item(u"link.desktop"_s)});
        dialog.S_BrowseFile();
        // A browsed desktop entry is replaced by its target, as it is when dropped.
        QCOMPARE(dialog.path(), item(u"memo.txt"_s));
        QCOMPARE(dialog.name(), u"memo.txt"_s);
    }

    void startFailureIsReported_data()
    {
        QTest::addColumn<QString>("occupant");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("message");
        QTest::newRow("program") << u"editor"_s << QString() << u"起動できません"_s;
        QTest::newRow("document on a program") << u"editor"_s << item(u"memo.txt"_s) << u"起動できません"_s;
        // The folder message names the path and says no program to open folders was found.
        QTest::newRow("folder") << u"my folder"_s << QString()
                                << u"「%1」を開けません。\r\nフォルダを開くプログラムが見つかりません。"_s.arg(item(u"my folder"_s));
    }
    void startFailureIsReported()
    {
        QFETCH(QString, occupant);
        QFETCH(QString, dropped);
        QFETCH(QString, message);
        QVERIFY(m_page->slots().F_Register(6, item(occupant), occupant));
        // Every shell call fails while succeed is false; it is set back at once so later rows and
        // tests are not affected.
        m_shell.succeed = false;
        if (dropped.isEmpty())
            m_page->S_Start(6);
        else
            m_page->S_Drop(6, {dropped});
        m_shell.succeed = true;
        // Exactly one prompt is expected, so a failed start is reported once.
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, message);
        QCOMPARE(m_prompt.last().title, u"実行エラー"_s);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
    }

    void brokenSlotComesBackOnRefresh()
    {
        const QString path = item(u"later.txt"_s);
        QVERIFY(m_page->slots().F_Register(8, path, u"Later"_s));
        // Refreshing only slot 8 marks it broken, because later.txt does not exist yet.
        m_page->S_RefreshSlot(8);
        QCOMPARE(box(8)->toolTip(), u"リンク先がありません(Later)"_s);
        makeFile(u"later.txt"_s);
        m_page->S_RefreshAll();
        // The file is removed after the refresh, so the checks below read what the refresh stored,
        // and later tests start without it.
        QFile::remove(path);
        QCOMPARE(box(8)->toolTip(), u"Later"_s);
        QCOMPARE(m_page->slots().slot(8).Kind, 2);
        QVERIFY(!box(8)->pixmap().isNull());
    }

    void deleteAsksFirst()
    {
        QVERIFY(m_page->slots().F_Register(9, item(u"memo.txt"_s), u"Memo"_s));
        // Opening the dialog with nullopt on a registered slot fills in its stored path and name.
        frmRun dialog(*m_services, m_page->slots(), 9, std::nullopt);
        QCOMPARE(dialog.path(), item(u"memo.txt"_s));
        QCOMPARE(dialog.name(), u"Memo"_s);
        // Cancel must leave the slot untouched, while Ok empties it, and a new page reading the
        // settings file finds it empty too.
        m_prompt.answerMessage(MsgAnswer::Cancel);
        dialog.S_Delete();
        QCOMPARE(m_prompt.last().text, u"本当に削除しますか？"_s);
        QCOMPARE(m_prompt.last().buttons, MsgButtons::OkCancel);
        QCOMPARE(m_page->slots().slot(9).Name, u"Memo"_s);
        m_prompt.answerMessage(MsgAnswer::Ok);
        dialog.S_Delete();
        QVERIFY(m_page->slots().slot(9).isEmpty());
        newPage();
        QVERIFY(m_page->slots().slot(9).isEmpty());
        // With - as the default, getting an empty string back shows F_ReadIni did not fall back to
        // the default.
        QCOMPARE(modINI::F_ReadIni(u"Runture"_s, u"RunPath9"_s, u"-"_s, m_services->settingsFile), QString());
    }

    void browseStartsBesideTheSlotsFile()
    {
        QVERIFY(m_page->slots().F_Register(1, item(u"memo.txt"_s), u"Memo"_s));
        frmRun dialog(*m_services, m_page->slots(), 1, std::nullopt);
        m_prompt.answerFiles({item(u"run.sh"_s)});
        dialog.S_BrowseFile();
        // The file dialog starts in the folder of the slot's current file, with one description
        // and pattern pair as filter.
        QCOMPARE(m_prompt.last().file.initialFolder, m_items);
        QCOMPARE(m_prompt.last().file.title, u"ファイル追加"_s);
        QCOMPARE(m_prompt.last().file.filters, (QStringList{u"全てのファイル"_s, u"*.*"_s}));
        QCOMPARE(dialog.path(), item(u"run.sh"_s));
        // The suggested name of a browsed program drops its extension, as it does for a dropped
        // one.
        QCOMPARE(dialog.name(), u"run"_s);
    }
};

QTEST_MAIN(tst_Launcher)
#include "tst_Launcher.moc"
