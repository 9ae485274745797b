#pragma once

#include <QString>

class QListWidget;

// List-box extras. One instance serves the whole process. A list call cannot fail in Qt, so the
// show-error flags have nothing to report; they stay for the callers. nullptr gives each
// member's failure value.
class clsListBoxEX {
public:
    // Lets the list scroll horizontally over at least `width` pixels (longer lines scroll
    // further on their own). Replaces a custom item delegate of the list.
    bool F_LB_AddScroll(QListWidget* list, int width, bool showError = true) const;
    // Selects or deselects every line; false for a list that cannot hold more than one
    // selected line.
    bool F_LB_AllSelect(QListWidget* list, bool select, bool showError = true) const;
    // Number of selected lines; -1 for nullptr.
    int F_LB_GetSelectedNum(QListWidget* list, bool showError = true) const;
    // True when a line equals `text` ignoring letter case; false for an empty list.
    bool F_LB_TextExists(const QListWidget* list, const QString& text, bool showError = true) const;
    bool F_LB_Clear(QListWidget* list, bool showError = true) const;
    // Index of the first visible line; 0 for an empty list, -1 for nullptr.
    int F_LB_GetDispTopIdx(const QListWidget* list, bool showError = true) const;
    // Scrolls `index` to the top as far as the list can scroll; false outside the lines.
    bool F_LB_SetDispTopIdx(QListWidget* list, int index, bool showError = true) const;
    // Every line `height` pixels high (at least 1). Replaces a custom item delegate.
    bool F_LB_LineHeight(QListWidget* list, int height, bool showError = true) const;
    // A title bar only exists on a window: a list shown as its own window gets `title` as its
    // title; a list inside another window cannot carry one and is left alone (false).
    bool F_LB_AddCaption(QListWidget* list, const QString& title, bool showError = true) const;
    // A list shown as its own window loses any fixed size so the user can resize it; a list
    // inside a window is sized by its layout and is left alone (false).
    bool F_LB_ReSizeOK(QListWidget* list, bool showError = true) const;
    // Mode 0: the index of the line equal to `text`, 1: of the first line starting with it,
    // 2: like 1 and also selects it and scrolls to it; all ignore letter case; -1 when no line
    // fits. Any other mode returns 0.
    int F_LB_SearchText(QListWidget* list, const QString& text, int mode,
                        bool showError = true) const;
};
