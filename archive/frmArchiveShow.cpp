/*
 * Shows what is in the file selected in the pane: the archive's entries in the content tree with
 * captions above it, or the piece list when the file belongs to a split set, plus a dump in the
 * details window m_sub. Selection changes go through scheduleShowCurrent, so one event-loop turn
 * reads the archive only once. clearContent resets every piece of view state that S_ShowFile,
 * showSplitSet and fillContent set. The rest keeps the pane's filters, selection, captions,
 * dropped files and the details window in step with the shown file, and most entry points do
 * nothing while m_busy is set.
 */
#include "archive/frmArchive.h"

#include "archive/ArchiveListing.h"
#include "archive/ArchiveText.h"
#include "archive/ArchiveWindowText.h"
#include "archive/ArchiverSet.h"
#include "archive/SplitSet.h"
#include "archive/frmList.h"
#include "archive/frmSub.h"
#include "common/DroppedFiles.h"
#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "platform/IPrompt.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {
// Column order of m_lstContent. ColOriginal through ColDate are the entry columns hidden for a
// split set.
enum Column { ColName, ColOriginal, ColCompressed, ColRatio, ColAttribute, ColDate };
}

// A click and the cursor move it causes come together; the archive is read once for both.
void frmArchive::scheduleShowCurrent()
{
    // m_showPending collapses any number of calls made before the timer fires into one run.
    if (m_showPending)
        return;
    m_showPending = true;
    QTimer::singleShot(0, this, [this] {
        m_showPending = false;
        const QListWidgetItem* item = m_pane->fileBox()->currentItem();
        // The item is read when the timer fires, not when the call was scheduled, so the last
        // current item wins.
        const QString path = item ? item->data(Qt::UserRole).toString() : QString();
        if (!path.isEmpty())
            S_ShowFile(path);
    });
}

// Refused during a run. Old content is cleared first, so a failure leaves an empty view, and a
// file that has vanished triggers a pane refresh. m_shownPath is set before listing, so
// S_ExtractEntry has it even when the listing reports an error.
void frmArchive::S_ShowFile(const QString& path)
{
    if (m_busy)
        return;
    clearContent();
    updateSelectionCaption();
    if (!QFileInfo(path).isFile()) {
        m_prompt.message(this, path + u" は移動・削除されたかアクセス不可能なファイルです。"_s, MsgIcon::Information);
        S_Refresh();
        return;
    }
    m_shownPath = path;
    m_sub->S_SetDump(ArchiveText::F_GetBinaryData(path, 127));
    // The wait cursor is pushed and popped around the listing alone.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ArchiveListing listing = ArchiveListing::F_ListArchive(m_set, path);
    QApplication::restoreOverrideCursor();
    // A listing error is shown but does not stop the display: whatever entries and captions came
    // back are still shown.
    if (!listing.error.isEmpty())
        m_prompt.message(this, listing.error, MsgIcon::Exclamation);
    // Listing kinds 000 and 001 hand the view to showSplitSet instead of the entry list.
    if (listing.kind == u"000"_s || listing.kind == u"001"_s) {
        showSplitSet(path);
        return;
    }
    fillContent(listing.entries);
    m_lblContent->setText(listing.paneCaption);
    m_lblContent->setToolTip(listing.paneCaption);
    m_lblInfo->setText(listing.infoLabel);
    m_lblInfo->setToolTip(listing.infoLabel);
}

// Split pieces are not archives: the set they make up is what there is to show.
void frmArchive::showSplitSet(const QString& path)
{
    // An invalid view leaves the cleared content as it is.
    const SplitSet::View view = SplitSet::F_View(path);
    if (!view.valid)
        return;
    // m_joinable records that column 0 gets widened here, so clearContent knows to restore its
    // width.
    m_joinable = true;
    m_lblContent->setText(view.paneCaption);
    m_lblContent->setToolTip(view.paneCaption);
    m_lblInfo->setText(view.infoLabel);
    m_lblInfo->setToolTip(view.infoLabel);
    // The rows describe the set, not entries: the entry columns would stand empty beside them.
    for (int c = ColOriginal; c <= ColDate; ++c)
        m_lstContent->setColumnHidden(c, true);
    for (const QString& row : view.rows) {
        auto* item = new QTreeWidgetItem(m_lstContent);
        item->setText(0, row);
        item->setFirstColumnSpanned(true);
    }
    // Column 0 takes the wider of its text width and the viewport width, so the spanned rows are
    // not cut off.
    m_lstContent->resizeColumnToContents(0);
    m_lstContent->setColumnWidth(0, qMax(m_lstContent->columnWidth(0), m_lstContent->viewport()->width()));
}

// Resets the content before a new file is shown: entries, shown path, a widened split-set column,
// hidden columns, and both captions with their tooltips.
void frmArchive::clearContent()
{
    m_entries.clear();
    m_shownPath.clear();
    if (m_joinable)
        m_lstContent->setColumnWidth(0, kNameColumnWidth);
    m_joinable = false;
    m_lstContent->clear();
    for (int c = ColOriginal; c <= ColDate; ++c)
        m_lstContent->setColumnHidden(c, false);
    for (QLabel* label : {m_lblContent, m_lblInfo}) {
        label->clear();
        label->setToolTip(QString());
    }
}

void frmArchive::fillContent(const QList<EntryInfo>& entries)
{
    // m_entries keeps the list in row order, so a row index from the tree indexes m_entries
    // directly.
    m_entries = entries;
    bool compressedKnown = false;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(entries.size());
    for (const EntryInfo& entry : entries) {
        // compressedKnown becomes true at the first entry with a non-zero packed size. Sizes 0, 0,
        // 512 keep both columns visible, while 0, 0, 0 hide them.
        compressedKnown = compressedKnown || entry.compressedSize != 0;
        auto* row = new QTreeWidgetItem({entry.name, QString::number(entry.originalSize),
                                         QString::number(entry.compressedSize), ArchiveText::F_RatioText(entry),
                                         entry.attribute, ArchiveText::F_DateText(entry)});
        for (int c : {int(ColOriginal), int(ColCompressed), int(ColRatio)})
            row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        row->setToolTip(ColName, entry.name);
        rows.append(row);
    }
    m_lstContent->addTopLevelItems(rows);
    // Back-ends that cannot tell the packed size report 0 for every entry: those columns would
    // only say nothing.
    m_lstContent->setColumnHidden(ColCompressed, !compressedKnown);
    m_lstContent->setColumnHidden(ColRatio, !compressedKnown);
    // An empty archive keeps the column widths it had.
    if (entries.isEmpty())
        return;
    for (int c = ColName; c <= ColDate; ++c)
        m_lstContent->resizeColumnToContents(c);
    // Long paths inside an archive would push sizes and dates out of sight.
    const int nameLimit = m_lstContent->viewport()->width() * 9 / 20;
    if (m_lstContent->columnWidth(ColName) > nameLimit)
        m_lstContent->setColumnWidth(ColName, qMax(nameLimit, 120));
}

// Fills the six preset detail actions of m_mnuEntry, found by object name, with the entry's detail
// rows. Actions beyond the number of rows are blanked and hidden, and rows beyond six are dropped.
// The row is made current first so the menu matches the highlighted line; an invalid row gives
// nullptr.
QMenu* frmArchive::entryMenu(int row)
{
    if (row < 0 || row >= m_entries.size())
        return nullptr;
    m_lstContent->setCurrentItem(m_lstContent->topLevelItem(row));
    const QStringList texts = ArchiveText::F_EntryDetailRows(m_entries.at(row));
    for (int i = 0; i < 6; ++i) {
        QAction* action = m_mnuEntry->findChild<QAction*>(u"mnuEntryRow(%1)"_s.arg(i));
        action->setText(i < texts.size() ? texts.at(i) : QString());
        action->setVisible(i < texts.size());
    }
    return m_mnuEntry;
}

void frmArchive::updateSelectionCaption()
{
    // During a run the title names the archive in progress, so the selection count does not
    // overwrite it.
    if (!m_busy)
        setWindowTitle(ArchiveWindowText::F_SelectionCaption(int(m_pane->selectedFiles().size())));
}

// A new folder changes the volume the destination caption reports whenever the typed folder is not
// in use.
void frmArchive::onFolderChanged()
{
    setWindowTitle(u"つつみや"_s);
    clearContent();
    S_UpdateDestinationCaption();
}

// Opens a folder, or opens a file by showing its folder and selecting it. If the file is not
// listed and the fourth filter button is off, that filter is turned on and the lookup is tried
// again. A file still not found is left unselected.
void frmArchive::S_OpenPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        m_pane->S_SetFolder(info.absoluteFilePath());
        return;
    }
    if (!info.exists()) {
        m_prompt.message(this, path + u" は移動・削除されたかアクセス不可能なファイルです。"_s, MsgIcon::Information);
        return;
    }
    m_pane->S_ShowFileFolder(info.absoluteFilePath());
    // Matches on the absolute path stored in each item's user data, the same form S_ShowFileFolder
    // was given.
    auto find = [this, &info]() -> QListWidgetItem* {
        QListWidget* box = m_pane->fileBox();
        for (int i = 0; i < box->count(); ++i)
            if (box->item(i)->data(Qt::UserRole).toString() == info.absoluteFilePath())
                return box->item(i);
        return nullptr;
    };
    QListWidgetItem* item = find();
    if (!item && !m_cmdFilter.at(3)->isChecked()) {
        S_SetFilter(3, true);
        item = find();
    }
    if (!item)
        return;
    // The pane's selection is cleared so that only the opened file is current and nothing else
    // stays marked.
    m_pane->S_ClearFileSelection();
    m_pane->fileBox()->setCurrentItem(item);
    m_pane->fileBox()->scrollToItem(item);
    S_ShowFile(info.absoluteFilePath());
}

// Keeps each filter button and its menu item checked alike. Signals are blocked so setting one
// does not call back here. The pattern is built from the button states after index has taken its
// new value.
void frmArchive::S_SetFilter(int index, bool ticked)
{
    for (int i = 0; i < 4; ++i) {
        const bool on = i == index ? ticked : m_cmdFilter.at(i)->isChecked();
        const QSignalBlocker blockButton(m_cmdFilter.at(i));
        const QSignalBlocker blockItem(m_mnuFilter.at(i));
        m_cmdFilter.at(i)->setChecked(on);
        m_mnuFilter.at(i)->setChecked(on);
    }
    auto on = [this](int i) { return m_cmdFilter.at(i)->isChecked(); };
    m_pane->S_SetPattern(ArchiveWindowText::F_FilterPattern(on(0), on(1), on(2), on(3)));
}

// Raises m_busy while selecting, so handlers that check it, such as S_ShowFile and
// updateSelectionCaption, return at once; the box's own signals are blocked too. The viewport is
// repainted and the caption written once at the end.
void frmArchive::S_SelectAll(bool select)
{
    if (m_busy)
        return;
    m_busy = true;
    QListWidget* box = m_pane->fileBox();
    const QSignalBlocker block(box);
    if (select)
        box->selectAll();
    else
        box->clearSelection();
    box->viewport()->update();
    m_busy = false;
    updateSelectionCaption();
}

void frmArchive::S_Refresh()
{
    m_pane->S_Refresh();
    clearContent();
}

// Clears the shown content and shows the first file left in the box, if there is one.
void frmArchive::afterTrash()
{
    clearContent();
    QListWidget* box = m_pane->fileBox();
    if (box->count() == 0)
        return;
    box->setCurrentItem(box->item(0));
    const QString path = box->item(0)->data(Qt::UserRole).toString();
    if (!path.isEmpty())
        S_ShowFile(path);
}

// Keeps the toolbar button and the menu item checked in step with the details window, which is
// placed before it is shown.
void frmArchive::S_ToggleDetails()
{
    const bool show = !m_sub->isVisible();
    if (show) {
        placeDetails();
        m_sub->show();
    } else {
        m_sub->hide();
    }
    m_cmdDetail->setChecked(show);
    m_mnuDetail->setChecked(show);
}

// Puts the details window just below the main window's frame, with the left edges aligned.
void frmArchive::placeDetails()
{
    const QRect frame = frameGeometry();
    m_sub->move(frame.left(), frame.top() + frame.height());
}

// The wait cursor covers building the backend list only and is restored before the modal dialog
// waits for the user.
void frmArchive::S_ShowBackendList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmList list(m_set, this);
    QApplication::restoreOverrideCursor();
    list.exec();
}

QString frmArchive::currentFile() const
{
    const QListWidgetItem* item = m_pane->fileBox()->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void frmArchive::dragEnterEvent(QDragEnterEvent* event)
{
    // A drop is offered only when no run is going and the data holds at least one path.
    if (!m_busy && !DroppedFiles::F_FirstPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frmArchive::dropEvent(QDropEvent* event)
{
    const QString first = DroppedFiles::F_FirstPath(event->mimeData());
    if (m_busy || first.isEmpty())
        return;
    event->acceptProposedAction();
    const QFileInfo dropped(first);
    // A dropped folder is opened itself, while a dropped file opens the folder holding it. Only
    // the first dropped path is used.
    m_pane->S_SetFolder(dropped.isDir() ? dropped.absoluteFilePath() : dropped.absolutePath());
}
