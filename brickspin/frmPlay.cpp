/*
 * Hosts one stage. The window owns the BrickGame, loads its stage, and lays out the field above
 * the stage and score labels. A precise timer calls S_TickAt with the milliseconds since
 * construction; each tick advances the game and repaints the score and field. When a tick ends the
 * stage, the timer stops and stageOver is emitted. The mouse and keys steer only while the timer
 * runs, so pausing also freezes input.
 */
#include "brickspin/frmPlay.h"

#include "brickspin/BrickGeometry.h"
#include "brickspin/BrickSession.h"
#include "brickspin/PlayField.h"
#include "common/SharedServices.h"
#include "platform/IPrompt.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmPlay::frmPlay(SharedServices& services, BrickSession& session, IRandomSource& random, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_services(services)
    , m_session(session)
    , m_game(session, random)
{
    setObjectName(u"frmPlay"_s);
    setWindowTitle(u"レンガ割り＆リール"_s);
    setFocusPolicy(Qt::StrongFocus);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(128, 255, 255));
    ground.setColor(QPalette::WindowText, Qt::black);
    setPalette(ground);
    setAutoFillBackground(true);

    m_game.S_LoadStage();
    m_field = new PlayField(m_game, this);
    m_stage = new QLabel(u"%1面"_s.arg(m_session.stage()), this);
    m_stage->setObjectName(u"lblStage"_s);
    m_score = new QLabel(this);
    m_score->setObjectName(u"lblScore"_s);
    QFont small = font();
    small.setPixelSize(12);
    m_stage->setFont(small);
    m_score->setFont(small);

    auto* labels = new QHBoxLayout;
    labels->setContentsMargins(4, 2, 4, 2);
    labels->addWidget(m_stage);
    labels->addSpacing(8);
    labels->addWidget(m_score, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_field);
    layout->addLayout(labels);
    // The window takes the combined size of the field and labels and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Fills the score label once before the first tick.
    S_ShowScore();

    connect(m_field, &PlayField::mouseMovedTo, this, [this](double x) {
        // Mouse moves are ignored while the game is paused.
        if (running()) {
            m_game.S_RacketToMouse(x);
            m_field->update();
        }
    });
    m_timer.setInterval(BrickGeometry::kTickMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    // Each tick is passed the milliseconds elapsed since m_clock started, not a tick count.
    connect(&m_timer, &QTimer::timeout, this, [this] { S_TickAt(m_clock.elapsed()); });
    m_clock.start();
    // The game runs at once and only waits for a ball to be launched.
    m_timer.start();
}

void frmPlay::S_ShowScore()
{
    // Skips the label when the score is unchanged; the empty-text check makes sure the first call
    // still fills it.
    if (m_shownScore == m_session.gameScore() && !m_score->text().isEmpty())
        return;
    m_shownScore = m_session.gameScore();
    m_score->setText(m_session.F_ScoreLine());
}

void frmPlay::S_TickAt(qint64 nowMs)
{
    // Once the game is over, further calls do nothing.
    if (m_game.over())
        return;
    const BrickGame::TickResult result = m_game.tick(nowMs);
    S_ShowScore();
    m_field->update();
    // Only a finished stage goes past this point; a Missed result is a miss, and any other result
    // counts as a clear.
    if (result == BrickGame::TickResult::Running)
        return;
    // Stopped before any message box: a timer left running under the box would end the stage a
    // second time.
    m_timer.stop();
    const bool miss = result == BrickGame::TickResult::Missed;
    // A miss shows its message before stageOver is emitted; a clear emits at once.
    if (miss)
        m_services.platform.promptRef().message(this, u"残念"_s, MsgIcon::None, MsgButtons::Ok, u"ミス"_s);
    Q_EMIT stageOver(miss);
}

void frmPlay::S_Resume()
{
    // Does nothing once the game is over, so a left click after the end cannot restart the ticks.
    if (!m_game.over() && !m_timer.isActive())
        m_timer.start();
}

void frmPlay::S_Pause()
{
    m_timer.stop();
}

void frmPlay::S_HandOver()
{
    m_handingOver = true;
    // The timer is stopped before close so that no tick runs while the next window takes over.
    m_timer.stop();
    close();
}

void frmPlay::keyPressEvent(QKeyEvent* event)
{
    // While paused, keys are ignored and passed on to the parent.
    if (!running()) {
        event->ignore();
        return;
    }
    // Shift held with a steering key asks for the fast move.
    const bool fast = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left:
    // The 4 and 6 keys steer like the arrow keys.
    case Qt::Key_4:
        m_game.S_NudgeRacket(-1, fast);
        break;
    case Qt::Key_Right:
    case Qt::Key_6:
        m_game.S_NudgeRacket(+1, fast);
        break;
    case Qt::Key_Space:
    case Qt::Key_Control:
        m_game.S_Launch();
        break;
    case Qt::Key_F5:
        m_game.S_SpeedUp();
        break;
    case Qt::Key_F6:
        m_game.S_SlowDown();
        break;
    // Other keys go to QWidget and skip the field repaint.
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    m_field->update();
}

void frmPlay::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        S_Resume();
    else if (event->button() == Qt::RightButton)
        S_Pause();
    QWidget::mouseReleaseEvent(event);
}

void frmPlay::closeEvent(QCloseEvent* event)
{
    // The timer stops on every close, including one through the close box.
    m_timer.stop();
    if (!m_handingOver)
        Q_EMIT closedByUser();
    event->accept();
}
