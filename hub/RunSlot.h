#pragma once

#include <QString>

// One launcher slot: the item the user keeps there and the name shown for it. The kind is the
// path's kind (modMain::F_GetPathKind), worked out again whenever the slot is loaded or set.
struct RunSlot {
    QString Path;
    QString Name;
    int Kind = 0;

    bool isEmpty() const { return Path.isEmpty(); }
    // A slot counts as taken only when both its name and its path are set.
    bool isOccupied() const { return !Path.isEmpty() && !Name.isEmpty(); }
};
