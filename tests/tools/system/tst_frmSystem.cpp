/*
 * Drives the system window frmSystem with scripted dialogs, a recording shell, a manual clock and
 * a fake session. It checks the window's prompts, power log, timer, helper runs and panel list.
 * init builds fresh SharedServices and a new window for every test, and cleanup destroys them.
 * Only the temporary home and the environment set in initTestCase carry across tests. With
 * HAKONIWA_DRY_POWER set, a confirmed restart or shutdown appends to data/power.log instead of
 * going to the session. The two hooks let each test decide whether other windows agree to close
 * and whether the program is ending.
 */
#include "common/SharedServices.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/tools/system/FakeSystemSession.h"
#include "tools/system/frmSystem.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
// The question expected when a window with a running countdown is closed. It is checked with
// OK/Cancel buttons.
const QString kAskClose = u"終了すると設定が無効になりますがよろしいですか？\r\n"
                          u"設定を保持する場合は「終了」ではなく、「非表示」にしてください。"_s;
}  // namespace

// Each slot works on the window made in init; tests that need another desktop call makeWindow
// again.
class tst_frmSystem : public QObject {
    Q_OBJECT
private:
    // Root of every path used here: data under data/, desktop entries under apps, and
    // XDG_DATA_HOME under share.
    QTemporaryDir m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    // Starts at a fixed moment, so the title and the logged power lines can be compared as exact
    // text. Time moves only through advanceMs.
    ManualClock m_clock{QDateTime(QDate(2026, 12, 13), QTime(22, 0))};
    std::unique_ptr<SharedServices> m_services;
    // QPointer, so deleting the window twice, in makeWindow and then cleanup, deletes null the
    // second time.
    QPointer<frmSystem> m_window;
    // Not owned: it points into the session moved into the window and is valid only while that
    // window lives.
    FakeSystemSession* m_session = nullptr;
    // What the hub's exit path answers, and how often it was asked.
    bool m_windowsClose = true;
    int m_closeAsked = 0;
    // The window's exitFlag as it was while the close hook ran. This shows whether other windows
    // were told the session is ending.
    bool m_flagWhileClosing = false;
    // What the second hook answers: whether the whole program is ending.
    bool m_programEnding = false;

    QString data() const { return m_home.path() + u"/data/"_s; }
    QString apps() const { return m_home.path() + u"/apps"_s; }
    // Returns an empty array when the log does not exist, so "never written" and "empty" compare
    // the same.
    QByteArray powerLog() const
    {
        QFile f(data() + u"power.log"_s);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // QVERIFY2 returns from the enclosing function, which must return void. The lambda lets this
    // non-void helper record a failure and still return, possibly null.
    template <typename T> T* child(const QString& name) const
    {
        T* found = m_window->findChild<T*>(name);
        [&] { QVERIFY2(found, qPrintable(name)); }();
        return found;
    }
    // Deletes any earlier window before building the new one. The session moves into the window,
    // and m_session keeps a raw view of it.
    void makeWindow(const QStringList& desktops = {u"GNOME"_s})
    {
        delete m_window;
        auto session = std::make_unique<FakeSystemSession>();
        session->desktops = desktops;
        session->folders = {apps()};
        m_session = session.get();
        // The first hook stands for asking the other windows to close. It counts the request,
        // notes the exit flag at that moment, checks that the excepted window is this one, and
        // returns the answer the test chose.
        SystemPanelHooks hooks{[this](QWidget* except) {
                                   ++m_closeAsked;
                                   m_flagWhileClosing = m_window->exitFlag();
                                   [&] { QCOMPARE(except, m_window.data()); }();
                                   return m_windowsClose;
                               },
                               [this] { return m_programEnding; }};
        m_window = new frmSystem(*m_services, std::move(session), hooks);
    }
    // findText gives -1 for text not in the box, which leaves no selection before the start click.
    void startCountdown(const QString& hours)
    {
        auto* box = child<QComboBox>(u"cmbHour"_s);
        box->setCurrentIndex(box->findText(hours));
        child<QPushButton>(u"cmdOffStart"_s)->click();
    }
    // An 8×8 PNG in the home folder, so the drop tests get a real picture.
    QString picture(const QString& name) const
    {
        const QString path = m_home.path() + u'/' + name;
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        [&] { QVERIFY(image.save(path, "PNG")); }();
        return path;
    }

private Q_SLOTS:
    // Environment and files set up once for every test. The desktop entry's Exec line has a quoted
    // argument and a %u field code that the panel test checks after launching.
    void initTestCase()
    {
        qputenv("HAKONIWA_DRY_POWER", "1");
        qputenv("XDG_DATA_HOME", (m_home.path() + u"/share"_s).toUtf8());
        QVERIFY(QDir().mkpath(data()));
        QVERIFY(QDir().mkpath(apps()));
        QFile panel(apps() + u"/display.desktop"_s);
        QVERIFY(panel.open(QIODevice::WriteOnly));
        QVERIFY(panel.write("[Desktop Entry]\nType=Application\nName=Displays\nName[ja]=ディスプレイ\n"
                            "Exec=true --panel \"display settings\" %u\nCategories=Settings;\n")
                > 0);
    }
    void init()
    {
        m_prompt.clear();
        m_shell.clear();
        m_windowsClose = true;
        m_closeAsked = 0;
        m_flagWhileClosing = false;
        m_programEnding = false;
        QFile::remove(data() + u"power.log"_s);
        // The platform hands the services the prompt, shell and clock fakes, so every dialog,
        // launch and time reading goes through them.
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock}, m_home.path(), data());
        makeWindow();
    }
    // Marking the program as ending before the delete means a window still counting down closes
    // without the close question.
    void cleanup()
    {
        m_programEnding = true;
        delete m_window;
        m_services.reset();
    }

    void loadShowsTheDateAndNoHour()
    {
        // The title carries the clock's date and weekday, and no hour is selected among the 19
        // choices.
        QCOMPARE(m_window->windowTitle(), u"システム  2026/12/13(日)"_s);
        QCOMPARE(child<QComboBox>(u"cmbHour"_s)->currentIndex(), -1);
        QCOMPARE(child<QComboBox>(u"cmbHour"_s)->count(), 19);
        QVERIFY(!m_window->timer()->isActive());
        // The timer stays idle until a countdown starts, then ticks once a minute.
        QCOMPARE(m_window->timer()->interval(), 60000);
    }

    void restartAndShutdownAskFirst_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("question");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QByteArray>("logged");
        // Button 0 is restart and 1 is shutdown. A log entry is the action, the clock's time and
        // CR LF. No leaves the log empty.
        QTest::newRow("restart, No") << 0 << u"再起動してもよろしいですか？"_s << MsgAnswer::No << QByteArray();
        QTest::newRow("restart, Yes") << 0 << u"再起動してもよろしいですか？"_s << MsgAnswer::Yes
                                      << QByteArray("reboot 2026/12/13 22:00:00\r\n");
        QTest::newRow("shutdown, Yes") << 1 << u"シャットダウンしてもよろしいですか？"_s << MsgAnswer::Yes
                                       << QByteArray("poweroff 2026/12/13 22:00:00\r\n");
    }
    void restartAndShutdownAskFirst()
    {
        QFETCH(int, button);
        QFETCH(QString, question);
        QFETCH(MsgAnswer, answer);
        QFETCH(QByteArray, logged);
        m_prompt.answerMessage(answer);
        child<QPushButton>(u"cmdWinOff(%1)"_s.arg(button))->click();
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, question);
        QCOMPARE(m_prompt.last().buttons, MsgButtons::YesNo);
        QCOMPARE(powerLog(), logged);
        // The other windows are asked to close only after the question is confirmed.
        QCOMPARE(m_closeAsked, logged.isEmpty() ? 0 : 1);
        // Closing the other windows knows the session is ending; a dry run then goes on as before.
        QCOMPARE(m_flagWhileClosing, !logged.isEmpty());
        // The flag is raised while the others close. After a dry run it is lowered again, because
        // the session goes on.
        QVERIFY(!m_window->exitFlag());
        QVERIFY(m_session->powerRequests.isEmpty());
    }

    // Logind asks no program; a tool window keeping unsaved work is the last word.
    void aToolWindowThatKeepsItsWorkCancelsTheRequest()
    {
        m_windowsClose = false;
        m_prompt.answerMessage(MsgAnswer::Yes);
        // The close hook refuses here, so nothing is logged and the flag stays down.
        child<QPushButton>(u"cmdWinOff(1)"_s)->click();
        QCOMPARE(m_closeAsked, 1);
        QCOMPARE(powerLog(), QByteArray());
        QVERIFY(!m_window->exitFlag());
    }

    void realRequestsGoToTheLoginManager_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("exitFlag");
        QTest::addColumn<QString>("message");
        // An accepted request leaves the exit flag raised and shows only the confirmation. A
        // refused one adds a message of a heading followed by the session's error text.
        QTest::newRow("accepted") << true << true << QString();
        QTest::newRow("refused") << false << false << u"再起動できませんでした。\r\nAccess denied"_s;
    }
    void realRequestsGoToTheLoginManager()
    {
        QFETCH(bool, accepted);
        QFETCH(bool, exitFlag);
        QFETCH(QString, message);
        // Cleared only around the click and restored right after, so later comparisons and tests
        // run dry again.
        qunsetenv("HAKONIWA_DRY_POWER");
        m_session->powerSucceeds = accepted;
        m_session->powerError = u"Access denied"_s;
        m_prompt.answerMessage(MsgAnswer::Yes);
        child<QPushButton>(u"cmdWinOff(0)"_s)->click();
        qputenv("HAKONIWA_DRY_POWER", "1");
        QCOMPARE(m_session->powerRequests, QList<ISystemSession::Power>{ISystemSession::Power::Reboot});
        QCOMPARE(m_prompt.records().size(), message.isEmpty() ? 1 : 2);
        if (!message.isEmpty())
            QCOMPARE(m_prompt.last().text, message);
        QCOMPARE(m_window->exitFlag(), exitFlag);
        QCOMPARE(powerLog(), QByteArray());
    }

    // The session goes on after a dry request, so closing a running countdown still asks.
    void aDryRequestLeavesTheCloseQuestion()
    {
        m_window->show();
        m_prompt.answerMessage(MsgAnswer::Yes);
        child<QPushButton>(u"cmdWinOff(0)"_s)->click();
        // A second countdown started after the dry request must still protect itself with the
        // close question.
        startCountdown(u"1"_s);
        m_prompt.answerMessage(MsgAnswer::Cancel);
        QVERIFY(!m_window->close());
        QCOMPARE(m_prompt.last().text, kAskClose);
    }

    void noHourSelectedOnlyWarns()
    {
        // With no hour selected, the start button only warns, and the window stays idle with its
        // button text unchanged.
        child<QPushButton>(u"cmdOffStart"_s)->click();
        QCOMPARE(m_prompt.last().text, u"設定時間が正しく選択されていません。"_s);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        QVERIFY(!m_window->timer()->isActive());
        QCOMPARE(child<QPushButton>(u"cmdOffStart"_s)->text(), u"設定"_s);
    }

    // With half an hour, the countdown shows 30 minutes. Each tick after a one-minute clock step
    // lowers it, so after 30 ticks one minute remains. The 31st tick, at 22:31, shuts down with no
    // question and stops the timer.
    void halfAnHourShutsDownAtTheThirtyFirstMinuteWithoutAQuestion()
    {
        startCountdown(u"0.5"_s);
        QCOMPARE(m_window->windowTitle(), u"システム [シャットダウン残り時間30分]"_s);
        QCOMPARE(child<QPushButton>(u"cmdOffStart"_s)->text(), u"設定取消"_s);
        QVERIFY(!child<QComboBox>(u"cmbHour"_s)->isEnabled());
        QVERIFY(m_window->timer()->isActive());
        // The ticks are called directly, and the manual clock supplies the elapsed time instead of
        // waiting for the timer.
        for (int minute = 1; minute <= 30; ++minute) {
            m_clock.advanceMs(60000);
            m_window->S_Tick();
        }
        QCOMPARE(m_window->windowTitle(), u"システム [シャットダウン残り時間1分]"_s);
        QCOMPARE(powerLog(), QByteArray());
        m_clock.advanceMs(60000);
        m_window->S_Tick();
        QCOMPARE(powerLog(), QByteArray("poweroff 2026/12/13 22:31:00\r\n"));
        QVERIFY(m_prompt.records().isEmpty());
        QCOMPARE(m_closeAsked, 1);
        QVERIFY(!m_window->timer()->isActive());
    }

    void cancelReturnsToIdle()
    {
        startCountdown(u"2"_s);
        // The same button toggles: clicking it during a countdown cancels and restores the idle
        // title, box and button.
        child<QPushButton>(u"cmdOffStart"_s)->click();
        QCOMPARE(child<QPushButton>(u"cmdOffStart"_s)->text(), u"設定"_s);
        QCOMPARE(m_window->windowTitle(), u"システム"_s);
        QVERIFY(child<QComboBox>(u"cmbHour"_s)->isEnabled());
        QVERIFY(!m_window->timer()->isActive());
        QVERIFY(!m_window->counting());
    }

    void closingWhileCountingAsks_data()
    {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Cancel keeps counting") << MsgAnswer::Cancel << false;
        // OK confirms closing and ends the countdown. Cancel keeps the window open and the timer
        // running.
        QTest::newRow("OK ends it") << MsgAnswer::Ok << true;
    }
    void closingWhileCountingAsks()
    {
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, closed);
        m_window->show();
        startCountdown(u"1"_s);
        m_prompt.answerMessage(answer);
        QCOMPARE(m_window->close(), closed);
        QCOMPARE(m_prompt.last().text, kAskClose);
        QCOMPARE(m_prompt.last().buttons, MsgButtons::OkCancel);
        if (!closed) {
            QVERIFY(m_window->counting());
            QVERIFY(m_window->timer()->isActive());
        }
    }

    void hidingKeepsCountingAndEndingTheProgramAsksNothing()
    {
        m_window->show();
        startCountdown(u"1"_s);
        // Hiding the window keeps the countdown running, unlike closing it.
        m_window->findChild<QAction*>(u"mnuFileHide"_s)->trigger();
        QVERIFY(!m_window->isVisible());
        QVERIFY(m_window->timer()->isActive());
        m_window->show();
        // Once the program is ending, close succeeds and no message is shown.
        m_programEnding = true;
        QVERIFY(m_window->close());
        QVERIFY(m_prompt.records().isEmpty());
    }

    void wallpaperDrops_data()
    {
        QTest::addColumn<int>("files");        // 2: two pictures, 1: one picture, 0: a text file
        QTest::addColumn<QStringList>("desktops");
        QTest::addColumn<MsgAnswer>("answer");  // Ok when the question is expected
        QTest::addColumn<QString>("lastMessage");
        QTest::addColumn<int>("runs");
        // Abort marks rows where no question is expected, so no answer is queued. OK on GNOME runs
        // both gsettings keys.
        QTest::newRow("two files") << 2 << QStringList{u"GNOME"_s} << MsgAnswer::Abort
                                   << u"ファイルは１つにしてください。"_s << 0;
        QTest::newRow("not a picture") << 0 << QStringList{u"GNOME"_s} << MsgAnswer::Abort
                                       << u"画像ファイルではないため、壁紙にできません。"_s << 0;
        QTest::newRow("unknown desktop") << 1 << QStringList{u"MATE"_s} << MsgAnswer::Abort
                                         << u"このデスクトップ（MATE）の壁紙は設定できません。"_s << 0;
        QTest::newRow("Cancel") << 1 << QStringList{u"GNOME"_s} << MsgAnswer::Cancel
                                << u"本当にこの画像を壁紙にしても良いですか？"_s << 0;
        QTest::newRow("OK") << 1 << QStringList{u"GNOME"_s} << MsgAnswer::Ok
                            << u"本当にこの画像を壁紙にしても良いですか？"_s << 2;
    }
    void wallpaperDrops()
    {
        QFETCH(int, files);
        QFETCH(QStringList, desktops);
        QFETCH(MsgAnswer, answer);
        QFETCH(QString, lastMessage);
        QFETCH(int, runs);
        // Rebuilt so the dropped file meets the desktop of this row.
        makeWindow(desktops);
        QStringList paths;
        if (files == 0) {
            paths.append(m_home.path() + u"/memo.txt"_s);
            QFile f(paths.first());
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("memo\n") > 0);
        } else {
            for (int i = 0; i < files; ++i)
                paths.append(picture(u"海 %1.png"_s.arg(i)));
        }
        if (answer != MsgAnswer::Abort)
            m_prompt.answerMessage(answer);
        m_window->S_DropFiles(paths);
        // Only the start of the message is compared, since some messages go on with further lines.
        QVERIFY2(m_prompt.last().text.startsWith(lastMessage), qPrintable(m_prompt.last().text));
        QCOMPARE(m_session->runs.size(), runs);
        // The first run's last argument must be the encoded file URI of the dropped picture.
        if (runs > 0)
            QCOMPARE(m_session->runs.first().arguments.last(),
                     QString::fromUtf8(QUrl::fromLocalFile(paths.first()).toEncoded()));
    }

    void aPanelStartsWithItsArguments()
    {
        // The list is built from the desktop entry in the apps folder, using its localised name.
        auto* list = child<QListWidget>(u"lstCon"_s);
        QVERIFY(list->isEnabled());
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), u"ディスプレイ"_s);
        Q_EMIT list->itemActivated(list->item(0));
        // Launching goes through the shell. The quoted Exec argument stays whole and %u is
        // dropped.
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(QFileInfo(m_shell.calls().first().program).fileName(), u"true"_s);
        QCOMPARE(m_shell.calls().first().arguments, (QStringList{u"--panel"_s, u"display settings"_s}));
    }

    void aPanelThatFailsToStartIsNamed()
    {
        // When the launch fails, the message names the panel by its listed name.
        m_shell.succeed = false;
        auto* list = child<QListWidget>(u"lstCon"_s);
        Q_EMIT list->itemActivated(list->item(0));
        QVERIFY(m_prompt.last().text.startsWith(u"「ディスプレイ」を起動できませんでした。"_s));
    }

    void noPanelsGiveTheErrorLines()
    {
        // S_ListPanels reads the folders again, so pointing them at a missing path yields two
        // error lines and a disabled list.
        m_session->folders = {m_home.path() + u"/nowhere"_s};
        m_window->S_ListPanels();
        auto* list = child<QListWidget>(u"lstCon"_s);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), u"設定パネル情報取得エラー"_s);
        QVERIFY(!list->isEnabled());
    }

    void clearingTheRecentList()
    {
        // The recent list sits under XDG_DATA_HOME, which initTestCase pointed at share in the
        // home folder.
        const QString xbel = m_home.path() + u"/share/recently-used.xbel"_s;
        QVERIFY(QDir().mkpath(QFileInfo(xbel).absolutePath()));
        QFile f(xbel);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write("<xbel><bookmark href=\"file:///x\"/></xbel>") > 0);
        f.close();
        child<QPushButton>(u"cmdClear"_s)->click();
        QCOMPARE(m_prompt.last().text, u"クリアしました。"_s);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Information);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // After clearing, the file may remain, but no bookmark entry is left in it.
        QVERIFY(!f.readAll().contains("bookmark href"));
    }

    void theFileManagerOpensTheProgramFolder()
    {
        child<QPushButton>(u"cmdExplorer"_s)->click();
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().what, u"open"_s);
        // The program folder is handed to the shell's open action, not run as a program.
        QCOMPARE(m_shell.calls().first().program, m_services->programFolder);
    }
};

// Needs a QApplication, since the window and its widgets are created.
QTEST_MAIN(tst_frmSystem)
#include "tst_frmSystem.moc"
