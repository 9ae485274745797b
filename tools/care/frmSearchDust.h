#pragma once

#include "tools/care/DustScan.h"

#include <QMainWindow>

struct SharedServices;
class IPrompt;
class QAction;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

// The junk file finder "不要ファイル発見": searches one local volume for files of the ticked
// kinds (broken launchers and links, backup, temporary and help-index files), lists them, and
// deletes the ticked results, to the Trash unless "完全に削除する" is ticked.
//
// Object names: "drvDrive", "lstKind", "cmdSearch", "cmdStop", "cmdAll", "cmdClear", "cmdDelete",
// "chkReadOnly", "chkPermanent", "lstResult"; menus "mnuFile" with "mnuSearch", "mnuEnd";
// "mnuEdit" with "mnuAll", "mnuClear", "mnuDelete"; "mnuOption" with "mnuReadOnly",
// "mnuPermanent"; "mnuHelp".
class frmSearchDust : public QMainWindow {
    Q_OBJECT
public:
    explicit frmSearchDust(SharedServices& services, QWidget* parent = nullptr);
    ~frmSearchDust() override;

    // Chooses the volume (a root path the drive box lists); false when it is not listed.
    bool S_SetDrive(const QString& rootPath);
    void S_Search();
    void S_Stop();
    void S_TickAll(bool ticked);
    void S_Delete();
    void S_Help();
    // Appends results as a search does.
    void S_AddResults(const QList<DustScan::Found>& found);
    QStringList results() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildCentre();
    void buildMenus();
    void fillDrives();
    void lock(bool searching);
    void setReadOnly(bool on);
    void setPermanent(bool on);

    SharedServices& m_services;
    IPrompt& m_prompt;
    DustScan m_scan;
    bool m_searching = false;
    QComboBox* m_drvDrive = nullptr;
    QListWidget* m_lstKind = nullptr;
    QListWidget* m_lstResult = nullptr;
    QPushButton* m_cmdSearch = nullptr;
    QPushButton* m_cmdStop = nullptr;
    QPushButton* m_cmdAll = nullptr;
    QPushButton* m_cmdClear = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QCheckBox* m_chkReadOnly = nullptr;
    QCheckBox* m_chkPermanent = nullptr;
    QAction* m_mnuReadOnly = nullptr;
    QAction* m_mnuPermanent = nullptr;
};
