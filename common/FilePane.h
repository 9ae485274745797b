#pragma once

#include "platform/DirectoryListing.h"
#include "platform/WildcardMatcher.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class IPrompt;
class QAction;
class QComboBox;
class QListWidget;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class clsFileExe;
class clsFolder;

// The file pane the tool windows share: buttons to the desktop and the documents folder, a drive
// box (the mounted volumes), a folder box and a file box, a pop-up menu on the two boxes (path
// copy, open with the associated program, open the folder, Trash, properties) and drops that
// move the pane to the dropped file's folder.
//
// The folder box shows the way down from "/" to the current folder and the current folder's
// sub-folders; one click on any of them opens it, provided it still exists (a folder that has
// gone since the box was filled is never entered: the boxes are filled again instead). The file
// box lists the current folder's files that match the pattern.
//
// Names that are not valid UTF-8 are listed greyed, with a tool tip saying so; every action on
// them is refused with a message, since no path text could reach them.
//
// Object names: "cmdSpFolder(0)" (desktop), "cmdSpFolder(1)" (documents), "drvDrive",
// "dirFolder", "filFile", the pop-up menu "mnuPop" with "mnuPopCopy", "mnuPopOpen",
// "mnuPopFolder", "mnuPopTrash", "mnuPopProperty".
class FilePane : public QWidget {
    Q_OBJECT
public:
    enum PopupItem { PopCopy, PopOpen, PopFolder, PopTrash, PopProperty };

    FilePane(IPrompt& prompt, const clsFileExe& fileExe, const clsFolder& folder, QWidget* parent = nullptr);

    // The current folder, without a trailing "/" ("/" itself aside). The user's home at first.
    QString folder() const { return m_folder; }
    // Moves drive, folder and file boxes to an existing folder; false (nothing moves) otherwise.
    bool S_SetFolder(const QString& folder);
    // Moves the pane to the folder that holds the file.
    bool S_ShowFileFolder(const QString& filePath);
    // The file box's patterns (see WildcardMatcher), "*.*" for every file.
    void S_SetPattern(const QString& patterns);
    QString pattern() const { return m_pattern; }
    // Whether names starting with "." are listed.
    void S_SetShowHidden(bool show);
    bool showHidden() const { return m_showHidden; }
    // Lists the drives and the folder again; a folder that has gone gives way to the nearest
    // folder above it that still exists.
    void S_Refresh();
    void S_ClearFileSelection();
    // Full paths of the selected files with valid names.
    QStringList selectedFiles() const;

    QComboBox* driveBox() const { return m_drive; }
    QTreeWidget* folderBox() const { return m_folderBox; }
    QListWidget* fileBox() const { return m_fileBox; }
    QMenu* popupMenu() const { return m_popup; }

    // What the pop-up menu acts on: the folder (from the folder box) or the files (from the
    // file box). Normally set by a right click; tests set it directly.
    void S_SetPopupTarget(bool onFolderBox, const QStringList& paths);
    // What the pop-up menu acts on, for items a window adds to it.
    bool popupOnFolder() const { return m_popupOnFolder; }
    const QStringList& popupPaths() const { return m_popupPaths; }
    void S_RunPopupItem(PopupItem item);

Q_SIGNALS:
    // A file of the file box was clicked (no Ctrl or Shift held, which only select).
    void fileClicked(const QString& path);
    void folderChanged(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* specialFolderButton(int kind, const QString& icon, const QString& tip);
    QMenu* buildPopup();
    void fillDriveBox();
    void selectDrive();
    // Reads the current folder unless it is certainly unchanged since it was read (or `force`);
    // true when it was read.
    bool readFolder(bool force);
    void fillFolderBox();
    void highlightCurrentFolder();
    void fillFileBox();
    QTreeWidgetItem* addFolderItem(QTreeWidgetItem* parent, const QString& text, const QString& path,
                                   bool valid, bool open);
    bool entryShown(const DirectoryListing::Entry& entry) const;
    QString childPath(const QString& name) const;

    void onDriveChosen(int index);
    void onFolderClicked(QTreeWidgetItem* item);
    void onFileClicked(const QString& path, bool valid, const QString& name);
    void onSpecialFolder(int kind);
    void showFolderPopup(const QPoint& pos);
    void showFilePopup(const QPoint& pos);
    bool refuseInvalid(bool valid, const QString& name);

    void copyPaths();
    void openWithProgram();
    void openFolder();
    void moveToTrash();
    void showProperties();
    void warn(const QString& text);

    bool dropAccepted(const QEvent* event) const;
    void dropFolder(const QEvent* event);

    IPrompt& m_prompt;
    const clsFileExe& m_fileExe;
    const clsFolder& m_folderService;

    QString m_folder;
    QString m_pattern = QStringLiteral("*.*");
    WildcardMatcher m_matcher;
    bool m_showHidden = false;
    QList<DirectoryListing::Entry> m_entries;
    QString m_listedFolder;             // the folder m_entries came from
    DirectoryListing::Stamp m_listed;   // and how it looked then
    QTreeWidgetItem* m_currentFolderItem = nullptr;
    QString m_fileBoxFolder;   // the folder the file box was last filled from

    QComboBox* m_drive = nullptr;
    QTreeWidget* m_folderBox = nullptr;
    QListWidget* m_fileBox = nullptr;
    QMenu* m_popup = nullptr;
    QList<QAction*> m_popupItems;
    bool m_popupOnFolder = false;
    QStringList m_popupPaths;
};
