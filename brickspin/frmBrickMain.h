#pragma once

#include <QMainWindow>

struct SharedServices;
class BrickSession;
class QPushButton;

// The title window: start from stage 1 or from a stage already reached, the ranking, help.
class frmBrickMain : public QMainWindow {
    Q_OBJECT
public:
    frmBrickMain(SharedServices& services, BrickSession& session, QWidget* parent = nullptr);

    QPushButton* stageButton(int stage) const;
    void S_ShowRanking();
    void S_OpenHelp();
    // Leaves without ending the program: a stage starts.
    void S_HandOver();

Q_SIGNALS:
    void startStage(int stage);
    void endProgram();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SharedServices& m_services;
    BrickSession& m_session;
    QList<QPushButton*> m_stages;
    bool m_handingOver = false;
};
