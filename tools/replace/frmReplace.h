#pragma once

#include "tools/replace/FileReplacer.h"

#include <QMainWindow>
#include <QStringList>

struct SharedServices;
class IPrompt;
class QAction;
class QCheckBox;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The multi-file replace "複数テキスト一括置換": text files dropped on its list get one search
// text replaced by one replacement, each file written back in its own encoding and line ends.
// Beside the list, the number of matches in each file shows what a run would replace.
//
// Object names: "lstFile", "lstCount", "cmdDelete", "cmdClear", "chkCase", "chkBackup",
// "txtFind", "txtReplace", "cmdGo", "txtLog"; menus "mnuFile" ("mnuGo", "mnuEnd"), "mnuEdit"
// ("mnuDelete", "mnuClear"), "mnuOption" ("mnuCase", "mnuBackup"), "mnuHelp".
class frmReplace : public QMainWindow {
    Q_OBJECT
public:
    explicit frmReplace(SharedServices& services, QWidget* parent = nullptr);
    ~frmReplace() override;

    void S_DropFiles(const QStringList& paths);
    void S_DeleteSelected();
    void S_ClearList();
    void S_Run();
    void S_SetIgnoreCase(bool on);
    void S_SetBackup(bool on);
    void S_Help();
    // Counts the matches of every listed file now instead of after the typing pause.
    void S_RefreshCounts();

    QStringList files() const;

Q_SIGNALS:
    void countsShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // frmReplaceLayout.cpp
    QWidget* buildCentre();
    void buildMenus();

    // frmReplace.cpp
    void lock(bool locked);
    bool listed(const QString& path) const;
    void countsLater();

    SharedServices& m_services;
    IPrompt& m_prompt;
    FileReplacer m_replacer;
    QTimer* m_countTimer = nullptr;

    QListWidget* m_lstFile = nullptr;
    QListWidget* m_lstCount = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdClear = nullptr;
    QCheckBox* m_chkCase = nullptr;
    QCheckBox* m_chkBackup = nullptr;
    QPlainTextEdit* m_txtFind = nullptr;
    QPlainTextEdit* m_txtReplace = nullptr;
    QPushButton* m_cmdGo = nullptr;
    QPlainTextEdit* m_txtLog = nullptr;
    QAction* m_mnuCase = nullptr;
    QAction* m_mnuBackup = nullptr;
    QList<QMenu*> m_menus;
};
