#pragma once

#include <QString>

class QWidget;

// Window placement and window-manager requests for the program's own top-level windows. One
// instance serves the whole process.
//
// Linux gives a program no portable view of other programs' windows, so the look-ups search this
// program's top-level widgets only. Staying on top and the missing close button are hints the
// window manager carries out; the close guard below holds even where it does not.
class clsForm {
public:
    // 0 minimised, 1 maximised, 2 normal (each shows the window); any other mode re-applies the
    // current state without changing visibility. nullptr does nothing.
    void S_SetFormState(QWidget* window, int mode) const;
    // 0 keeps the window above others, 1 releases it; both show it where it is and return 1.
    // Any other mode, or nullptr, returns 0 and changes nothing.
    int F_SetFormTop(QWidget* window, int mode) const;
    // Removes the close button and refuses the window manager's close requests (the close box,
    // Alt+F4); the program itself can still close the window. False for nullptr.
    bool F_SetNotUseExit(QWidget* window) const;
    // The first top-level widget of this program whose class (its metaObject class name, such as
    // "frmMain") is `className` and whose title is `title` (an empty title matches any);
    // nullptr when none. Qt keeps no stacking order for its list, so "first" means the first one
    // Qt reports.
    QWidget* F_GetHandle(const QString& className, const QString& title) const;
    // True when a top-level widget of this program has `name` (not empty) as its objectName.
    bool F_CheckDispForm(const QString& name) const;
};
