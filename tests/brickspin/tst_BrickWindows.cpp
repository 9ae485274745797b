/*
 * Drives the brick game's windows end to end through a controller built on scripted services:
 * prompts answered from a queue, a manual clock, a recording shell and scripted random draws, with
 * every file kept in a fresh temporary folder per test. Each test opens the title with newGame and
 * clicks its buttons. Play is driven by placing the ball directly and calling S_TickAt instead of
 * waiting on a timer. A message box the game raises needs its answer queued with answerMessage
 * before the step that opens it. The records file at recordsPath carries progress from one
 * controller to the next.
 */
#include "brickspin/BrickController.h"
#include "brickspin/BrickGeometry.h"
#include "brickspin/PlayField.h"
#include "brickspin/frmBrickMain.h"
#include "brickspin/frmPlay.h"
#include "brickspin/frmStageClear.h"
#include "common/SharedServices.h"
#include "common/modINI.h"
#include "tests/brickspin/ScriptedRandom.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// Passes every prompt on to the scripted one and notes, at the moment a box opens, whether the
// play window's timer is still running under it.
class WatchingPrompt final : public IPrompt {
public:
    explicit WatchingPrompt(ScriptedPrompt& inner) : m_inner(inner) {}
    // Called before the scripted prompt answers, so state read inside it is the state at the
    // moment the box opens; when empty, messages pass straight through.
    std::function<void()> onMessage;
    MsgAnswer message(QObject* owner, const QString& text, MsgIcon icon, MsgButtons buttons,
                      const QString& title) override
    {
        if (onMessage)
            onMessage();
        return m_inner.message(owner, text, icon, buttons, title);
    }
    // The other dialogs are forwarded unchanged; only message boxes are watched.
    std::optional<QString> input(QObject* o, const QString& l, const QString& t, const QString& v) override
    {
        return m_inner.input(o, l, t, v);
    }
    QStringList fileDialog(QObject* o, const FileDialogRequest& r) override { return m_inner.fileDialog(o, r); }
    QString folderDialog(QObject* o, const QString& t, const QString& r) override { return m_inner.folderDialog(o, t, r); }
    std::optional<quint32> colorDialog(QObject* o, std::optional<quint32> i, const QList<quint32>& c) override
    {
        return m_inner.colorDialog(o, i, c);
    }
    QString currentFolder() const override { return m_inner.currentFolder(); }
    QString title() const override { return m_inner.title(); }

private:
    // Held by reference, so the scripted prompt must outlive this wrapper, which is why cleanup
    // releases the wrapper first.
    ScriptedPrompt& m_inner;
};

class tst_BrickWindows : public QObject {
    Q_OBJECT
private:
    // Recreated in init for every test, so records and help files never carry over between tests.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompt> m_prompt;
    std::unique_ptr<WatchingPrompt> m_watch;
    RecordingShell m_shell;
    ManualClock m_clock;
    std::unique_ptr<SharedServices> m_services;
    // Every controller a test creates draws from this one source.
    ScriptedRandom m_random;
    std::unique_ptr<BrickController> m_game;

    // newGame and storeMaxStage both use this path, so a value stored here is what the next
    // controller reads.
    QString recordsPath() const { return m_dir->filePath(u"config/hakoniwa/BRKSPN.ini"_s); }
    void storeMaxStage(const QString& value)
    {
        // The folder is created first so the INI write has somewhere to go.
        QDir().mkpath(m_dir->filePath(u"config/hakoniwa"_s));
        QVERIFY(modINI::F_WriteIni(u"BS_DATA"_s, u"MAXSTAGE"_s, value, recordsPath()));
    }
    BrickController& newGame(const QString& path = {})
    {
        // Assigning drops any earlier controller, so a reference returned by an earlier call must
        // not be used after this.
        m_game = std::make_unique<BrickController>(*m_services, BrickSession::Mode::Normal, m_random,
                                                   path.isEmpty() ? recordsPath() : path);
        // Tests start on the title window; title() becomes null once play begins.
        m_game->S_ShowTitle();
        return *m_game;
    }
    static QPushButton* button(QWidget* w, const QString& name) { return w->findChild<QPushButton*>(name); }
    // Leaves a single block at cell 55 one hit from breaking and a ball that breaks it next tick.
    static void oneHitFromClear(frmPlay* play)
    {
        // Hides all 100 cells except 55 and sets the block count to 1 to match, so breaking that
        // block leaves none and clears the stage; value 1 is the block's one point in the score
        // check further down.
        BrickGame& g = play->game();
        for (int k = 0; k < 100; ++k)
            g.block(k).shown = k == 55;
        g.block(55).hits = 1;
        g.block(55).value = 1;
        g.S_SetBlocksLeft(1);
        BrickGame::Ball& b = g.ball(0);
        b.launched = true;
        b.x = 3452;
        b.y = 1558;
        b.vy = -48;
    }
    static void loseLastBall(frmPlay* play)
    {
        // Ball 0 is put low on the field moving with positive vy, so the next tick loses it and
        // the stage ends with no ball left.
        BrickGame::Ball& b = play->game().ball(0);
        b.launched = true;
        b.x = 500;
        b.y = 4500;
        b.vy = 48;
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_prompt = std::make_unique<ScriptedPrompt>(u"レンガ割り＆リール"_s);
        m_watch = std::make_unique<WatchingPrompt>(*m_prompt);
        // The services get the watching wrapper rather than the scripted prompt, so an onMessage
        // hook sees every box the game shows; both folder arguments are the temporary folder.
        m_services = std::make_unique<SharedServices>(Platform{m_watch.get(), &m_shell, &m_clock}, m_dir->path(),
                                                      m_dir->path());
    }
    void cleanup()
    {
        // Released in reverse order of construction: the controller before the services it was
        // made from, and the wrapper before the scripted prompt it refers to.
        m_game.reset();
        m_services.reset();
        m_watch.reset();
        m_prompt.reset();
        m_dir.reset();
    }

    void stageButtonsFollowTheStageReached_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("enabled");
        // With no records file, every stage button stays disabled.
        QTest::newRow("first start") << QString() << 0;
        QTest::newRow("stage 3 reached") << u"3"_s << 3;
        // A stored stage above 10 enables only the ten buttons there are.
        QTest::newRow("past the last stage") << u"11"_s << 10;
    }
    void stageButtonsFollowTheStageReached()
    {
        QFETCH(QString, stored);
        QFETCH(int, enabled);
        if (!stored.isEmpty())
            storeMaxStage(stored);
        BrickController& game = newGame();
        for (int stage = 1; stage <= 10; ++stage)
            QCOMPARE(game.title()->stageButton(stage)->isEnabled(), stage <= enabled);
    }

    void clearedStageIsRecordedAndOpensTheNext()
    {
        BrickController& game = newGame();
        button(game.title(), u"cmdStart"_s)->click();
        QTRY_VERIFY(game.title() == nullptr);
        frmPlay* play = game.play();
        QVERIFY(play && play->running());
        oneHitFromClear(play);
        m_prompt->answerMessage(MsgAnswer::Ok);
        // The clear's message box opens inside this tick, so its answer was queued just before.
        play->S_TickAt(1000);
        QVERIFY(!play->running());
        QTRY_VERIFY(game.stageClear() != nullptr);
        frmStageClear* end = game.stageClear();
        QCOMPARE(end->findChild<QLabel*>(u"lblCaption"_s)->text(), u"Stage 1 Clear !"_s);
        QCOMPARE(m_prompt->last().text, u"面の最大得点を更新しました！"_s);
        QCOMPARE(m_prompt->last().title, u"スコア更新"_s);
        QPushButton* next = button(end, u"cmdNext"_s);
        // Next stays disabled until a name has been registered.
        QVERIFY(!next->isEnabled());

        // Registering with an empty name asks for one and still leaves Next disabled.
        m_prompt->answerMessage(MsgAnswer::Ok);
        button(end, u"cmdRegister"_s)->click();
        QCOMPARE(m_prompt->last().text, u"名前を入力してください"_s);
        QVERIFY(!next->isEnabled());
        m_prompt->answerMessage(MsgAnswer::Ok);
        // The emoji is refused and quoted back in the message, while the rest of the name is not.
        end->findChild<QLineEdit*>(u"txtName"_s)->setText(u"ゆき😀"_s);
        button(end, u"cmdRegister"_s)->click();
        QCOMPARE(m_prompt->last().text, u"「😀」は名前に使えない文字です。"_s);
        QVERIFY(!next->isEnabled());
        end->findChild<QLineEdit*>(u"txtName"_s)->setText(u"たろう"_s);
        button(end, u"cmdRegister"_s)->click();
        // An accepted name enables Next.
        QVERIFY(next->isEnabled());
        next->click();
        QTRY_VERIFY(game.stageClear() == nullptr);
        QVERIFY(game.play());
        QCOMPARE(game.play()->findChild<QLabel*>(u"lblStage"_s)->text(), u"2面"_s);

        // 1 point for the hit, 1 for the block, 100 for clearing stage 1.
        const BrickRecords stored = BrickRecords::F_Read(recordsPath());
        // maxStage 2 is what unlocks stage 2 for the next controller; stageBest holds the 102 from
        // the comment above, while bestTotal holds only the 2 from the hit and the block.
        QCOMPARE(stored.maxStage, 2);
        QCOMPARE(stored.stageBest[0], qint16(102));
        QCOMPARE(stored.stageName[0], u"たろう"_s);
        QCOMPARE(stored.bestTotalName, u"たろう"_s);
        QCOMPARE(stored.bestTotal, qint16(2));

        // A new controller reads the same file, so only one more stage button is open.
        BrickController& again = newGame();
        QVERIFY(again.title()->stageButton(2)->isEnabled());
        QVERIFY(!again.title()->stageButton(3)->isEnabled());
    }

    void lastBallLostOnTheLastStageEndsTheGame()
    {
        // Stored stage 10 unlocks the last stage's button.
        storeMaxStage(u"10"_s);
        BrickController& game = newGame();
        QSignalSpy finished(&game, &BrickController::finished);
        game.title()->stageButton(10)->click();
        QTRY_VERIFY(game.play() != nullptr);
        frmPlay* play = game.play();
        QSignalSpy over(play, &frmPlay::stageOver);
        loseLastBall(play);
        m_prompt->answerMessage(MsgAnswer::Ok);
        // Starts true so the check also fails if no message box opens at all.
        bool runningUnderBox = true;
        m_watch->onMessage = [&] { runningUnderBox = play->running(); };
        play->S_TickAt(1000);
        // Cleared before the lambda's captured locals go out of scope.
        m_watch->onMessage = nullptr;
        QVERIFY2(!runningUnderBox, "the timer went on under the message box and could end the stage again");
        QCOMPARE(m_prompt->records().value(0).text, u"残念"_s);
        QCOMPARE(m_prompt->records().value(0).title, u"ミス"_s);
        QVERIFY(!play->running());
        // A tick after the box must not end the stage again: stageOver has fired exactly once.
        play->S_TickAt(1050);
        QCOMPARE(over.size(), 1);
        QTRY_VERIFY(game.stageClear() != nullptr);
        QCOMPARE(game.stageClear()->findChild<QLabel*>(u"lblCaption"_s)->text(), u"Game Over !"_s);
        QPushButton* next = button(game.stageClear(), u"cmdNext"_s);
        // On game over the Next button reads as an exit and needs no name registered.
        QCOMPARE(next->text(), u"終了"_s);
        QVERIFY(next->isEnabled());
        next->click();
        QCOMPARE(finished.size(), 1);
        // Losing on stage 10 leaves the stored maxStage at 10.
        QCOMPARE(BrickRecords::F_Read(recordsPath()).maxStage, 10);
    }

    void recordsThatCannotBeWrittenAreReported()
    {
        // A plain file takes the name the records folder would need, so the records path below
        // cannot be written.
        QFile blocker(m_dir->filePath(u"plain"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        BrickController& game = newGame(m_dir->filePath(u"plain/BRKSPN.ini"_s));
        button(game.title(), u"cmdStart"_s)->click();
        QTRY_VERIFY(game.play() != nullptr);
        loseLastBall(game.play());
        m_prompt->answerMessage(MsgAnswer::Ok);
        game.play()->S_TickAt(1000);
        QTRY_VERIFY(game.stageClear() != nullptr);
        // Queued for the write-error box that clicking Next raises.
        m_prompt->answerMessage(MsgAnswer::Ok);
        button(game.stageClear(), u"cmdNext"_s)->click();
        QCOMPARE(m_prompt->last().title, u"最高得点の書きこみエラー"_s);
    }

    void closeBoxesEndTheGame_data()
    {
        QTest::addColumn<int>("window");  // 0 title, 1 play, 2 stage end
        QTest::newRow("title") << 0;
        QTest::newRow("play") << 1;
        QTest::newRow("stage end") << 2;
    }
    void closeBoxesEndTheGame()
    {
        QFETCH(int, window);
        BrickController& game = newGame();
        QSignalSpy finished(&game, &BrickController::finished);
        QWidget* target = game.title();
        // Each larger index walks one window further before the current window is closed.
        if (window > 0) {
            button(game.title(), u"cmdStart"_s)->click();
            QTRY_VERIFY(game.play() != nullptr);
            target = game.play();
        }
        if (window > 1) {
            loseLastBall(game.play());
            m_prompt->answerMessage(MsgAnswer::Ok);
            game.play()->S_TickAt(1000);
            QTRY_VERIFY(game.stageClear() != nullptr);
            target = game.stageClear();
        }
        QCOMPARE(finished.size(), 0);
        // Closing the window itself, not a game button, must emit finished exactly once.
        target->close();
        QCOMPARE(finished.size(), 1);
    }

    void pausedGameIgnoresKeysAndMouse()
    {
        BrickController& game = newGame();
        button(game.title(), u"cmdStart"_s)->click();
        QTRY_VERIFY(game.play() != nullptr);
        frmPlay* play = game.play();
        PlayField* field = play->findChild<PlayField*>();
        // Builds a move event with no button held at pixel x and sends it straight to the field.
        const auto moveMouse = [field](int x) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, 100), field->mapToGlobal(QPointF(x, 100)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(field, &move);
        };
        // Releasing the right button pauses play.
        QTest::mouseRelease(play, Qt::RightButton, {}, QPoint(10, 10));
        QVERIFY(!play->running());
        moveMouse(50);
        QTest::keyClick(play, Qt::Key_Space);
        // While paused, neither the mouse nor Space moves the racket or launches the ball.
        QCOMPARE(play->game().racketX(), BrickGeometry::kRacketStartX);
        QVERIFY(!play->game().balls()[0].launched);

        // Releasing the left button resumes play.
        QTest::mouseRelease(play, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(play->running());
        moveMouse(100);  // 1500 twips: the racket's middle follows
        // racketX is the left edge, so centring the racket on 1500 subtracts half its width.
        QCOMPARE(play->game().racketX(), 1500 - BrickGeometry::kRacketW / 2);
        QTest::keyClick(play, Qt::Key_Left, Qt::ShiftModifier);
        // Shift+Left moves the racket a further 200 to the left.
        QCOMPARE(play->game().racketX(), 1500 - BrickGeometry::kRacketW / 2 - 200);
        QTest::keyClick(play, Qt::Key_Space);
        QVERIFY(play->game().balls()[0].launched);
    }

    void helpOpensItsSection()
    {
        // An empty file named Help in the folder is enough for the help button to go to the shell.
        QFile help(m_dir->filePath(u"Help"_s));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        BrickController& game = newGame();
        button(game.title(), u"cmdHelp"_s)->click();
        // Exactly one shell call is made, carrying the argument checked below.
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().value(0).arguments, QStringList{u"[C]"_s});
    }

    void doubleClicksGrantTheBonus_data()
    {
        QTest::addColumn<bool>("onStageEnd");
        QTest::newRow("title") << false;
        QTest::newRow("stage end caption") << true;
    }
    void doubleClicksGrantTheBonus()
    {
        QFETCH(bool, onStageEnd);
        BrickController& game = newGame();
        QWidget* window = game.title();
        if (onStageEnd) {
            button(game.title(), u"cmdStart"_s)->click();
            QTRY_VERIFY(game.play() != nullptr);
            oneHitFromClear(game.play());
            m_prompt->answerMessage(MsgAnswer::Ok);
            game.play()->S_TickAt(1000);
            QTRY_VERIFY(game.stageClear() != nullptr);
            window = game.stageClear();
        }
        // On the title the caption is lblTitle; on the stage-end window it is lblCaption.
        QLabel* caption = window->findChild<QLabel*>(onStageEnd ? u"lblCaption"_s : u"lblTitle"_s);
        m_prompt->answerMessage(MsgAnswer::Ok);
        // The information box this opens takes the answer queued just above.
        QTest::mouseDClick(caption, Qt::LeftButton);
        QCOMPARE(m_prompt->last().text, u"裏技成功！\r\n最初からボールが３つになります。"_s);
        QCOMPARE(m_prompt->last().icon, MsgIcon::Information);
        // The bonus is kept on the session, not on the window that granted it.
        QVERIFY(game.session().bonusBalls());
    }
};

QTEST_MAIN(tst_BrickWindows)
#include "tst_BrickWindows.moc"
