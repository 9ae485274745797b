#pragma once

#include <QList>
#include <utility>

// The target list's block moves and removal, on the items and their selection marks.
namespace ReNameListOps {

// Each selected entry, from the top down, swaps with the one above it, so a selected block moves
// up one place; nothing moves when the first entry is selected.
template <typename T>
bool moveUp(QList<T>& items, QList<bool>& selected)
{
    if (items.isEmpty() || selected.value(0))
        return false;
    bool moved = false;
    for (qsizetype i = 1; i < items.size(); ++i) {
        if (selected.at(i) && !selected.at(i - 1)) {
            items.swapItemsAt(i, i - 1);
            selected.swapItemsAt(i, i - 1);
            moved = true;
        }
    }
    return moved;
}

// The same from the bottom up, one place down; nothing moves when the last entry is selected.
template <typename T>
bool moveDown(QList<T>& items, QList<bool>& selected)
{
    if (items.isEmpty() || selected.value(items.size() - 1))
        return false;
    bool moved = false;
    for (qsizetype i = items.size() - 2; i >= 0; --i) {
        if (selected.at(i) && !selected.at(i + 1)) {
            items.swapItemsAt(i, i + 1);
            selected.swapItemsAt(i, i + 1);
            moved = true;
        }
    }
    return moved;
}

// Removes the selected entries; the entry to select afterwards is the one at the former current
// position, or the last when the list has become shorter than that; -1 for an empty list.
template <typename T>
qsizetype removeSelected(QList<T>& items, QList<bool>& selected, qsizetype current)
{
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        if (selected.at(i)) {
            items.removeAt(i);
            selected.removeAt(i);
        }
    }
    if (items.isEmpty())
        return -1;
    return std::min(std::max<qsizetype>(current, 0), items.size() - 1);
}

}  // namespace ReNameListOps
