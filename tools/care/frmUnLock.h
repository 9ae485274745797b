#pragma once

#include <QMainWindow>

struct SharedServices;
class FilePane;
class IPrompt;
class QPushButton;

// The read-only unlock "かぎはずし": one command makes the chosen folder and everything below it
// writable for its owner again (files copied from a disc arrive read-only).
//
// Object names: the file pane's (its file box is not shown), "cmdExe"; menus "mnuFile" with
// "mnuExe", "mnuEnd", and "mnuHelp".
class frmUnLock : public QMainWindow {
    Q_OBJECT
public:
    explicit frmUnLock(SharedServices& services, QWidget* parent = nullptr);
    ~frmUnLock() override;

    FilePane* filePane() const { return m_pane; }
    void S_Execute();
    void S_Help();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void lock(bool locked);

    SharedServices& m_services;
    IPrompt& m_prompt;
    FilePane* m_pane = nullptr;
    QPushButton* m_cmdExe = nullptr;
    bool m_running = false;
};
