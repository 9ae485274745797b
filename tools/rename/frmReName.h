#pragma once

#include "tools/rename/ReNameItem.h"
#include "tools/rename/ReNameNaming.h"

#include <QList>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

struct SharedServices;
class FilePane;
class IPrompt;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class UpDownButton;
class clsDTPicker;

// "いれかえ屋": renames many files of one folder in one go by seven naming modes, with an undo
// that replays the rename log, or gives them one read-only setting or the same time stamps.
//
// The target list "lstFile" holds the old names the batches work through from top to bottom;
// beside it "lstPreview" shows each file's new name as the boxes stand, and a batch that would
// give two files one name or take a name already there is refused before anything is renamed.
//
// Object names follow the controls' names: "optMode(0)"/"optMode(1)", "fraReName", "fraAttr",
// "cboMode", "txtSearch", "txtString", "lblString", "cboDigits", "txtStart", "txtExt", "cboSP",
// "cmdReName", "cmdUndo", "chkAttr(0..3)", "cmdAttr", "chkStamp(0..2)", "picDate(0..2)",
// "picTime(0..2)", "cmdStamp", "lblFolder", "cboSort", "cmdList(0..4)", the menu items
// "mnuFileSave", "mnuFileExit", "mnuEditAll", "mnuEditFilter", "mnuEditRefresh", "mnuHelp" and the
// list's pop-up "mnuList" with "mnuList(0..4)"; "mnuPopAdd" joins the file pane's pop-up.
class frmReName : public QMainWindow {
    Q_OBJECT
public:
    explicit frmReName(SharedServices& services, QWidget* parent = nullptr);
    ~frmReName() override;

    FilePane* filePane() const { return m_pane; }
    QListWidget* targetList() const { return m_lstFile; }
    // The target list's items as the batches see them.
    QList<ReNameItem> targetItems() const;
    // The preview column's texts.
    QStringList previewNames() const;
    int batchNumber() const { return m_batchNo; }
    QString logPath() const;
    // Stands in for the modal extension filter dialog (tests): current pattern in, new out.
    void setExtensionDialog(std::function<QString(const QString&)> dialog) { m_extensionDialog = std::move(dialog); }

    // --- commands ---
    void S_ReName();
    void S_Undo();
    void S_SetAttributes();
    void S_SetTimeStamps();
    void S_SelectMode(int mode);
    void S_Sort(int entry);
    void S_MoveUp();
    void S_MoveDown();
    void S_AddAll();
    void S_DeleteSelected();
    void S_ClearList();
    void S_AddSelectedFiles();
    void S_Filter();
    void S_Refresh();
    void S_SaveFolder();
    void S_SelectAll();
    void S_Help();
    // Shows the rename frame (0) or the attribute frame (1).
    void S_ShowFrame(int frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // frmReName.cpp: building the window
    QWidget* buildCentre();
    QWidget* buildMiddle();
    QGroupBox* buildRenameFrame();
    QGroupBox* buildAttrFrame();
    void buildMenus();
    void buildListPopup();
    void loadSettings();
    QPushButton* listButton(int index, const QString& caption, void (frmReName::*run)());

    // frmReNameList.cpp: the target list
    void onFolderChanged(const QString& folder);
    void fillFromFileBox(bool onlySelected);
    void setTargetItems(const QList<ReNameItem>& items, const QList<bool>& selected = {}, int current = -1);
    QList<bool> selectionMarks() const;
    void updatePreview();
    void dropOnList(const QEvent* event);

    // frmReNameRun.cpp: the batches
    ReNameNaming::Options options() const;
    bool checkBoxes(const ReNameNaming::Options& options);
    void runBatch(const ReNameNaming::Options& options, bool special);
    void afterBatch();
    void warn(const QString& text);
    void inform(const QString& text);

    SharedServices& m_services;
    IPrompt& m_prompt;
    std::function<QString(const QString&)> m_extensionDialog;
    int m_batchNo = 0;
    QString m_batchLog;   // the log the last batch went to, even when the day has changed since
    bool m_filling = false;

    FilePane* m_pane = nullptr;
    QLabel* m_lblFolder = nullptr;
    QListWidget* m_lstFile = nullptr;
    QListWidget* m_lstPreview = nullptr;
    QLabel* m_lblPreview = nullptr;
    QComboBox* m_cboSort = nullptr;
    QButtonGroup* m_modeButtons = nullptr;
    QGroupBox* m_fraReName = nullptr;
    QGroupBox* m_fraAttr = nullptr;
    QComboBox* m_cboMode = nullptr;
    QLabel* m_lblSearch = nullptr;
    QLineEdit* m_txtSearch = nullptr;
    QLabel* m_lblString = nullptr;
    QLineEdit* m_txtString = nullptr;
    QLabel* m_lblDigits = nullptr;
    QComboBox* m_cboDigits = nullptr;
    QLabel* m_lblStart = nullptr;
    QLineEdit* m_txtStart = nullptr;
    UpDownButton* m_spin = nullptr;
    QLabel* m_lblExt = nullptr;
    QLineEdit* m_txtExt = nullptr;
    QLabel* m_lblSP = nullptr;
    QComboBox* m_cboSP = nullptr;
    QPushButton* m_cmdUndo = nullptr;
    std::array<QCheckBox*, 4> m_chkAttr{};
    std::array<QCheckBox*, 3> m_chkStamp{};
    std::array<std::unique_ptr<clsDTPicker>, 3> m_datePickers;
    std::array<std::unique_ptr<clsDTPicker>, 3> m_timePickers;
    QAction* m_mnuFilter = nullptr;
    QAction* m_mnuPopAdd = nullptr;
    QMenu* m_mnuList = nullptr;
};
