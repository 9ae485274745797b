/*
 * Drives the game from window to window. S_ShowTitle opens the title window, and its startStage
 * signal starts a game in the session and opens a play window. The play window's stageOver signal
 * arrives queued; it builds a StageEnd and the stage-end window, whose nextStage signal opens a
 * new play window. Each window deletes itself on close and is held through a QPointer, so the
 * pointer reads null once Qt has deleted it. Every path that ends the game goes through S_Finish,
 * which emits finished().
 */
#include "brickspin/BrickController.h"

#include "brickspin/StageEnd.h"
#include "brickspin/frmBrickMain.h"
#include "brickspin/frmPlay.h"
#include "brickspin/frmStageClear.h"

// m_recordsPath is declared before m_session, so it has already been moved in when F_Read reads
// from it.
BrickController::BrickController(SharedServices& services, BrickSession::Mode mode, IRandomSource& random,
                                 QString recordsPath, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_random(random)
    , m_recordsPath(std::move(recordsPath))
    , m_session(mode, BrickRecords::F_Read(m_recordsPath))
{
}

BrickController::~BrickController()
{
    // Windows already closed and deleted leave their QPointer null, and deleting null does
    // nothing.
    delete m_title;
    delete m_play;
    delete m_stageClear;
}

frmBrickMain* BrickController::title() const
{
    return m_title;
}

frmPlay* BrickController::play() const
{
    return m_play;
}

frmStageClear* BrickController::stageClear() const
{
    return m_stageClear;
}

void BrickController::S_ShowTitle()
{
    m_title = new frmBrickMain(m_services, m_session);
    m_title->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_title, &frmBrickMain::startStage, this, &BrickController::S_StartGame);
    connect(m_title, &frmBrickMain::endProgram, this, &BrickController::S_Finish);
    m_title->show();
}

void BrickController::S_StartGame(int stage)
{
    m_session.S_StartGame(stage);
    // The play window opens before the title hands over, so one window is up when S_HandOver runs;
    // the title pointer is null if that window is already gone.
    S_OpenPlay();
    if (m_title)
        m_title->S_HandOver();
}

void BrickController::S_OpenPlay()
{
    m_play = new frmPlay(m_services, m_session, m_random);
    m_play->setAttribute(Qt::WA_DeleteOnClose);
    // Queued: the play window's tick is still running when the stage ends.
    connect(m_play, &frmPlay::stageOver, this, &BrickController::S_StageOver, Qt::QueuedConnection);
    connect(m_play, &frmPlay::closedByUser, this, &BrickController::S_Finish);
    m_play->show();
    m_play->activateWindow();
    m_play->setFocus();
}

void BrickController::S_StageOver(bool miss)
{
    // Each stage end replaces the previous StageEnd. The stage-end window gets a reference to it,
    // and this object keeps ownership.
    m_end = std::make_unique<StageEnd>(m_session, miss);
    m_stageClear = new frmStageClear(m_services, m_session, *m_end, m_recordsPath);
    m_stageClear->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_stageClear, &frmStageClear::gameEnds, this, &BrickController::S_Finish);
    // The next play window opens first and the stage-end window hands over after it, in the same
    // order as from the title.
    connect(m_stageClear, &frmStageClear::nextStage, this, [this] {
        S_OpenPlay();
        m_stageClear->S_HandOver();
    });
    m_stageClear->show();
    // The play window hands over only after the stage-end window is shown, and the record is
    // announced last.
    if (m_play)
        m_play->S_HandOver();
    m_stageClear->S_AnnounceRecord();
}

void BrickController::S_Finish()
{
    Q_EMIT finished();
}
