// The target list: filling it from the file pane, its moves, the sort, the filter and the preview.
#include "tools/rename/frmReName.h"

#include "common/DroppedFiles.h"
#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "common/modINI.h"
#include "platform/DirectoryListing.h"
#include "platform/IPrompt.h"
#include "tools/rename/ReNameListOps.h"
#include "tools/rename/ReNameSort.h"
#include "tools/rename/frmExtension.h"

#include <QAction>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

// Each target row keeps the name's raw bytes under this role, because the shown text of a name
// that is not valid UTF-8 cannot be turned back into the bytes on disk.
constexpr int kRawRole = Qt::UserRole;
// Each target row also stores, under this role, whether its bytes decoded as valid UTF-8, so
// targetItems can rebuild a full ReNameItem from the row alone.
constexpr int kValidRole = Qt::UserRole + 1;

const QString kInvalidNameTip = u"名前が UTF-8 として正しくありません。「ファイル名特殊変換」の「文字化けした名前をShift_JISとして読む」で直せます。"_s;

}  // namespace

// Rebuilds each ReNameItem from a row's text and the two data roles, in list order, which is the
// order the batches number and rename in.
QList<ReNameItem> frmReName::targetItems() const
{
    QList<ReNameItem> items;
    items.reserve(m_lstFile->count());
    for (int i = 0; i < m_lstFile->count(); ++i) {
        const QListWidgetItem* item = m_lstFile->item(i);
        items.append(ReNameItem{item->text(), item->data(kRawRole).toByteArray(), item->data(kValidRole).toBool()});
    }
    return items;
}

QStringList frmReName::previewNames() const
{
    QStringList names;
    for (int i = 0; i < m_lstPreview->count(); ++i)
        names.append(m_lstPreview->item(i)->text());
    return names;
}

// One flag per row, by index, so a move or delete can carry the selection along with the reordered
// items.
QList<bool> frmReName::selectionMarks() const
{
    QList<bool> marks;
    marks.reserve(m_lstFile->count());
    for (int i = 0; i < m_lstFile->count(); ++i)
        marks.append(m_lstFile->item(i)->isSelected());
    return marks;
}

// Rebuilds the list from scratch with repaints held off, so each added item does not redraw it.
void frmReName::setTargetItems(const QList<ReNameItem>& items, const QList<bool>& selected, int current)
{
    m_lstFile->setUpdatesEnabled(false);
    m_lstFile->clear();
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* item = new QListWidgetItem(items.at(i).name, m_lstFile);
        item->setData(kRawRole, items.at(i).raw);
        item->setData(kValidRole, items.at(i).valid);
        // An invalid name is greyed and given the tip that points to the special conversion able
        // to repair it.
        if (!items.at(i).valid) {
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            item->setToolTip(kInvalidNameTip);
        }
    }
    // NoUpdate moves only the current row and leaves the selection alone; the marks below then set
    // it row by row, and marks beyond the new count are dropped.
    if (current >= 0 && current < m_lstFile->count())
        m_lstFile->setCurrentRow(current, QItemSelectionModel::NoUpdate);
    for (qsizetype i = 0; i < selected.size() && i < m_lstFile->count(); ++i)
        m_lstFile->item(int(i))->setSelected(selected.at(i));
    m_lstFile->setUpdatesEnabled(true);
    // Every change to the list ends here, so the preview always follows the targets.
    updatePreview();
}

// The file box shows names only; the folder is read again for the bytes behind each, so names
// that are not valid UTF-8 come along.
void frmReName::fillFromFileBox(bool onlySelected)
{
    // Display names can repeat when different byte names decode to the same text, so each name
    // keeps a queue and takeFirst hands out its entries in turn, one per matching row.
    QHash<QString, QList<DirectoryListing::Entry>> byName;
    for (const DirectoryListing::Entry& e : DirectoryListing::F_List(m_pane->folder()))
        if (!e.isDir)
            byName[e.name].append(e);
    // Adding selected files keeps the current targets and appends to them; a full fill starts
    // empty.
    QList<ReNameItem> items = onlySelected ? targetItems() : QList<ReNameItem>();
    QListWidget* box = m_pane->fileBox();
    for (int i = 0; i < box->count(); ++i) {
        const QListWidgetItem* row = box->item(i);
        if (onlySelected && !row->isSelected())
            continue;
        // A row with no matching file left in the fresh listing is skipped.
        QList<DirectoryListing::Entry>& entries = byName[row->text()];
        if (entries.isEmpty())
            continue;
        const DirectoryListing::Entry e = entries.takeFirst();
        const ReNameItem item{e.name, e.rawName, e.validName};
        // Duplicates are judged by raw bytes, so adding the same file twice leaves one row.
        if (onlySelected) {
            bool present = false;
            for (const ReNameItem& old : std::as_const(items))
                present = present || (old.raw == item.raw);
            if (present)
                continue;
        }
        items.append(item);
    }
    setTargetItems(items);
}

void frmReName::onFolderChanged(const QString& folder)
{
    m_lblFolder->setText(folder);
    m_lblFolder->setToolTip(folder);
    // The undo log belongs to the old folder's batch, so undo is switched off when the folder
    // changes.
    m_cmdUndo->setEnabled(false);
    m_lstFile->clear();
    fillFromFileBox(false);
}

void frmReName::S_AddAll()
{
    fillFromFileBox(false);
}

void frmReName::S_AddSelectedFiles()
{
    fillFromFileBox(true);
}

void frmReName::S_ClearList()
{
    setTargetItems({});
}

void frmReName::S_SelectAll()
{
    if (m_lstFile->count() > 0)
        m_lstFile->selectAll();
}

void frmReName::S_MoveUp()
{
    QList<ReNameItem> items = targetItems();
    QList<bool> marks = selectionMarks();
    if (ReNameListOps::moveUp(items, marks))
        setTargetItems(items, marks, std::max(0, m_lstFile->currentRow() - 1));
}

void frmReName::S_MoveDown()
{
    QList<ReNameItem> items = targetItems();
    QList<bool> marks = selectionMarks();
    if (ReNameListOps::moveDown(items, marks))
        setTargetItems(items, marks, std::min(m_lstFile->count() - 1, m_lstFile->currentRow() + 1));
}

void frmReName::S_DeleteSelected()
{
    QList<ReNameItem> items = targetItems();
    QList<bool> marks = selectionMarks();
    // Returns the row to make current after removal, or a negative value when none is left; only
    // that row ends up selected.
    const qsizetype current = ReNameListOps::removeSelected(items, marks, m_lstFile->currentRow());
    QList<bool> selected(items.size(), false);
    if (current >= 0)
        selected[current] = true;
    setTargetItems(items, selected, int(current));
}

void frmReName::S_Sort(int entry)
{
    m_cboSort->setCurrentIndex(entry);
    // The list is hidden while it is rebuilt and shown again afterwards.
    m_lstFile->hide();
    // The folder goes in as encoded bytes with a trailing slash, the same form the batches join to
    // each raw name.
    setTargetItems(ReNameSort::F_Sort(entry, QFile::encodeName(m_pane->folder() + u'/'), targetItems()));
    m_lstFile->show();
}

void frmReName::S_Filter()
{
    m_lstFile->clear();
    const QString current = m_pane->pattern();
    QString chosen;
    // A test can set a replacement for the modal dialog; otherwise the real dialog is shown.
    if (m_extensionDialog) {
        chosen = m_extensionDialog(current);
    } else {
        frmExtension dialog(m_prompt, this);
        chosen = dialog.F_GetExtension(current);
    }
    // An empty or all-blank answer means no filter, stored as *.*.
    m_pane->S_SetPattern(chosen.trimmed().isEmpty() ? u"*.*"_s : chosen);
    // The menu caption tells whether a filter other than *.* is in force.
    m_mnuFilter->setText(m_pane->pattern() == u"*.*"_s ? u"拡張子で絞る(&D)"_s : u"拡張子で絞る(変更済)(&D)"_s);
    m_pane->S_Refresh();
    QString error;
    // A failed save of the pattern only warns; the list is still refilled under the new pattern.
    if (!modINI::F_WriteIni(u"ReName"_s, u"Pattern"_s, m_pane->pattern(), m_services.settingsFile, &error))
        warn(m_services.settingsFile + u"\r\n"_s + error);
    fillFromFileBox(false);
}

void frmReName::S_Refresh()
{
    m_lstFile->clear();
    m_pane->S_Refresh();
    fillFromFileBox(false);
}

void frmReName::updatePreview()
{
    // Returns while the preview list does not exist yet.
    if (!m_lstPreview)
        return;
    const QList<ReNameItem> items = targetItems();
    const ReNameNaming::Options opts = options();
    m_lstPreview->setUpdatesEnabled(false);
    m_lstPreview->clear();
    QStringList names;
    names.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        names.append(ReNameNaming::F_NewName(opts, items.at(i), i, items.size()));
    m_lstPreview->addItems(names);
    for (qsizetype i = 0; i < items.size(); ++i)
        if (names.at(i) == items.at(i).name && items.at(i).valid)
            m_lstPreview->item(int(i))->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    // The preview takes the target list's scroll position, so each new name stays beside its old
    // one.
    m_lstPreview->verticalScrollBar()->setValue(m_lstFile->verticalScrollBar()->value());
    m_lstPreview->setUpdatesEnabled(true);
}

void frmReName::dropOnList(const QEvent* event)
{
    // Both drag-over and drop events arrive here; both are accepted as a copy when they carry a
    // path, so the pointer shows the drop is allowed.
    const auto* drop = static_cast<const QDropEvent*>(event);
    const QString first = DroppedFiles::F_FirstPath(drop->mimeData());
    auto* mutableEvent = const_cast<QDropEvent*>(drop);
    if (first.isEmpty()) {
        mutableEvent->ignore();
        return;
    }
    mutableEvent->setDropAction(Qt::CopyAction);
    mutableEvent->accept();
    // Only the real drop changes the folder; a dropped file opens the folder that holds it.
    if (event->type() != QEvent::Drop)
        return;
    const QFileInfo info(first);
    m_pane->S_SetFolder(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}
