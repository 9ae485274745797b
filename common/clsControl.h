#pragma once

#include <QKeySequence>
#include <Qt>

class QAbstractButton;
class QAction;
class QMenu;
class QPushButton;
class QString;
class QLineEdit;
class QWidget;
class UpDownButton;

// Spin buttons and button text alignment. One instance serves the whole process. Nothing here
// can fail once the widgets exist, so the show-error flags have nothing to report; they stay for
// the callers.
class clsControl {
public:
    // Spin arrows inside the right edge of `buddy`, stepping from `minimum` to `maximum` with
    // wrapping and keeping the buddy's text set to the number (with thousands separators, so
    // readers remove every ","). `parent` is the window of the buddy, as the callers know it;
    // the arrows live inside the buddy itself so layouts carry them along. nullptr when either
    // widget is missing.
    UpDownButton* F_UpDownCreate(QWidget* parent, QLineEdit* buddy, int maximum, int minimum,
                                 int start, bool showError = true) const;
    // Removes the arrows and gives the buddy its text area back; nullptr does nothing.
    void S_UpDownDestroy(UpDownButton* upDown) const;
    // Aligns the caption: vertical 0 centre, 1 top, 2 bottom; horizontal 0 centre, 1 left,
    // 2 right; any other value sets no alignment on that axis (the button's default). Returns
    // the alignment set by the previous call, empty for a button never aligned here.
    // Only QPushButton draws the alignment (through its style sheet's text-align); other
    // buttons keep the value but draw as before.
    Qt::Alignment F_ButtonAlign(QAbstractButton* button, int vertical, int horizontal,
                                bool showError = true) const;

    // A dialog's command button with its object name and tool tip. It never becomes the
    // default button on its own, so Enter in a text box does not press the last one focused.
    static QPushButton* F_NewButton(const QString& caption, const QString& name, const QString& toolTip,
                                    QWidget* parent);
    // A menu item with its object name and, when given, its shortcut.
    static QAction* F_NewMenuItem(QMenu* menu, const QString& caption, const QString& name,
                                  const QKeySequence& keys = {});
};
