#include "common/SharedServices.h"
#include "mousebot/MouseRunner.h"
#include "mousebot/frmMousebot.h"
#include "tests/mousebot/MouseFakes.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// The window on a 1280 x 1024 desktop whose work area leaves a 30-pixel panel at the top, with
// input, pause key and ticks of the test's own.
class tst_frmMousebot : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    ScriptedPrompt m_prompt{u"カーソル番"_s};
    RecordingShell m_shell;
    ManualClock m_clock;
    RecordingInput m_input;
    FakeKey m_key;
    ManualTicker m_ticker;
    std::unique_ptr<SharedServices> m_services;
    std::unique_ptr<frmMousebot> m_window;

    void open(std::optional<QRect> workArea = QRect(0, 30, 1280, 994), bool wayland = false)
    {
        m_window.reset();
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock}, m_dir.path() + u"/"_s,
                                                      m_dir.path() + u"/"_s);
        m_window = std::make_unique<frmMousebot>(*m_services,
                                                 frmMousebot::Devices{m_input, m_key, m_ticker, workArea, wayland});
    }
    template <typename T> T* child(const QString& name) const
    {
        T* widget = m_window->findChild<T*>(name);
        if (!widget)
            qFatal("no %s", qPrintable(name));
        return widget;
    }
    QPushButton* exe(int i) const { return child<QPushButton>(u"cmdExe(%1)"_s.arg(i)); }
    void add(int seconds, int tenths, int x, int y, int kind = 0)
    {
        child<QLineEdit>(u"txtSecond(0)"_s)->setText(QString::number(seconds));
        child<QLineEdit>(u"txtSecond(1)"_s)->setText(QString::number(tenths));
        child<QLineEdit>(u"txtX"_s)->setText(QString::number(x));
        child<QLineEdit>(u"txtY"_s)->setText(QString::number(y));
        child<QComboBox>(u"cboKind"_s)->setCurrentIndex(kind);
        m_window->S_Add();
    }
    QString remaining() const { return child<QLabel>(u"lblLoop"_s)->text(); }
    bool idle() const { return exe(0)->isEnabled() && !exe(1)->isEnabled() && !exe(2)->isEnabled(); }

private Q_SLOTS:
    void init()
    {
        m_prompt.clear();
        m_input = RecordingInput();
        m_key.taken = false;
        open();
    }
    void cleanup()
    {
        m_window.reset();
        m_prompt.clear();
    }

    void startsIdleWithThePointerInTheCaption()
    {
        QVERIFY(idle());
        QCOMPARE(m_window->windowTitle(), u"カーソル番　(0012 , 0034)"_s);
        QCOMPARE(child<QComboBox>(u"cboKind"_s)->currentText(), u"左クリック"_s);
        QCOMPARE(child<QComboBox>(u"cboExeFlg"_s)->currentText(), u"通常実行"_s);
        QVERIFY(!child<QLabel>(u"lblSession"_s)->isVisibleTo(m_window.get()));
        QCOMPARE(m_window->bounds(), QRect(QPoint(0, 30), QPoint(1279, 1023)));
    }

    void addChecksTheBoxes_data()
    {
        QTest::addColumn<QStringList>("boxes");  // seconds, tenths, X, Y
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("line");
        QTest::newRow("a step") << QStringList{u"5"_s, u"1"_s, u"100"_s, u"200"_s} << QString() << QString()
                                << u"0005.1秒後に座標(0100 , 0200)で00(左クリック)を実行"_s;
        QTest::newRow("spin text with a separator") << QStringList{u"1,800"_s, u"0"_s, u"1,279"_s, u"30"_s} << QString()
                                                    << QString() << u"1800.0秒後に座標(1279 , 0030)で00(左クリック)を実行"_s;
        QTest::newRow("no time") << QStringList{u"0"_s, u"0"_s, u"100"_s, u"200"_s} << u"時間を設定して下さい！"_s
                                 << u"txtSecond(0)"_s << QString();
        QTest::newRow("tenths past one digit") << QStringList{u"0"_s, u"12"_s, u"100"_s, u"200"_s}
                                               << u"時間を設定して下さい！"_s << u"txtSecond(0)"_s << QString();
        QTest::newRow("X below the work area") << QStringList{u"1"_s, u"0"_s, u"-1"_s, u"200"_s}
                                               << u"X座標の最小値は0です！"_s << u"txtX"_s << QString();
        QTest::newRow("X past the work area") << QStringList{u"1"_s, u"0"_s, u"1280"_s, u"200"_s}
                                              << u"X座標の最大値は1279です！"_s << u"txtX"_s << QString();
        QTest::newRow("Y in the panel") << QStringList{u"1"_s, u"0"_s, u"5"_s, u"29"_s}
                                        << u"Y座標の最小値は30です！"_s << u"txtY"_s << QString();
        QTest::newRow("Y past the work area") << QStringList{u"1"_s, u"0"_s, u"5"_s, u"1024"_s}
                                              << u"Y座標の最大値は1023です！"_s << u"txtY"_s << QString();
    }
    void addChecksTheBoxes()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, line);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        const char* names[] = {"txtSecond(0)", "txtSecond(1)", "txtX", "txtY"};
        for (int i = 0; i < 4; ++i)
            child<QLineEdit>(QString::fromLatin1(names[i]))->setText(boxes[i]);
        m_window->S_Add();
        QCOMPARE(m_window->lines(), line.isEmpty() ? QStringList() : QStringList{line});
        QCOMPARE(m_prompt.records().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(m_prompt.last().text, message);
            QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        }
    }

    void numberBoxesTakeOnlyDigitsAndTheirMarks()
    {
        auto* box = child<QLineEdit>(u"txtX"_s);
        box->clear();
        QTest::keyClicks(box, u"1a2.#$-x"_s);
        QCOMPARE(box->text(), u"12.#$"_s);
    }

    void runFiresStepsAndEndsIdle()
    {
        add(0, 2, 10, 40, 0);
        add(0, 1, 20, 50, 9);
        child<QLineEdit>(u"txtLoop"_s)->setText(u"2"_s);
        m_window->S_Run();
        QVERIFY(!exe(0)->isEnabled() && exe(1)->isEnabled() && exe(2)->isEnabled());
        QCOMPARE(m_window->windowTitle(), u"カーソル番　(ESCキーで一時停止)"_s);
        QCOMPARE(remaining(), u"1"_s);
        QVERIFY(m_key.grabbed);
        m_ticker.fire(3);
        QCOMPARE(m_input.events, (QStringList{u"move 10,40"_s, u"L down"_s, u"L up"_s, u"move 20,50"_s}));
        QCOMPARE(remaining(), u"0"_s);
        m_ticker.fire(3);
        QVERIFY(idle());
        QVERIFY(!m_ticker.isActive());
        QVERIFY(!m_key.grabbed);
        QCOMPARE(m_input.events.size(), 8);
    }

    void noRepeatCountRunsOnePass()
    {
        add(0, 1, 10, 40);
        child<QLineEdit>(u"txtLoop"_s)->setText(QString());
        m_window->S_Run();
        QCOMPARE(remaining(), u"-1"_s);
        m_ticker.fire(1);
        QVERIFY(idle());
    }

    void emptyListDoesNotRun()
    {
        m_window->S_Run();
        QCOMPARE(m_prompt.last().text, u"何も設定されていません！"_s);
        QVERIFY(idle());
        QVERIFY(!m_key.grabbed);
    }

    void escapePausesAndTheButtonResumes()
    {
        add(0, 3, 10, 40);
        m_window->S_Run();
        m_ticker.fire(2);
        m_key.press();
        QCOMPARE(exe(1)->text(), u"再開"_s);
        QVERIFY(m_key.grabbed);  // Esc stays ours while the run is paused
        m_ticker.fire(5);
        QVERIFY(m_input.events.isEmpty());
        exe(1)->click();
        QCOMPARE(exe(1)->text(), u"一時停止"_s);
        m_ticker.fire(1);
        QCOMPARE(m_input.events.first(), u"move 10,40"_s);
    }

    void stopEndsTheRunAndGivesEscBack()
    {
        add(0, 3, 10, 40);
        m_window->S_Run();
        exe(1)->click();
        exe(2)->click();
        QVERIFY(idle());
        QCOMPARE(remaining(), u"0"_s);
        QVERIFY(!m_key.grabbed);
        m_window->S_Run();
        QCOMPARE(exe(1)->text(), u"一時停止"_s);
    }

    void minimisesAndRestoresAsChosen()
    {
        m_window->show();
        add(0, 1, 10, 40);
        child<QComboBox>(u"cboExeFlg"_s)->setCurrentIndex(2);
        m_window->S_Run();
        QVERIFY(m_window->windowState() & Qt::WindowMinimized);
        m_ticker.fire(1);
        QVERIFY(!(m_window->windowState() & Qt::WindowMinimized));
    }

    void listCommands()
    {
        add(0, 1, 1, 40);
        add(0, 2, 2, 40);
        add(0, 3, 3, 40);
        const QStringList original = m_window->lines();
        auto* list = child<QListWidget>(u"lstData"_s);
        list->item(2)->setSelected(true);
        child<QPushButton>(u"cmdMove(0)"_s)->click();
        QCOMPARE(m_window->lines(), (QStringList{original[0], original[2], original[1]}));
        QVERIFY(list->item(1)->isSelected());
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(m_window->lines(), (QStringList{original[0], original[1]}));
        m_prompt.answerMessage(MsgAnswer::No);
        child<QPushButton>(u"cmdMove(3)"_s)->click();
        QCOMPARE(m_window->lines().size(), 2);
        m_prompt.answerMessage(MsgAnswer::Yes);
        child<QPushButton>(u"cmdMove(3)"_s)->click();
        QCOMPARE(m_prompt.last().text, u"本当にクリアしても良いですか？"_s);
        QVERIFY(m_window->lines().isEmpty());
    }

    void pointerKeysFillThePosition()
    {
        m_input.pointer = QPoint(321, 654);
        m_window->S_SetPointerPosition();
        QCOMPARE(child<QLineEdit>(u"txtX"_s)->text(), u"321"_s);
        QCOMPARE(child<QLineEdit>(u"txtY"_s)->text(), u"654"_s);
    }

    void saveAndLoad()
    {
        add(2, 0, 15, 40, 10);
        const QString path = m_dir.filePath(u"steps.mb"_s);
        m_prompt.answerFiles({path});
        m_window->S_Save();
        QCOMPARE(m_prompt.last().file.title, u"名前を付けて保存"_s);
        QCOMPARE(m_prompt.last().file.filters,
                 (QStringList{u"カーソル番ファイル (*.mb)"_s, u"*.mb"_s, u"すべてのファイル"_s, u"*.*"_s}));
        QCOMPARE(m_prompt.last().file.defaultExtension, u"mb"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("0002.0\t15\t40\t10\r\n"));
        const QStringList saved = m_window->lines();

        m_prompt.answerMessage(MsgAnswer::Ok);
        m_prompt.answerFiles({path});
        add(0, 5, 1, 40);
        m_window->S_Load();
        QCOMPARE(m_prompt.last().file.title, u"ファイルを開く"_s);
        QCOMPARE(m_window->lines(), saved);
    }

    void fileFailuresKeepTheList_data()
    {
        QTest::addColumn<QByteArray>("content");  // empty: no file at all
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QByteArray() << u"ファイルオープンに失敗しました。\r\n\r\n"_s;
        QTest::newRow("no step in it") << QByteArray("hello\r\n") << u"ファイル形式が正しくありません！"_s;
    }
    void fileFailuresKeepTheList()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(u"bad.mb"_s);
        QFile::remove(path);
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        add(0, 5, 1, 40);
        const QStringList before = m_window->lines();
        m_prompt.answerMessage(MsgAnswer::Ok);
        m_prompt.answerFiles({path});
        m_window->S_Load();
        QVERIFY2(m_prompt.last().text.startsWith(message), qPrintable(m_prompt.last().text));
        QCOMPARE(m_window->lines(), before);
    }

    void saveFailureAndEmptyList()
    {
        m_window->S_Save();
        QCOMPARE(m_prompt.last().text, u"保存できる設定がありません"_s);
        add(0, 5, 1, 40);
        m_prompt.answerFiles({m_dir.filePath(u"no/such/x.mb"_s)});
        m_window->S_Save();
        QVERIFY(m_prompt.last().text.startsWith(u"保存に失敗しました。\r\n\r\n"_s));
    }

    void sessionLabel_data()
    {
        QTest::addColumn<bool>("display");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("says");
        QTest::addColumn<bool>("canRun");
        QTest::newRow("no X display") << false << false << false << u"X11 の画面が見つからない"_s << false;
        QTest::newRow("Wayland") << true << true << false << u"X11（XWayland）で動いているアプリにしか届かず"_s << true;
        QTest::newRow("Esc taken") << true << false << true << u"Esc キーはほかのアプリが使っている"_s << true;
    }
    void sessionLabel()
    {
        QFETCH(bool, display);
        QFETCH(bool, wayland);
        QFETCH(bool, taken);
        QFETCH(QString, says);
        QFETCH(bool, canRun);
        m_input.present = display;
        m_key.taken = taken;
        open(QRect(0, 0, 1280, 1024), wayland);
        add(0, 5, 1, 40);
        if (canRun)
            m_window->S_Run();
        QCOMPARE(exe(0)->isEnabled(), canRun && !m_window->runner().isRunning());
        auto* session = child<QLabel>(u"lblSession"_s);
        QVERIFY(session->isVisibleTo(m_window.get()));
        QVERIFY2(session->text().contains(says), qPrintable(session->text()));
    }

    void noWorkAreaSaysSoAndBoundsAreZero()
    {
        m_prompt.clear();
        open(std::nullopt);
        QCOMPARE(m_prompt.last().text, u"SystemParametersInfo関数取得に失敗しました。"_s);
        QCOMPARE(m_window->bounds(), QRect(QPoint(0, 0), QPoint(0, 0)));
    }

    void helpStartsTheViewerAtItsSection()
    {
        QFile help(m_dir.filePath(u"Help"_s));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        m_window->findChild<QAction*>(u"mnuHelp"_s)->trigger();
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().arguments, QStringList{u"[Q]"_s});
    }
};

QTEST_MAIN(tst_frmMousebot)
#include "tst_frmMousebot.moc"
