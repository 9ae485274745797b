#pragma once

#include <QPointer>

class QColor;
class QProgressBar;
class QWidget;

// One progress bar on a window, owned by this instance (deleted by Destroy or with the
// instance). The range and value are kept here as well as in the bar, so they can be set before
// Create and read after Destroy. Every member ignores errors.
class clsPrgBar {
public:
    clsPrgBar() = default;
    ~clsPrgBar();
    clsPrgBar(const clsPrgBar&) = delete;
    clsPrgBar& operator=(const clsPrgBar&) = delete;

    // The window that will hold the bar.
    void SetParentObject(QWidget* parent);
    // Puts a bar at the given rectangle of the parent and shows it; nothing without a parent.
    // A bar made earlier by this instance is replaced. `smooth` is accepted for the callers: Qt
    // styles draw one continuous bar either way.
    void Create(int left, int top, int width, int height, bool smooth, bool vertical);
    // The maximum is taken only when above 0; then the minimum is taken only while the stored
    // minimum is below the stored maximum (the check looks at the range before this minimum).
    void SetRange(int maximum, int minimum);
    // Stores the value clamped to the range and moves the bar.
    void Value(int value);
    // The stored value as a percentage of the absolute maximum, truncated to a whole number.
    int Value() const;
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    void SetBarColor(const QColor& color);
    void SetBackColor(const QColor& color);
    // Deletes the bar if it still exists.
    void Destroy();

    QProgressBar* progressBar() const { return m_bar; }

private:
    void showInBar();

    QPointer<QWidget> m_parent;
    QPointer<QProgressBar> m_bar;
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
};
