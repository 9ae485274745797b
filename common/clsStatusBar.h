#pragma once

#include <QPointer>
#include <QString>

class QLabel;
class QStatusBar;
class QWidget;

// One status bar at the bottom of a window, owned by this instance: it is deleted with the
// instance unless its window went first.
//
// A QMainWindow takes the bar as its status bar; a window whose layout is a vertical box or a
// grid gets it as the layout's last row; any other window gets it as a plain child that
// S_ReSizeStatusBar keeps at the bottom.
class clsStatusBar {
public:
    clsStatusBar() = default;
    ~clsStatusBar();
    clsStatusBar(const clsStatusBar&) = delete;
    clsStatusBar& operator=(const clsStatusBar&) = delete;

    // False for nullptr and for every call after the first, which creates nothing. Nothing in
    // Qt can fail here, so `showError` has nothing to report.
    bool F_CreateStatusBar(QWidget* window, bool sizeGrip, bool showError = true);
    // The text of the first (and only) part. It stays until replaced, unlike a status tip.
    void S_SetTextStatusBar(const QString& text);
    // Puts a bar that no layout manages at the bottom of `window`'s client area; a bar in a
    // main window or a layout is already kept there, so it is left alone.
    void S_ReSizeStatusBar(QWidget* window);

    QStatusBar* statusBar() const { return m_bar; }

private:
    bool m_created = false;
    bool m_placedByHand = false;
    QPointer<QStatusBar> m_bar;
    QPointer<QLabel> m_firstPart;
};
