#pragma once

#include "tools/care/BackupSchedule.h"

#include <QMainWindow>
#include <QStringList>
#include <array>

struct SharedServices;
class IPrompt;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTimer;
class QToolButton;
class UpDownButton;

// The automatic backup "とっとき箱": while it runs, every listed file is copied beside itself
// under a name carrying the date and time, once at the start and again whenever the interval has
// passed since the last run ended. Nothing is kept when the window goes; hiding it keeps the
// backups going.
//
// Object names: "cmdTool(0)" … "cmdTool(3)" (add, remove, start, stop), "lstFile", "txtTime",
// "lblLast", "lblError" (the failures of the last run); menus "mnuFile" with "mnuAdd",
// "mnuDel", "mnuStart", "mnuStop", "mnuAll", "mnuHide", "mnuEnd", "mnuHelp"; the list's pop-up
// "mnuPop" with "mnuPopCopy", "mnuPopOpen", "mnuPopProperty", "mnuPopDel".
class frmBackUp : public QMainWindow {
    Q_OBJECT
public:
    explicit frmBackUp(SharedServices& services, BackupSchedule::Clock monotonic = {}, QWidget* parent = nullptr);
    ~frmBackUp() override;

    void S_AddFileDialog();
    // Appends every path that is an existing file and not listed yet.
    void S_AddFiles(const QStringList& paths);
    void S_RemoveSelected();
    void S_Start();
    void S_Stop();
    // The one-second tick: caption, and a run when one is due.
    void S_Tick();
    void S_Help();

    QStringList files() const;
    bool running() const { return m_schedule.running(); }
    QString lastFailures() const { return m_failures.join(u"\r\n"); }

Q_SIGNALS:
    // A run has ended; `failures` holds one entry per file that could not be copied.
    void backupDone(const QStringList& failures);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCentre();
    void buildMenus();
    void buildToolBar();
    QMenu* buildPopup();
    void runBackup();
    void lock(bool running);
    void showFailures();
    void showPopup(const QPoint& pos);
    QString popupPath() const;

    SharedServices& m_services;
    IPrompt& m_prompt;
    BackupSchedule m_schedule;
    QStringList m_failures;
    QTimer* m_timer = nullptr;
    QListWidget* m_lstFile = nullptr;
    QLineEdit* m_txtTime = nullptr;
    UpDownButton* m_updTime = nullptr;
    QLabel* m_lblLast = nullptr;
    QLabel* m_lblError = nullptr;
    QMenu* m_popup = nullptr;
    int m_popupRow = -1;
    QAction* m_mnuAdd = nullptr;
    QAction* m_mnuDel = nullptr;
    QAction* m_mnuStart = nullptr;
    QAction* m_mnuStop = nullptr;
    std::array<QToolButton*, 4> m_cmdTool{};
};
