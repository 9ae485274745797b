/*
 * Drives the hub window frmMain through fake platform services. ScriptedPrompt records message
 * boxes and gives scripted answers, RecordingShell records program starts and file opens, and
 * ManualClock holds a fixed time moved by hand. initTestCase points home, config and data folders
 * at a temporary directory and fills a second one with empty executables named like the external
 * programs. init builds fresh services and a fresh window for each test, and cleanup destroys the
 * window before the services it was built from. Tests then check shell calls, prompt records,
 * widgets found by objectName and the settings file.
 */
#include "hub/ToolRegistry.h"
#include "hub/frmMain.h"
#include "hub/HubTools.h"
#include "tools/text/frmText.h"
#include "common/modINI.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QCloseEvent>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <QPlainTextEdit>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// A tool window that may refuse to close, as one holding unsaved work does on Cancel.
class StubTool : public QWidget {
public:
    // When true, closeEvent ignores the event, so close() returns false as it would on Cancel.
    bool refuseClose = false;
    // Counts every close request, refused or accepted. The exit tests use it to see that the hub
    // asked this window.
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++closeRequests;
        if (refuseClose)
            e->ignore();
    }
};
}  // namespace

class tst_frmMain : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QTemporaryDir m_programs;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    // 2010-03-14 was a Sunday, so clockAndMeter expects "2010/03/14(日)" and "08:05:09". The clock
    // is not reset between tests, and later tests advance it, so they read the time back from
    // m_clock rather than hard-coding it.
    ManualClock m_clock{QDateTime(QDate(2010, 3, 14), QTime(8, 5, 9))};
    std::unique_ptr<SharedServices> m_services;
    std::unique_ptr<frmMain> m_window;

    // Creates an empty file with owner read, write and execute rights. That is enough for the hub
    // to find and start the program through the recording shell. A failing QVERIFY here returns
    // only from this helper.
    void makeProgram(const QString& name)
    {
        QFile f(m_programs.path() + u'/' + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // HOME and the XDG folders all point into the temporary home, so the settings, the Desktop
        // folder and the installed icons checked in desktopShortcut all land there.
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + u"/.config"_s).toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + u"/.local/share"_s).toUtf8());
        // The system panel only writes its power requests down.
        qputenv("HAKONIWA_DRY_POWER", "1");
        // One executable for each program the grid starts; "hakoniwa" is the Exec target that
        // desktopShortcut expects.
        for (const char* program : {"hakoniwa", "Dentaku", "Schedule", "Catalogs", "Archive", "Mousebot", "Brickspin"})
            makeProgram(QString::fromLatin1(program));
    }
    void init()
    {
        m_prompt.clear();
        m_shell.clear();
        // Removing the settings file makes each test start from default settings;
        // iconChoiceFollowsTheSettingsFile relies on this for its "absent" row.
        QFile::remove(m_home.path() + u"/Hakoniwa.ini"_s);
        // The programs folder is where external programs and the read-me and history files are
        // looked up.
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock}, m_programs.path());
        m_window = std::make_unique<frmMain>(*m_services);
    }
    void cleanup()
    {
        m_window.reset();
        m_services.reset();
    }

    void externalProgramsGetTheirLaunchWord_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        // Index 2 starts its program with no argument at all, while the others pass one word each.
        // Indexes 10 to 12 share Catalogs and differ only in the word.
        QTest::newRow("calculator, no word") << 2 << u"Dentaku"_s << QStringList{};
        QTest::newRow("scheduler") << 3 << u"Schedule"_s << QStringList{u"HK"_s};
        QTest::newRow("cards") << 10 << u"Catalogs"_s << QStringList{u"CARD"_s};
        QTest::newRow("movies") << 11 << u"Catalogs"_s << QStringList{u"MOVIE"_s};
        QTest::newRow("CDs") << 12 << u"Catalogs"_s << QStringList{u"CD"_s};
        QTest::newRow("archiver") << 14 << u"Archive"_s << QStringList{u"HK"_s};
        QTest::newRow("mouse automation") << 18 << u"Mousebot"_s << QStringList{u"HK"_s};
        QTest::newRow("game") << 20 << u"Brickspin"_s << QStringList{u"HKZEN"_s};
    }
    void externalProgramsGetTheirLaunchWord()
    {
        QFETCH(int, index);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        // Exactly one "start" call must be recorded, with the full path in the programs folder and
        // the launch word as the argument list. No message may appear.
        m_window->S_GoTool(index);
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().what, u"start"_s);
        QCOMPARE(m_shell.calls().first().program, m_programs.path() + u'/' + program);
        QCOMPARE(m_shell.calls().first().arguments, arguments);
        QVERIFY(m_prompt.records().isEmpty());
    }

    void missingProgramIsNamedAndTheHubGoesOn_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");
        QTest::newRow("mouse automation") << 18 << u"Mousebot"_s << u"カーソル番"_s;
        QTest::newRow("cards") << 10 << u"Catalogs"_s << u"名刺管理"_s;
        // The game row uses HubTools::kGameIndex instead of a bare number.
        QTest::newRow("game, menu only") << int(HubTools::kGameIndex) << u"Brickspin"_s << u"レンガ割り＆リール"_s;
    }
    void missingProgramIsNamedAndTheHubGoesOn()
    {
        QFETCH(int, index);
        QFETCH(QString, program);
        QFETCH(QString, name);
        const QString path = m_programs.path() + u'/' + program;
        // The program is deleted before S_GoTool and recreated right after it, before any check. A
        // failing QVERIFY would otherwise return with the file gone and break later rows and
        // tests.
        QVERIFY(QFile::remove(path));
        m_window->S_GoTool(index);
        makeProgram(program);
        QVERIFY(m_shell.calls().isEmpty());
        // The message joins the tool's name and the full missing path with CRLF, for example
        // 「カーソル番」が見つかりません。 then CRLF then the path to Mousebot.
        QCOMPARE(m_prompt.last().text, u"「%1」が見つかりません。\r\n%2"_s.arg(name, path));
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
    }

    void toolWindowsAreMadeOnceAndBroughtBack_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("window");
        // Grid indexes that open a window inside the hub instead of starting a program; none of
        // them may reach the shell.
        const QList<QPair<int, QString>> windows = {
            {0, u"frmText"_s}, {1, u"frmGraphic"_s}, {4, u"frmReName"_s}, {5, u"frmBackUp"_s},
            {6, u"frmUnLock"_s}, {7, u"frmFileList"_s}, {8, u"frmDivision"_s}, {9, u"frmGetLink"_s},
            {13, u"frmSystem"_s}, {15, u"frmKensho"_s}, {16, u"frmSearchDust"_s}, {17, u"frmTone"_s},
            {19, u"frmReplace"_s}};
        for (const auto& [index, window] : windows)
            QTest::newRow(qPrintable(window)) << index << window;
    }
    void toolWindowsAreMadeOnceAndBroughtBack()
    {
        QFETCH(int, index);
        QFETCH(QString, window);
        int made = 0;
        // Replaces the factory for this window name with one that builds a StubTool and counts how
        // often it runs.
        m_window->registerToolWindow(window, [&](SharedServices&) {
            ++made;
            auto* w = new StubTool;
            w->setObjectName(window);
            return w;
        });
        m_window->S_GoTool(index);
        QWidget* first = m_window->toolWindow(window);
        QVERIFY(first && first->isVisible());
        // Hidden, not closed, so the second S_GoTool must reuse the same object (made stays 1) and
        // show it again.
        first->hide();
        m_window->S_GoTool(index);
        QCOMPARE(made, 1);
        QCOMPARE(m_window->toolWindow(window), first);
        QVERIFY(first->isVisible());
        QVERIFY(m_shell.calls().isEmpty());
    }

    void builtToolWindowsOpenFromTheGrid_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("window");
        QTest::newRow("text editor") << 0 << u"frmText"_s;
        QTest::newRow("image painter") << 1 << u"frmGraphic"_s;
        QTest::newRow("system panel") << 13 << u"frmSystem"_s;
        QTest::newRow("media player") << 17 << u"frmTone"_s;
    }
    void builtToolWindowsOpenFromTheGrid()
    {
        QFETCH(int, index);
        QFETCH(QString, window);
        // Registers the real tool windows, so these indexes open actual windows instead of a "not
        // built yet" message.
        S_RegisterToolWindows(*m_window);
        m_window->S_GoTool(index);
        QWidget* tool = m_window->toolWindow(window);
        QVERIFY(tool);
        QCOMPARE(tool->objectName(), window);
        QVERIFY(tool->isVisible());
        QVERIFY(m_prompt.records().isEmpty());
        // close() must succeed because a freshly opened tool holds no unsaved work; the window is
        // not left open for the next test.
        QVERIFY(tool->close());
    }

    // Files from the command line or a later copy go to the tool that reads them.
    void openFilesGoToTheirTool()
    {
        S_RegisterToolWindows(*m_window);
        QTemporaryDir files;
        const QString text = files.filePath(u"memo.txt"_s);
        const QString picture = files.filePath(u"dot.png"_s);
        QFile f(text);
        // Seven bytes: "hello" followed by CRLF.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("hello\r\n") == 7);
        f.close();
        QImage dot(2, 2, QImage::Format_RGB32);
        dot.fill(Qt::red);
        QVERIFY(dot.save(picture, "PNG"));

        // Both files go in one call. The text file must reach frmText's active editor, and the
        // picture must open in frmGraphic, whose title becomes the picture's path.
        m_window->S_OpenFiles({text, picture});
        auto* editor = qobject_cast<frmText*>(m_window->toolWindow(u"frmText"_s));
        QVERIFY(editor && editor->isVisible());
        QVERIFY(editor->activeEditor()->toPlainText().startsWith(u"hello"_s));
        QWidget* painter = m_window->toolWindow(u"frmGraphic"_s);
        QVERIFY(painter && painter->isVisible());
        QCOMPARE(painter->windowTitle(), picture);
        QVERIFY(m_prompt.records().isEmpty());
        QVERIFY(m_shell.calls().isEmpty());
        QVERIFY(editor->close());
        QVERIFY(painter->close());
    }

    void openArchivesStartTheArchiveProgram()
    {
        QTemporaryDir files;
        // A name with a blank, to check that the path is passed to the archive program as one
        // argument.
        const QString zip = files.filePath(u"a b.zip"_s);
        QFile f(zip);
        // 22 bytes that the hub must take for an archive, so that it starts the Archive program.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')) == 22);
        f.close();
        m_window->S_OpenFiles({zip});
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().program, m_programs.path() + u"/Archive"_s);
        // One argument each: a name with blanks stays one file.
        QCOMPARE(m_shell.calls().first().arguments, (QStringList{u"HK"_s, zip}));
        QVERIFY(m_prompt.records().isEmpty());

        // Second half: with the Archive program removed, the hub names it in a message ending in
        // the zip's path and starts nothing. makeProgram puts it back before the checks can fail.
        m_shell.clear();
        QVERIFY(QFile::remove(m_programs.path() + u"/Archive"_s));
        m_window->S_OpenFiles({zip});
        makeProgram(u"Archive"_s);
        QVERIFY(m_shell.calls().isEmpty());
        QVERIFY(m_prompt.last().text.startsWith(u"書庫を開く「つつみや」はまだありません。"_s));
        QVERIFY(m_prompt.last().text.endsWith(zip));
    }

    void filesNoToolOpensAreNamed_data()
    {
        // An empty byte array means no file is written, which gives the missing-file row.
        QTest::addColumn<QByteArray>("bytes");  // empty: no file at all
        QTest::addColumn<QString>("message");
        QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff", 4) << u"文字・画像・書庫のどれでもないので開けません。"_s;
        QTest::newRow("missing") << QByteArray() << u"ファイルが見つからないか、普通のファイルではありません。"_s;
    }
    void filesNoToolOpensAreNamed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir files;
        const QString path = files.filePath(u"thing.bin"_s);
        if (!bytes.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        }
        m_window->S_OpenFiles({path});
        QCOMPARE(m_prompt.records().size(), 1);
        // The message is the reason, then CRLF, then the path. No tool window may be created for a
        // file that is refused.
        QCOMPARE(m_prompt.last().text, message + u"\r\n"_s + path);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        QVERIFY(m_shell.calls().isEmpty());
        QVERIFY(!m_window->toolWindow(u"frmText"_s));
    }

    void toolNotBuiltYetSaysSo()
    {
        // No tool windows were registered in this test, so index 13 has no window to open and
        // reports that with an information message naming the tool.
        m_window->S_GoTool(13);
        QVERIFY(!m_window->toolWindow(u"frmSystem"_s));
        QVERIFY(m_prompt.last().text.contains(u"システム関係"_s));
        QCOMPARE(m_prompt.last().icon, MsgIcon::Information);
    }

    void buttonsAndMenuEntriesMatchTheTable()
    {
        // The grid button and the menu entry for one index share the table's name. The menu text
        // adds the access key (S), and each one starts the program once, so the call count goes
        // from 1 to 2.
        auto* button = m_window->findChild<QToolButton*>(u"cmdGo(18)"_s);
        QVERIFY(button);
        QCOMPARE(button->toolTip(), u"カーソル番"_s);
        auto* entry = m_window->findChild<QAction*>(u"mnuGoTool(18)"_s);
        QVERIFY(entry);
        QCOMPARE(entry->text(), u"カーソル番(S)"_s);
        button->click();
        QCOMPARE(m_shell.calls().size(), 1);
        entry->trigger();
        QCOMPARE(m_shell.calls().size(), 2);
    }

    void titleLabelFollowsFocusAndMouse()
    {
        m_window->show();
        auto* title = m_window->findChild<QLabel*>(u"lblGoTitle"_s);
        // The title starts with the hub's own name. An Enter event on a button shows that button's
        // tool name, and a FocusIn on another button then replaces it. Events are sent directly,
        // so no real pointer or keyboard focus is needed.
        QCOMPARE(title->text(), u"簡易もじかき～"_s);
        auto* button = m_window->findChild<QToolButton*>(u"cmdGo(12)"_s);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(button, &enter);
        QCOMPARE(title->text(), u"CD管理"_s);
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(m_window->findChild<QToolButton*>(u"cmdGo(3)"_s), &focus);
        QCOMPARE(title->text(), u"こよみん"_s);
    }

    void optionButtonsSwitchPages()
    {
        m_window->show();
        auto* tools = m_window->findChild<QWidget*>(u"FrameMode(0)"_s);
        auto* launcher = m_window->findChild<QWidget*>(u"FrameMode(1)"_s);
        // The window is shown so isVisible reflects the frames. Exactly one of the two frames is
        // visible for each option button.
        QVERIFY(tools->isVisible() && !launcher->isVisible());
        m_window->findChild<QRadioButton*>(u"optMode(1)"_s)->click();
        QVERIFY(!tools->isVisible() && launcher->isVisible());
        m_window->findChild<QRadioButton*>(u"optMode(0)"_s)->click();
        QVERIFY(tools->isVisible() && !launcher->isVisible());
    }

    void clockAndMeter()
    {
        QCOMPARE(m_window->findChild<QLabel*>(u"lblDate"_s)->text(), u"2010/03/14(日)"_s);
        QCOMPARE(m_window->findChild<QLabel*>(u"lblTime"_s)->text(), u"08:05:09"_s);
        m_clock.advanceMs(1000);
        // S_Tick reads the clock again, so advancing 1000 ms moves 08:05:09 to 08:05:10.
        m_window->S_Tick();
        QCOMPARE(m_window->findChild<QLabel*>(u"lblTime"_s)->text(), u"08:05:10"_s);
        // With no reading, the meter shows the failure text and the bar shrinks to width 1 rather
        // than 0.
        m_window->S_SetMemoryMeter(std::nullopt);
        QCOMPARE(m_window->findChild<QLabel*>(u"lblMemory"_s)->text(), u"メモリ使用率取得失敗"_s);
        QCOMPARE(m_window->findChild<QWidget*>(u"picMemory"_s)->width(), 1);
        m_window->S_SetMemoryMeter(50);
        const int container = m_window->findChild<QWidget*>(u"picCont"_s)->width();
        // At 50% the bar is half the container, using integer division: a 301-pixel container
        // gives 150.
        QCOMPARE(m_window->findChild<QWidget*>(u"picMemory"_s)->width(), container / 2);
        QCOMPARE(m_window->findChild<QLabel*>(u"lblMemory"_s)->text(), u"メモリ使用率 50%"_s);
    }

    void iconChoiceFollowsTheSettingsFile_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("design");
        // Absent or "10" gives design 0; "11" and any other value give design 1.
        QTest::newRow("absent") << QString() << 0;
        QTest::newRow("10") << u"10"_s << 0;
        QTest::newRow("11") << u"11"_s << 1;
        QTest::newRow("anything else") << u"x"_s << 1;
    }
    void iconChoiceFollowsTheSettingsFile()
    {
        QFETCH(QString, stored);
        QFETCH(int, design);
        if (!stored.isEmpty())
            modINI::F_WriteIni(u"Option"_s, u"MainICON"_s, stored, m_services->settingsFile);
        // A new window is built here because the stored choice is read when frmMain is
        // constructed, and m_window was made before the value was written.
        frmMain window(*m_services);
        QCOMPARE(window.iconDesign(), design);
        // Exactly one of the two icon actions is checked; 1 - design names the other one.
        QVERIFY(window.findChild<QAction*>(u"mnuFileIcon(%1)"_s.arg(design))->isChecked());
        QVERIFY(!window.findChild<QAction*>(u"mnuFileIcon(%1)"_s.arg(1 - design))->isChecked());
    }

    void iconMenuStoresTheChoice()
    {
        // The chosen design is stored as text under [Option] MainICON: "11" for design 1, "10" for
        // design 0.
        m_window->findChild<QAction*>(u"mnuFileIcon(1)"_s)->trigger();
        QCOMPARE(modINI::F_ReadIni(u"Option"_s, u"MainICON"_s, QString(), m_services->settingsFile), u"11"_s);
        m_window->findChild<QAction*>(u"mnuFileIcon(0)"_s)->trigger();
        QCOMPARE(modINI::F_ReadIni(u"Option"_s, u"MainICON"_s, QString(), m_services->settingsFile), u"10"_s);
    }

    void clockRunsOnlyWhileSeen()
    {
        auto* timer = m_window->findChild<QTimer*>(u"Timer1"_s);
        // The timer stays off until the window is shown. Showing it refreshes the time label at
        // once to the clock's current value, and minimising or hiding it stops the timer again.
        QVERIFY(!timer->isActive());
        m_clock.advanceMs(5000);
        m_window->show();
        QVERIFY(timer->isActive());
        QCOMPARE(m_window->findChild<QLabel*>(u"lblTime"_s)->text(), m_clock.now().toString(u"HH:mm:ss"_s));
        m_window->setWindowState(Qt::WindowMinimized);
        QVERIFY(!timer->isActive());
        m_window->setWindowState(Qt::WindowNoState);
        QVERIFY(timer->isActive());
        m_window->hide();
        QVERIFY(!timer->isActive());
    }

    void iconChoiceThatCannotBeStoredIsReported()
    {
        QFile(m_services->settingsFile).remove();
        // A directory now takes the settings file's place, so writing the choice must fail.
        QVERIFY(QDir().mkpath(m_services->settingsFile));
        m_window->findChild<QAction*>(u"mnuFileIcon(1)"_s)->trigger();
        // The directory is removed before any check, because init's QFile::remove cannot delete a
        // directory and it would otherwise spoil later tests.
        QDir(m_services->settingsFile).removeRecursively();
        QCOMPARE(m_prompt.records().size(), 1);
        QVERIFY2(m_prompt.last().text.startsWith(u"設定ファイルに書き込めませんでした。\r\n"_s + m_services->settingsFile
                                                 + u"\r\n"_s),
                 qPrintable(m_prompt.last().text));
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        // The failed write is reported, but the window still switches to design 1.
        QCOMPARE(m_window->iconDesign(), 1);
    }

    void desktopShortcut()
    {
        // The shortcut goes into HOME/Desktop, which initTestCase pointed at the temporary home.
        const QString desktop = m_home.path() + u"/Desktop"_s;
        m_window->S_CreateShortcut();
        QCOMPARE(m_prompt.last().text, u"ショートカットをデスクトップに作成しました"_s);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Information);
        QFile link(desktop + u"/はこにわ～.desktop"_s);
        QVERIFY(link.exists());
        QVERIFY(link.permissions() & QFile::ExeOwner);
        QVERIFY(link.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(link.readAll());
        QVERIFY2(text.contains(u"Type=Application"_s), qPrintable(text));
        QVERIFY2(text.contains(u"Exec="_s + m_programs.path() + u"/hakoniwa"_s), qPrintable(text));
        // The hub's own icon, installed into the user's theme at every size a desktop asks for.
        QVERIFY2(text.contains(u"\nIcon=hakoniwa\n"_s), qPrintable(text));
        // Sizes 16 to 256 must each be a square PNG of exactly that size under XDG_DATA_HOME's
        // hicolor theme.
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QImage icon(m_home.path() + u"/.local/share/icons/hicolor/%1x%1/apps/hakoniwa.png"_s.arg(size));
            QCOMPARE(icon.size(), QSize(size, size));
        }
    }

    void desktopShortcutFailure()
    {
        // The desktop folder's place is taken by a file, so nothing can be written there.
        QDir(m_home.path() + u"/Desktop"_s).removeRecursively();
        // A plain file named Desktop blocks creating the folder and the shortcut. It is removed at
        // the end so later tests can create the folder.
        QFile file(m_home.path() + u"/Desktop"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        m_window->S_CreateShortcut();
        // The failure message starts with its first line followed by two CRLFs; what follows is
        // not checked.
        QVERIFY(m_prompt.last().text.startsWith(u"ショートカットの作成に失敗しました。\r\n\r\n"_s));
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        QVERIFY(file.remove());
    }

    void readmeAndHistory_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("missing");
        QTest::newRow("read-me") << u"mnuHelpHelp(0)"_s << u"Readme.txt"_s << u"リードミーファイルが見つかりません。"_s;
        QTest::newRow("history") << u"mnuHelpHelp(1)"_s << u"history.txt"_s << u"履歴ファイルが見つかりません。"_s;
    }
    void readmeAndHistory()
    {
        QFETCH(QString, action);
        QFETCH(QString, file);
        QFETCH(QString, missing);
        // With no file in the programs folder, the action only shows the missing-file message and
        // calls nothing.
        m_window->findChild<QAction*>(action)->trigger();
        QCOMPARE(m_prompt.last().text, missing);
        QVERIFY(m_shell.calls().isEmpty());
        QFile f(m_programs.path() + u'/' + file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Prompt records are cleared so the second trigger's silence can be checked on its own.
        m_prompt.clear();
        m_window->findChild<QAction*>(action)->trigger();
        QVERIFY(m_prompt.records().isEmpty());
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().what, u"open"_s);
        // When the file exists, it is handed to the shell's "open" with its full path.
        QCOMPARE(m_shell.calls().first().program, f.fileName());
        QVERIFY(f.remove());
    }

    void exitAsksOpenToolWindowsFirst()
    {
        StubTool* tool = nullptr;
        m_window->registerToolWindow(u"frmText"_s, [&](SharedServices&) {
            tool = new StubTool;
            return tool;
        });
        m_window->show();
        m_window->S_GoTool(0);
        // Set only after S_GoTool, because tool is assigned when the factory runs.
        tool->refuseClose = true;
        // Closing the hub asks each open tool window first. One refusal keeps the hub open and
        // visible.
        QVERIFY(!m_window->close());
        QCOMPARE(tool->closeRequests, 1);
        QVERIFY(m_window->isVisible());
        tool->refuseClose = false;
        QVERIFY(m_window->close());
        QCOMPARE(tool->closeRequests, 2);
    }

    // The login manager asks no program, so a power request first takes the hub's exit path;
    // the panel that asked stays open.
    void powerRequestsAskTheToolWindowsFirst()
    {
        StubTool* tool = nullptr;
        S_RegisterToolWindows(*m_window);
        m_window->registerToolWindow(u"frmText"_s, [&](SharedServices&) {
            tool = new StubTool;
            return tool;
        });
        m_window->S_GoTool(0);
        m_window->S_GoTool(13);
        QWidget* panel = m_window->toolWindow(u"frmSystem"_s);
        QVERIFY(panel);
        // The panel's power request lands in this log because HAKONIWA_DRY_POWER is set. It is
        // removed first so its absence after the refused attempt means something.
        const QString log = m_services->dataFolder + u"power.log"_s;
        QFile::remove(log);
        tool->refuseClose = true;
        // A Yes is scripted before each click to answer the panel's question.
        m_prompt.answerMessage(MsgAnswer::Yes);
        panel->findChild<QPushButton*>(u"cmdWinOff(0)"_s)->click();
        QCOMPARE(tool->closeRequests, 1);
        // The tool window refused to close, so no power request may be written.
        QVERIFY(!QFile::exists(log));
        tool->refuseClose = false;
        m_prompt.answerMessage(MsgAnswer::Yes);
        panel->findChild<QPushButton*>(u"cmdWinOff(0)"_s)->click();
        QCOMPARE(tool->closeRequests, 2);
        QVERIFY(!tool->isVisible());
        QVERIFY(panel->isVisible());
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The log line is "reboot ", the clock's time as yyyy/MM/dd HH:mm:ss, then CRLF.
        QCOMPARE(file.readAll(), "reboot " + m_clock.now().toString(u"yyyy/MM/dd HH:mm:ss"_s).toLatin1() + "\r\n");
    }

    // Ending the hub ends a running countdown without the panel's question.
    void endingTheHubEndsTheCountdownQuietly()
    {
        S_RegisterToolWindows(*m_window);
        m_window->show();
        m_window->S_GoTool(13);
        QWidget* panel = m_window->toolWindow(u"frmSystem"_s);
        auto* hours = panel->findChild<QComboBox*>(u"cmbHour"_s);
        // Picks "1" in the hour box so that the countdown below has a span to run.
        hours->setCurrentIndex(hours->findText(u"1"_s));
        panel->findChild<QPushButton*>(u"cmdOffStart"_s)->click();
        QVERIFY(m_window->close());
        // The hub closes with a countdown running, yet no message may be recorded.
        QVERIFY(m_prompt.records().isEmpty());
    }
};

// QTEST_MAIN supplies a main that creates the application object and runs every private slot in
// order, wrapped by init and cleanup.
QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
