#include "mousebot/MouseList.h"

void MouseList::S_MoveUp(QStringList& lines, QList<bool>& selected)
{
    if (lines.isEmpty() || selected.size() != lines.size() || selected.first())
        return;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (selected[i]) {
            lines.swapItemsAt(i, i - 1);
            selected.swapItemsAt(i, i - 1);
        }
    }
}

void MouseList::S_MoveDown(QStringList& lines, QList<bool>& selected)
{
    if (lines.isEmpty() || selected.size() != lines.size() || selected.last())
        return;
    for (qsizetype i = lines.size() - 2; i >= 0; --i) {
        if (selected[i]) {
            lines.swapItemsAt(i, i + 1);
            selected.swapItemsAt(i, i + 1);
        }
    }
}

void MouseList::S_RemoveSelected(QStringList& lines, QList<bool>& selected)
{
    if (selected.size() != lines.size())
        return;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (selected[i]) {
            lines.removeAt(i);
            selected.removeAt(i);
        }
    }
}
