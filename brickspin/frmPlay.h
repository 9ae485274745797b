#pragma once

#include "brickspin/BrickGame.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

struct SharedServices;
class BrickSession;
class IRandomSource;
class PlayField;
class QLabel;

// The play window of one stage: the field, the stage label and the score line, driven by a
// 50 ms timer. Left button released starts or resumes the game, right button released pauses it.
class frmPlay : public QWidget {
    Q_OBJECT
public:
    frmPlay(SharedServices& services, BrickSession& session, IRandomSource& random, QWidget* parent = nullptr);

    BrickGame& game() { return m_game; }
    bool running() const { return m_timer.isActive(); }
    // One tick as the timer gives it, at a time of the caller's choosing (tests).
    void S_TickAt(qint64 nowMs);
    void S_Resume();
    void S_Pause();
    // Leaves without ending the program: the stage is over and another window takes over.
    void S_HandOver();

Q_SIGNALS:
    void stageOver(bool miss);
    // The close box: the whole program ends.
    void closedByUser();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void S_ShowScore();

    SharedServices& m_services;
    BrickSession& m_session;
    BrickGame m_game;
    PlayField* m_field = nullptr;
    QLabel* m_stage = nullptr;
    QLabel* m_score = nullptr;
    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_shownScore = -1;
    bool m_handingOver = false;
};
