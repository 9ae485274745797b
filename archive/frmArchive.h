#pragma once

#include "archive/clsArchiver.h"

#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <memory>

struct SharedServices;
class ArchiverSet;
class FilePane;
class IPrompt;
class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class JoinRun;
class frmSub;

// The archive manager "つつみや": a file pane beside the contents of the archive under the
// cursor, a destination box, and extraction of the selected archives in one run that the
// close button can stop.
//
// Object names: the file pane's ("drvDrive", "dirFolder", "filFile", "mnuPop", …) plus
// "mnuPopComp", "mnuPopJoin", "mnuPopSendTo" with "mnuSendTo(<n>)"; filter buttons
// "cmdFilter(0)"…"cmdFilter(3)" mirrored by "mnuFilter(0)"…"mnuFilter(3)"; "lblContent",
// "lstContent", "lblInfo", the entry menu "mnuEntry" with "mnuEntryRow(0)"…"mnuEntryRow(5)" and
// "mnuEntryExtract"; "fraDest" with "optDest(0)" (same place), "optDest(1)" (chosen folder),
// "cboDest", "cmdDestSp(0)" (desktop), "cmdDestSp(1)" (documents), "cmdDestBrowse",
// "chkAutoFolder"; "cmdExtract", "cmdEnd", "cmdExplorer", "cmdDetail", the run's "prgRun";
// menu items "mnuExtract", "mnuComp", "mnuJoin", "mnuRefresh", "mnuSelAll", "mnuSelNone",
// "mnuFind", "mnuExplorer", "mnuDll", "mnuDetail", "mnuHelp", "mnuExit".
class frmArchive : public QMainWindow {
    Q_OBJECT
public:
    frmArchive(SharedServices& services, const ArchiverSet& set, QWidget* parent = nullptr);
    ~frmArchive() override;

    FilePane* filePane() const { return m_pane; }
    frmSub* detailsWindow() const { return m_sub.get(); }
    bool busy() const { return m_busy; }

    // Shows the file under the file box's cursor in the content pane.
    void S_ShowFile(const QString& path);
    // Browses to the file's folder and shows it, as a file opened from the desktop.
    void S_OpenPath(const QString& path);
    void S_SetFilter(int index, bool ticked);
    void S_SelectAll(bool select);
    void S_Refresh();
    void S_Extract();
    // The end button: closes, or while a run goes on asks whether to stop it.
    void S_EndOrStop();
    void S_ExtractEntry(int row);
    void S_PickDestination(const QString& folder);
    void S_UpdateDestinationCaption();
    int destinationMode() const;
    void S_ToggleDetails();
    void S_ShowBackendList();
    void S_SendTo(int index, const QString& path);
    // Packs a folder or one file into a new archive, then lists the folder again.
    void S_Compress(const QString& path, bool folder);
    // Joins the split set whose first piece is given into the destination.
    void S_Join(const QString& firstPiece);
    // Shows the entry menu of a content row at a point of the content list; nothing for a row
    // without an entry.
    QMenu* entryMenu(int row);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Layout, in frmArchiveLayout.cpp.
    void buildPane();
    QWidget* buildContentPane();
    QGroupBox* buildDestinationBox();
    void buildMenus();
    void buildPopupItems();
    void buildSendTo(QMenu* menu);
    void readSettings();

    // Showing, in frmArchiveShow.cpp.
    void scheduleShowCurrent();
    void clearContent();
    void fillContent(const QList<EntryInfo>& entries);
    void onFolderChanged();
    void afterTrash();
    void placeDetails();
    QString currentFile() const;
    void showSplitSet(const QString& path);
    void updateSelectionCaption();

    // Runs, in frmArchiveRun.cpp.
    void lockForRun(bool locked);
    bool stopAsked();
    void passLog(QString& log);
    void writeSetting(const QString& key, const QString& value);
    QString chosenFolder() const;

    // The name column's width before anything has been listed.
    static constexpr int kNameColumnWidth = 220;

    SharedServices& m_services;
    IPrompt& m_prompt;
    const ArchiverSet& m_set;
    std::unique_ptr<frmSub> m_sub;
    JoinRun* m_join = nullptr;        // made on the first join, owned by the window

    FilePane* m_pane = nullptr;
    QList<QToolButton*> m_cmdFilter;
    QList<QAction*> m_mnuFilter;
    QLabel* m_lblContent = nullptr;
    QTreeWidget* m_lstContent = nullptr;
    QLabel* m_lblInfo = nullptr;
    QWidget* m_contentPane = nullptr;
    QGroupBox* m_fraDest = nullptr;
    QList<QRadioButton*> m_optDest;
    QComboBox* m_cboDest = nullptr;
    QCheckBox* m_chkAutoFolder = nullptr;
    QPushButton* m_cmdExtract = nullptr;
    QPushButton* m_cmdEnd = nullptr;
    QToolButton* m_cmdDetail = nullptr;
    QAction* m_mnuDetail = nullptr;
    QAction* m_mnuPopComp = nullptr;
    QAction* m_mnuPopJoin = nullptr;
    QMenu* m_mnuSendTo = nullptr;
    QMenu* m_mnuEntry = nullptr;
    QList<QWidget*> m_lockable;

    QList<EntryInfo> m_entries;       // the listed entries, row by row
    QString m_shownPath;              // the file the content pane shows
    QStringList m_sendTo;             // launcher files of the send-to items
    bool m_joinable = false;          // the shown file is the first piece of a split set
    bool m_busy = false;
    bool m_stop = false;
    bool m_showPending = false;
    bool m_loading = true;
};
