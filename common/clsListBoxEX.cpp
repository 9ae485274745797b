/*
 * Helpers that act on a QListWidget, each answering false, -1 or 0 for a null list or a bad
 * argument and ignoring its showError flag. Text searches go through findLine, which compares
 * case-insensitively, either whole lines or prefixes; selectLine then selects the found line in a
 * way that suits the list's selection mode. Minimum width and line height are handed to the list's
 * ListLineDelegate. Setting a caption or freeing the size works only when the list is a window of
 * its own.
 */
#include "common/clsListBoxEX.h"

#include "common/ListLineDelegate.h"

#include <QListWidget>

namespace {

// These three modes can hold several selected lines, so select-all is refused in any other mode.
bool isMultiSelection(const QListWidget* list)
{
    const auto mode = list->selectionMode();
    return mode == QAbstractItemView::MultiSelection
        || mode == QAbstractItemView::ExtendedSelection
        || mode == QAbstractItemView::ContiguousSelection;
}

// The first match from the top wins, so for lines "x", "ABc", "abd" a prefix search for "ab" gives
// row 1.
int findLine(const QListWidget* list, const QString& text, bool prefixOnly)
{
    for (int row = 0; row < list->count(); ++row) {
        const QString line = list->item(row)->text();
        const bool fits = prefixOnly ? line.startsWith(text, Qt::CaseInsensitive)
                                     : line.compare(text, Qt::CaseInsensitive) == 0;
        if (fits)
            return row;
    }
    return -1;
}

void selectLine(QListWidget* list, int row)
{
    // In a multi-selection list the found line joins the selection instead of replacing it.
    const auto command = isMultiSelection(list) ? QItemSelectionModel::Select
                                                : QItemSelectionModel::ClearAndSelect;
    list->setCurrentRow(row, command);
    list->scrollToItem(list->item(row));
}

} // namespace

bool clsListBoxEX::F_LB_AddScroll(QListWidget* list, int width, bool /*showError*/) const
{
    if (!list)
        return false;
    ListLineDelegate::of(list)->setMinimumWidth(width);
    return true;
}

bool clsListBoxEX::F_LB_AllSelect(QListWidget* list, bool select, bool /*showError*/) const
{
    if (!list || !isMultiSelection(list))
        return false;
    if (select)
        list->selectAll();
    else
        list->clearSelection();
    return true;
}

int clsListBoxEX::F_LB_GetSelectedNum(QListWidget* list, bool /*showError*/) const
{
    if (!list)
        return -1;
    return int(list->selectedItems().size());
}

bool clsListBoxEX::F_LB_TextExists(const QListWidget* list, const QString& text,
                                   bool /*showError*/) const
{
    return list && findLine(list, text, false) >= 0;
}

bool clsListBoxEX::F_LB_Clear(QListWidget* list, bool /*showError*/) const
{
    if (!list)
        return false;
    list->clear();
    return true;
}

int clsListBoxEX::F_LB_GetDispTopIdx(const QListWidget* list, bool /*showError*/) const
{
    if (!list)
        return -1;
    // The line under the viewport's top-left pixel, partly hidden or not, is the top line.
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    // An empty list, or no line under that pixel, reports 0, the same as a list scrolled to its
    // first line.
    return top.isValid() ? top.row() : 0;
}

bool clsListBoxEX::F_LB_SetDispTopIdx(QListWidget* list, int index, bool /*showError*/) const
{
    // The index must name an existing row, 0 to count-1.
    if (!list || index < 0 || index >= list->count())
        return false;
    list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
    return true;
}

bool clsListBoxEX::F_LB_LineHeight(QListWidget* list, int height, bool /*showError*/) const
{
    if (!list || height < 1)
        return false;
    ListLineDelegate::of(list)->setLineHeight(height);
    return true;
}

bool clsListBoxEX::F_LB_AddCaption(QListWidget* list, const QString& title,
                                   bool /*showError*/) const
{
    if (!list || !list->isWindow())
        return false;
    list->setWindowTitle(title);
    return true;
}

bool clsListBoxEX::F_LB_ReSizeOK(QListWidget* list, bool /*showError*/) const
{
    if (!list || !list->isWindow())
        return false;
    // Dropping both limits lets the window be resized to any size.
    list->setMinimumSize(0, 0);
    list->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return true;
}

int clsListBoxEX::F_LB_SearchText(QListWidget* list, const QString& text, int mode,
                                  bool /*showError*/) const
{
    // Mode 0 matches whole lines, 1 prefixes, and 2 prefixes and also selects the line. The mode
    // is checked before the list, so a bad mode answers 0 even for nullptr.
    if (mode < 0 || mode > 2)
        return 0;
    if (!list)
        return -1;
    const int row = findLine(list, text, mode != 0);
    if (row >= 0 && mode == 2)
        selectLine(list, row);
    return row;
}
