#pragma once

#include <QList>
#include <QStringList>

// Reordering and removing the selected lines of the step list. `selected` holds a flag per
// line and moves with the lines.
class MouseList {
public:
    // Each selected line, from the first to the last, swaps with the line above; nothing moves
    // when the first line is selected.
    static void S_MoveUp(QStringList& lines, QList<bool>& selected);
    // Each selected line, from the last to the first, swaps with the line below; nothing moves
    // when the last line is selected.
    static void S_MoveDown(QStringList& lines, QList<bool>& selected);
    static void S_RemoveSelected(QStringList& lines, QList<bool>& selected);
};
