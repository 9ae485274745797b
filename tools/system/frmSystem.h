#pragma once

#include "platform/ISystemSession.h"
#include "tools/system/SettingsPanels.h"
#include "tools/system/ShutdownCountdown.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

struct SharedServices;
class IPrompt;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

// What the panel needs from the program that opened it.
struct SystemPanelHooks {
    // Asks every open tool window but `except` to close, each through its own path so unsaved
    // work is asked about; false when one of them refused. Logind asks no program before it
    // ends the session, so this is the last chance.
    std::function<bool(QWidget* except)> closeToolWindows;
    // True while the program itself is ending: the countdown then ends without a question.
    std::function<bool()> programEnding;
};

// The system panel "システム": restart and shutdown, a timed shutdown, the wallpaper from a
// dropped picture, the program folder in the file manager, clearing the recent documents and
// the desktop's settings panels.
//
// Object names: "lblWall", "cmdWinOff(0)" (restart), "cmdWinOff(1)" (shutdown), "Frame1" with
// "cmbHour", "lblHour" and "cmdOffStart", "cmdExplorer", "cmdClear", "lblSub", "lstCon", the
// timer "Timer1"; menu "mnuFile" with "mnuFileHide" and "mnuFileEnd".
class frmSystem : public QMainWindow {
    Q_OBJECT
public:
    frmSystem(SharedServices& services, std::unique_ptr<ISystemSession> session, SystemPanelHooks hooks = {},
              QWidget* parent = nullptr);
    ~frmSystem() override;

    // Restart (false) or shutdown (true); unless silent, asks first.
    void S_ExitWindows(bool shutdown, bool silent);
    // The "設定" / "設定取消" button.
    void S_OffStart();
    // One minute of the countdown.
    void S_Tick();
    void S_DropFiles(const QStringList& paths);
    void S_OpenProgramFolder();
    void S_ClearRecent();
    void S_StartPanel(const QString& name);
    void S_ListPanels();

    bool exitFlag() const { return m_exitFlag; }
    bool counting() const { return m_countdown.running(); }
    const ShutdownCountdown& countdown() const { return m_countdown; }
    QTimer* timer() const { return m_timer; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCentre();
    QGroupBox* buildCountdownFrame(QWidget* parent);
    void buildMenus();
    void endCountdown();

    SharedServices& m_services;
    IPrompt& m_prompt;
    std::unique_ptr<ISystemSession> m_session;
    SystemPanelHooks m_hooks;
    ShutdownCountdown m_countdown;
    QList<SettingsPanels::Panel> m_panels;
    bool m_exitFlag = false;
    bool m_placed = false;

    QTimer* m_timer = nullptr;
    QLabel* m_lblWall = nullptr;
    std::array<QPushButton*, 2> m_cmdWinOff{};
    QComboBox* m_cmbHour = nullptr;
    QPushButton* m_cmdOffStart = nullptr;
    QListWidget* m_lstCon = nullptr;
};
