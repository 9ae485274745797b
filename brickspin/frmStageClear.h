#pragma once

#include <QWidget>

struct SharedServices;
class BrickSession;
class DoubleClickLabel;
class QLineEdit;
class QPushButton;
class StageEnd;

// The window after a stage: the result, the name entry when a record fell, and the way on.
class frmStageClear : public QWidget {
    Q_OBJECT
public:
    frmStageClear(SharedServices& services, BrickSession& session, StageEnd& end, QString recordsPath,
                  QWidget* parent = nullptr);

    // Tells about a beaten record; call once the window is shown.
    void S_AnnounceRecord();
    void S_Register();
    void S_Next();
    // Leaves without ending the program.
    void S_HandOver();

Q_SIGNALS:
    // The records are written; the game goes on with the session's stage.
    void nextStage();
    // "終了" or the close box: the program ends.
    void gameEnds();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SharedServices& m_services;
    BrickSession& m_session;
    StageEnd& m_end;
    QString m_recordsPath;
    DoubleClickLabel* m_caption = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_register = nullptr;
    QPushButton* m_next = nullptr;
    bool m_handingOver = false;
};
