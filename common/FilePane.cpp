/*
 * A three-part file browser: a drive box, a folder tree that shows the chain from the root down to
 * the current folder followed by its subfolders, and a file list filtered by wildcard patterns.
 * m_folder is the current folder; readFolder lists and sorts it into m_entries, and both boxes are
 * filled from that one listing. S_SetFolder is the way to move, and S_Refresh recovers when the
 * folder disappears. Items store their path and a name-validity flag; names that are not valid
 * UTF-8 get an empty path and are refused on click. The pop-up menu acts on the paths last set by
 * S_SetPopupTarget, and a drop on either box moves to the dropped folder or to the dropped file's
 * folder.
 */
#include "common/FilePane.h"

#include "common/DroppedFiles.h"

#include "common/clsFileExe.h"
#include "common/clsFolder.h"
#include "platform/IPrompt.h"
#include "platform/MountedVolumes.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Item data roles: kPathRole holds the full path (empty for an invalid name) and kValidRole
// whether the name is usable.
constexpr int kPathRole = Qt::UserRole;
constexpr int kValidRole = Qt::UserRole + 1;

const QString kInvalidNameTip = u"名前が UTF-8 として正しくないため、このままでは扱えません。"_s;

QIcon themeIcon(const QString& name, QStyle::StandardPixmap fallback, const QWidget* widget)
{
    return QIcon::fromTheme(name, widget->style()->standardIcon(fallback));
}

// Made absolute first, then cleaned, so equal folders compare equal with m_folder: "/home/u/../u/"
// becomes "/home/u".
QString cleanFolder(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}


}  // namespace

// The pane starts in the home folder. The order matters: the matcher has to be built before
// fillFileBox, the drive box before a drive is selected, and the folder must be checked and the
// forced read done before either box is filled.
FilePane::FilePane(IPrompt& prompt, const clsFileExe& fileExe, const clsFolder& folder, QWidget* parent)
    : QWidget(parent), m_prompt(prompt), m_fileExe(fileExe), m_folderService(folder),
      m_folder(cleanFolder(QDir::homePath()))
{
    setObjectName(u"FilePane"_s);
    auto* desktop = specialFolderButton(0, u"user-desktop"_s, u"フォルダをデスクトップにします"_s);
    auto* documents = specialFolderButton(1, u"folder-documents"_s, u"フォルダをマイドキュメントにします"_s);

    m_drive = new QComboBox(this);
    m_drive->setObjectName(u"drvDrive"_s);
    m_drive->setToolTip(u"ドライブ"_s);
    m_drive->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_drive->setMinimumContentsLength(8);

    m_folderBox = new QTreeWidget(this);
    m_folderBox->setObjectName(u"dirFolder"_s);
    m_folderBox->setHeaderHidden(true);
    m_folderBox->setRootIsDecorated(false);
    m_folderBox->setIndentation(10);
    m_folderBox->setItemsExpandable(false);
    // Every level is always open: a branch arrow would only suggest it could be closed.
    m_folderBox->setStyleSheet(u"QTreeView::branch { image: none; border-image: none; }"_s);
    m_folderBox->setUniformRowHeights(true);
    m_folderBox->setContextMenuPolicy(Qt::CustomContextMenu);

    m_fileBox = new QListWidget(this);
    m_fileBox->setObjectName(u"filFile"_s);
    m_fileBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_fileBox->setUniformItemSizes(true);
    m_fileBox->setContextMenuPolicy(Qt::CustomContextMenu);

    // Drag events of item views arrive at their viewports, so the filter and the drop flag go
    // there rather than on the views themselves.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_folderBox),
                                    static_cast<QAbstractItemView*>(m_fileBox)}) {
        view->viewport()->setAcceptDrops(true);
        view->viewport()->installEventFilter(this);
    }
    // The menu must exist before aboutToHide is connected below.
    m_popup = buildPopup();

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(desktop);
    buttons->addWidget(documents);
    buttons->addStretch(1);
    auto* folders = new QVBoxLayout;
    folders->setSpacing(2);
    folders->addWidget(m_drive);
    folders->addWidget(m_folderBox, 1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addLayout(buttons);
    row->addLayout(folders, 1);
    row->addWidget(m_fileBox, 1);

    connect(m_drive, &QComboBox::activated, this, &FilePane::onDriveChosen);
    connect(m_folderBox, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { onFolderClicked(item); });
    connect(m_fileBox, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        onFileClicked(item->data(kPathRole).toString(), item->data(kValidRole).toBool(), item->text());
    });
    connect(m_folderBox, &QWidget::customContextMenuRequested, this, &FilePane::showFolderPopup);
    connect(m_fileBox, &QWidget::customContextMenuRequested, this, &FilePane::showFilePopup);

    // The folder box highlights a folder under a right click, for its menu; the current
    // folder is highlighted again when the menu goes, whatever was chosen from it.
    connect(m_popup, &QMenu::aboutToHide, this, &FilePane::highlightCurrentFolder);

    m_matcher = WildcardMatcher(m_pattern);
    fillDriveBox();
    if (!QFileInfo(m_folder).isDir())
        m_folder = u"/"_s;
    readFolder(true);
    fillFolderBox();
    fillFileBox();
}

QToolButton* FilePane::specialFolderButton(int kind, const QString& icon, const QString& tip)
{
    auto* button = new QToolButton(this);
    button->setObjectName(u"cmdSpFolder(%1)"_s.arg(kind));
    button->setToolTip(tip);
    button->setIcon(themeIcon(icon, kind == 0 ? QStyle::SP_DesktopIcon : QStyle::SP_DirHomeIcon, this));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, kind] { onSpecialFolder(kind); });
    return button;
}

QMenu* FilePane::buildPopup()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(u"mnuPop"_s);
    // One row per menu item: caption, object name and the slot it runs. Row order becomes the
    // index order of m_popupItems, which S_SetPopupTarget and S_RunPopupItem index with PopupItem
    // values, so reordering rows changes what those indices select.
    const struct {
        QString caption;
        QString name;
        void (FilePane::*run)();
    } items[] = {
        {u"パスのコピー(&C)"_s, u"mnuPopCopy"_s, &FilePane::copyPaths},
        {u"関連付けで開く(&O)"_s, u"mnuPopOpen"_s, &FilePane::openWithProgram},
        {u"フォルダを開く(&F)"_s, u"mnuPopFolder"_s, &FilePane::openFolder},
        {u"ごみ箱へ(&D)"_s, u"mnuPopTrash"_s, &FilePane::moveToTrash},
        {u"プロパティ(&R)"_s, u"mnuPopProperty"_s, &FilePane::showProperties},
    };
    for (const auto& item : items) {
        QAction* action = menu->addAction(item.caption);
        action->setObjectName(item.name);
        connect(action, &QAction::triggered, this, item.run);
        m_popupItems.append(action);
    }
    return menu;
}

// --- the three boxes ---------------------------------------------------------------------------

void FilePane::fillDriveBox()
{
    // Each item's data is the volume's root path, which selectDrive looks up with findData.
    m_drive->clear();
    for (const MountedVolumes::Volume& volume : MountedVolumes::F_List())
        m_drive->addItem(themeIcon(u"drive-harddisk"_s, QStyle::SP_DriveHDIcon, this),
                         MountedVolumes::F_Caption(volume), volume.rootPath);
    selectDrive();
}

void FilePane::selectDrive()
{
    // The volume holding m_folder; when it is not in the box it is appended with its root path as
    // both caption and data.
    const QString root = MountedVolumes::F_RootOf(m_folder);
    int index = m_drive->findData(root);
    if (index < 0) {
        // A mount that came after the box was filled (a stick put in just now).
        m_drive->addItem(themeIcon(u"drive-harddisk"_s, QStyle::SP_DriveHDIcon, this), root, root);
        index = m_drive->count() - 1;
    }
    m_drive->setCurrentIndex(index);
}

// Hidden entries appear only while m_showHidden is set; this one test serves both boxes.
bool FilePane::entryShown(const DirectoryListing::Entry& entry) const
{
    return m_showHidden || !entry.hidden;
}

QString FilePane::childPath(const QString& name) const
{
    // Avoids a doubled slash at the root: "/" with "usr" gives "/usr", "/home" with "u" gives
    // "/home/u".
    return m_folder == u"/"_s ? u"/"_s + name : m_folder + u'/' + name;
}

QTreeWidgetItem* FilePane::addFolderItem(QTreeWidgetItem* parent, const QString& text, const QString& path,
                                         bool valid, bool open)
{
    // A null parent makes a top-level item. Invalid names are greyed and carry the explanation as
    // their tool tip.
    auto* item = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(m_folderBox, {text});
    item->setData(0, kPathRole, path);
    item->setData(0, kValidRole, valid);
    item->setIcon(0, open ? themeIcon(u"folder-open"_s, QStyle::SP_DirOpenIcon, this)
                          : themeIcon(u"folder"_s, QStyle::SP_DirClosedIcon, this));
    if (!valid) {
        item->setForeground(0, palette().color(QPalette::Disabled, QPalette::Text));
        item->setToolTip(0, kInvalidNameTip);
    }
    return item;
}

bool FilePane::readFolder(bool force)
{
    // A large folder takes a noticeable time to read and show, and a click on one of its files
    // would otherwise read it again only to show the same names.
    const DirectoryListing::Stamp now = DirectoryListing::F_Stamp(m_folder);
    // Reuses the listing when the folder is the one last listed and its stamp shows no change;
    // force skips that check. The return value tells the caller whether m_entries was replaced.
    if (!force && m_listedFolder == m_folder && DirectoryListing::F_Unchanged(m_listed, now))
        return false;
    m_entries = DirectoryListing::F_List(m_folder);
    // Case-insensitive by name, with rawName breaking ties, so "A.txt" and "a.txt" always come in
    // the same order.
    std::sort(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) {
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.rawName < b.rawName;
    });
    m_listed = now;
    m_listedFolder = m_folder;
    return true;
}

void FilePane::highlightCurrentFolder()
{
    // Puts the highlight back on the current folder's item after a right click moved it; nothing
    // happens when it is already there.
    if (m_currentFolderItem && m_folderBox->currentItem() != m_currentFolderItem)
        m_folderBox->setCurrentItem(m_currentFolderItem);
}

// Rebuilds the whole tree. For "/home/u" it adds "/", then "home" under it, then "u" under that,
// all open; then the shown subfolders of "u" as closed children. Painting stays off during the
// rebuild so it is drawn once.
void FilePane::fillFolderBox()
{
    m_folderBox->setUpdatesEnabled(false);
    m_folderBox->clear();
    QTreeWidgetItem* current = addFolderItem(nullptr, u"/"_s, u"/"_s, true, true);
    QString path;
    for (const QString& part : m_folder.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        current = addFolderItem(current, part, path, true, true);
    }
    for (const DirectoryListing::Entry& entry : std::as_const(m_entries))
        if (entry.isDir && entryShown(entry))
            addFolderItem(current, entry.name, entry.validName ? childPath(entry.name) : QString(),
                          entry.validName, false);
    m_folderBox->expandAll();
    // clear() deleted the previous items, so the pointer is renewed on every fill.
    m_currentFolderItem = current;
    m_folderBox->setCurrentItem(current);
    m_folderBox->scrollToItem(current);
    m_folderBox->setUpdatesEnabled(true);
}

// Lists only files, never folders, that are shown and match the current pattern. When the folder
// is unchanged, the selection, current item and scroll position are kept through the rebuild.
void FilePane::fillFileBox()
{
    // Listing the same folder again (after a save, a load from the box) keeps the user's place.
    const bool sameFolder = m_fileBoxFolder == m_folder;
    const QStringList keep = sameFolder ? selectedFiles() : QStringList();
    const QString current = sameFolder && m_fileBox->currentItem()
                                ? m_fileBox->currentItem()->data(kPathRole).toString() : QString();
    const int scrolled = sameFolder ? m_fileBox->verticalScrollBar()->value() : 0;
    m_fileBoxFolder = m_folder;

    m_fileBox->setUpdatesEnabled(false);
    m_fileBox->clear();
    for (const DirectoryListing::Entry& entry : std::as_const(m_entries)) {
        if (entry.isDir || !entryShown(entry) || !m_matcher.matches(entry.name))
            continue;
        auto* item = new QListWidgetItem(entry.name, m_fileBox);
        item->setData(kPathRole, entry.validName ? childPath(entry.name) : QString());
        item->setData(kValidRole, entry.validName);
        if (!entry.validName) {
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            item->setToolTip(kInvalidNameTip);
        }
        const QString path = item->data(kPathRole).toString();
        if (!path.isEmpty() && path == current)
            m_fileBox->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        if (!path.isEmpty() && keep.contains(path))
            item->setSelected(true);
    }
    // Lays the items out now so the scroll bar has its new range before the old position is
    // restored.
    m_fileBox->doItemsLayout();
    m_fileBox->verticalScrollBar()->setValue(scrolled);
    m_fileBox->setUpdatesEnabled(true);
}

// Refuses an empty or non-existent folder with false. The drive and the folderChanged signal
// follow only a real move; the boxes are refilled on a move or when the listing changed. Setting
// the same unchanged folder again refills nothing and still returns true.
bool FilePane::S_SetFolder(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    const QString clean = cleanFolder(folder);
    const bool moved = clean != m_folder;
    m_folder = clean;
    if (moved)
        selectDrive();
    if (readFolder(false) || moved) {
        fillFolderBox();
        fillFileBox();
    }
    if (moved)
        Q_EMIT folderChanged(m_folder);
    return true;
}

bool FilePane::S_ShowFileFolder(const QString& filePath)
{
    // Moves to the folder that holds filePath, whether or not the file itself exists.
    return S_SetFolder(QFileInfo(filePath).absolutePath());
}

void FilePane::S_SetPattern(const QString& patterns)
{
    // The pattern does not affect folders, so only the file list is refilled.
    m_pattern = patterns;
    m_matcher = WildcardMatcher(patterns);
    fillFileBox();
}

// Hidden entries can be folders or files, so both boxes are refilled from the existing listing.
void FilePane::S_SetShowHidden(bool show)
{
    m_showHidden = show;
    fillFolderBox();
    fillFileBox();
}

// Climbs to the nearest folder that still exists: if "/a/b/c" was removed and "/a/b" remains, the
// pane moves to "/a/b". It stops at "/". The drive list is read again because volumes may have
// come or gone, and the folder is always re-read.
void FilePane::S_Refresh()
{
    QString folder = m_folder;
    while (folder != u"/"_s && !QFileInfo(folder).isDir())
        folder = QFileInfo(folder).path();
    const bool moved = folder != m_folder;
    m_folder = folder;
    fillDriveBox();
    readFolder(true);
    fillFolderBox();
    fillFileBox();
    if (moved)
        Q_EMIT folderChanged(m_folder);
}

void FilePane::S_ClearFileSelection()
{
    m_fileBox->clearSelection();
    m_fileBox->setCurrentItem(nullptr);
}

// Valid names only, in list order; invalid items are never returned even when selected.
QStringList FilePane::selectedFiles() const
{
    QStringList paths;
    for (int i = 0; i < m_fileBox->count(); ++i) {
        const QListWidgetItem* item = m_fileBox->item(i);
        if (item->isSelected() && item->data(kValidRole).toBool())
            paths.append(item->data(kPathRole).toString());
    }
    return paths;
}

// --- clicks --------------------------------------------------------------------------------------

void FilePane::onDriveChosen(int index)
{
    // A drive that cannot be entered (unmounted meanwhile) is passed over, as a drive that is
    // not ready was.
    if (!S_SetFolder(m_drive->itemData(index).toString()))
        selectDrive();
}

void FilePane::onFolderClicked(QTreeWidgetItem* item)
{
    // An invalid name is refused with a message; a folder that has vanished since listing makes
    // the pane refresh instead.
    if (!item || refuseInvalid(item->data(0, kValidRole).toBool(), item->text(0)))
        return;
    if (!S_SetFolder(item->data(0, kPathRole).toString()))
        S_Refresh();
}

void FilePane::onFileClicked(const QString& path, bool valid, const QString& name)
{
    // A Ctrl or Shift click only extends or changes the selection, so it does not count as a click
    // on a file.
    if (QGuiApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
        return;
    if (refuseInvalid(valid, name))
        return;
    Q_EMIT fileClicked(path);
}

void FilePane::onSpecialFolder(int kind)
{
    // kind picks the special folder, 0 for the desktop button and 1 for documents; a folder that
    // cannot be entered is reported with its path.
    const QString folder = m_folderService.F_GetSPFolder(kind);
    if (!S_SetFolder(folder))
        m_prompt.message(this, u"フォルダが見つかりません。\r\n"_s + folder, MsgIcon::Information);
}

// Returns true, after warning with the name, when the item must not be used.
bool FilePane::refuseInvalid(bool valid, const QString& name)
{
    if (valid)
        return false;
    warn(u"「%1」は名前が UTF-8 として正しくないため、扱えません。\r\n名前を変えてからお使いください。"_s.arg(name));
    return true;
}

void FilePane::warn(const QString& text)
{
    m_prompt.message(this, text, MsgIcon::Exclamation);
}

// --- the pop-up menu -----------------------------------------------------------------------------

void FilePane::S_SetPopupTarget(bool onFolderBox, const QStringList& paths)
{
    // Open with program is offered only for files and Open folder only for the folder box; the
    // paths are kept for whichever slot runs.
    m_popupOnFolder = onFolderBox;
    m_popupPaths = paths;
    m_popupItems.at(PopOpen)->setVisible(!onFolderBox);
    m_popupItems.at(PopFolder)->setVisible(onFolderBox);
}

void FilePane::S_RunPopupItem(PopupItem item)
{
    // Runs the item's slot as if it had been chosen, on whatever target was last set.
    m_popupItems.at(item)->trigger();
}

void FilePane::showFolderPopup(const QPoint& pos)
{
    // The folder under the pointer, as a file manager does; the current folder elsewhere.
    const QTreeWidgetItem* item = m_folderBox->itemAt(pos);
    // Refusing also puts the highlight back, since the right click moved it to the invalid folder.
    if (item && refuseInvalid(item->data(0, kValidRole).toBool(), item->text(0))) {
        highlightCurrentFolder();
        return;
    }
    S_SetPopupTarget(true, {item ? item->data(0, kPathRole).toString() : m_folder});
    m_popup->popup(m_folderBox->viewport()->mapToGlobal(pos));
}

void FilePane::showFilePopup(const QPoint& pos)
{
    // One invalid name among the selected files refuses the menu for all of them.
    for (const QListWidgetItem* item : m_fileBox->selectedItems())
        if (refuseInvalid(item->data(kValidRole).toBool(), item->text()))
            return;
    QStringList paths = selectedFiles();
    // The file the menu was opened on comes first: the single-file items act on it.
    if (const QListWidgetItem* current = m_fileBox->currentItem(); current && current->isSelected()) {
        const QString first = current->data(kPathRole).toString();
        paths.removeAll(first);
        paths.prepend(first);
    }
    S_SetPopupTarget(false, paths);
    m_popup->popup(m_fileBox->viewport()->mapToGlobal(pos));
}

void FilePane::copyPaths()
{
    if (m_popupPaths.isEmpty())
        return;
    // One path per line.
    QGuiApplication::clipboard()->setText(m_popupPaths.join(u'\n'));
}

void FilePane::openWithProgram()
{
    // Only the first path is opened, and only when the menu came from the file list.
    if (m_popupOnFolder || m_popupPaths.isEmpty())
        return;
    const QString message = m_fileExe.F_ExecuteFileRelation(m_popupPaths.first());
    if (!message.isEmpty())
        warn(message);
}

void FilePane::openFolder()
{
    // The folder is checked again because it may have gone since the menu was opened.
    if (!m_popupOnFolder || m_popupPaths.isEmpty() || !QFileInfo(m_popupPaths.first()).isDir())
        return;
    const QString message = m_fileExe.F_ExecuteFileRelation(m_popupPaths.first());
    if (!message.isEmpty())
        warn(message);
}

void FilePane::moveToTrash()
{
    if (m_popupPaths.isEmpty())
        return;
    // All target paths are passed together, and the pane is refreshed afterwards whatever came of
    // it.
    m_fileExe.F_FileDelete(this, m_popupPaths, false);
    S_Refresh();
}

void FilePane::showProperties()
{
    if (m_popupPaths.isEmpty())
        return;
    m_fileExe.F_ShowPropety(m_popupPaths.first(), this);
}

// --- drops ---------------------------------------------------------------------------------------

bool FilePane::dropAccepted(const QEvent* event) const
{
    // Any drag carrying a local path is taken; whether it is a file or a folder is decided only on
    // drop.
    return !DroppedFiles::F_FirstPath(static_cast<const QDropEvent*>(event)->mimeData()).isEmpty();
}

void FilePane::dropFolder(const QEvent* event)
{
    // Only the first dropped path counts: a folder is entered, and a file moves the pane to its
    // folder.
    const QFileInfo dropped(DroppedFiles::F_FirstPath(static_cast<const QDropEvent*>(event)->mimeData()));
    S_SetFolder(dropped.isDir() ? dropped.absoluteFilePath() : dropped.absolutePath());
}

bool FilePane::eventFilter(QObject* watched, QEvent* event)
{
    // Only the two viewports are handled here; every other object, and every other event on them,
    // goes on to QWidget.
    if (watched != m_folderBox->viewport() && watched != m_fileBox->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (dropAccepted(event)) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!dropAccepted(event)) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        dropFolder(event);
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}
