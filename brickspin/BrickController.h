#pragma once

#include "brickspin/BrickSession.h"

#include <QObject>
#include <QPointer>

#include <memory>

struct SharedServices;
class IRandomSource;
class StageEnd;
class frmBrickMain;
class frmPlay;
class frmStageClear;

// Leads the game from window to window: title, a stage's play window, its stage-end window, the
// next stage. One window is open at a time; when the game ends, finished() is emitted.
class BrickController : public QObject {
    Q_OBJECT
public:
    BrickController(SharedServices& services, BrickSession::Mode mode, IRandomSource& random,
                    QString recordsPath, QObject* parent = nullptr);
    ~BrickController() override;

    void S_ShowTitle();
    BrickSession& session() { return m_session; }
    frmBrickMain* title() const;
    frmPlay* play() const;
    frmStageClear* stageClear() const;

Q_SIGNALS:
    void finished();

private:
    void S_StartGame(int stage);
    void S_OpenPlay();
    void S_StageOver(bool miss);
    void S_Finish();

    SharedServices& m_services;
    IRandomSource& m_random;
    QString m_recordsPath;
    BrickSession m_session;
    std::unique_ptr<StageEnd> m_end;
    QPointer<frmBrickMain> m_title;
    QPointer<frmPlay> m_play;
    QPointer<frmStageClear> m_stageClear;
};
