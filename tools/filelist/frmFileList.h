#pragma once

#include "common/clsSearch.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>

struct SharedServices;
class FilePane;
class IPrompt;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;

// "ファイルリスト作成": lists a folder's files (and those of its sub-folders) into a text file,
// a comma- or tab-separated file or a spreadsheet, each line made of the chosen items. The
// choices can be kept in ".fls" settings files. Walking and writing keep the window
// responsive; "中止" stops them.
//
// Object names: the file pane's ("cmdSpFolder(0)", "cmdSpFolder(1)", "drvDrive", "dirFolder",
// "filFile", hidden), "txtPattern", "cmdExtension", "chkSub", "cboFile", "fraColumn",
// "cboColumn", "cmdAdd", "cmdRecommend", "lstColumn", "cmdUp", "cmdDown", "cmdDelete",
// "cmdClear", "cmdLoad", "cmdSave", "cmdOutput", "cmdStop", "prgList"; menus "mnuFile"
// ("mnuFileLoad", "mnuFileSave", "mnuFileEnd"), "mnuEdit" ("mnuEditAdd", "mnuEditDelete",
// "mnuEditClear", "mnuEditUp", "mnuEditDown", "mnuEditSpace", "mnuEditHyphen"), "mnuOption"
// ("mnuSub", "mnuFileType(0)" … "mnuFileType(3)") and "mnuHelp".
class frmFileList : public QMainWindow {
    Q_OBJECT
public:
    explicit frmFileList(SharedServices& services, QWidget* parent = nullptr);

    void S_Add();
    void S_AddCode(int code);
    void S_Delete();
    void S_Clear();
    void S_Move(int step);
    void S_Recommend();
    void S_SetFileType(int type);
    void S_SetUseSub(bool on);
    void S_Output();
    void S_Stop();
    void S_LoadSettings();
    void S_SaveSettings();
    void S_ChooseExtension();
    void S_Help();
    // Moves the pane to the folder of the first dropped path.
    void S_DropPaths(const QStringList& paths);

    FilePane* pane() const { return m_pane; }
    // The walk behind the output, so its yield can be replaced (tests stop it from there).
    clsSearch& search() { return m_search; }
    QList<int> chosenCodes() const;
    bool isBusy() const { return m_busy; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // frmFileListLayout.cpp
    QWidget* buildCentre();
    QWidget* buildColumnFrame(QWidget* parent);
    QWidget* buildBottom(QWidget* parent);
    void buildMenus();
    QPushButton* button(const QString& caption, const QString& name, QWidget* parent, std::function<void()> run);

    // frmFileList.cpp
    bool checkBeforeOutput();
    QString listedFolder() const;
    QString askOutputPath();
    void writeOutput(const QString& path, const QStringList& texts, const QList<QByteArray>& paths);
    QString writeSeparated(const QString& path, const QString& content, bool& asked);
    void setBusy(bool busy, const QString& caption);
    bool warnEmptyOrUnselected(const QString& empty, const QString& unselected);

    SharedServices& m_services;
    IPrompt& m_prompt;
    clsSearch m_search;
    bool m_busy = false;
    bool m_stopped = false;

    FilePane* m_pane = nullptr;
    QLineEdit* m_txtPattern = nullptr;
    QCheckBox* m_chkSub = nullptr;
    QComboBox* m_cboFile = nullptr;
    QComboBox* m_cboColumn = nullptr;
    QListWidget* m_lstColumn = nullptr;
    QPushButton* m_cmdOutput = nullptr;
    QPushButton* m_cmdStop = nullptr;
    QProgressBar* m_prgList = nullptr;
    QMenu* m_mnuEdit = nullptr;
    QAction* m_mnuSub = nullptr;
    std::array<QAction*, 4> m_mnuFileType{};
};
