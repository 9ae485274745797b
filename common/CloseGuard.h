#pragma once

#include <QObject>

// Refuses close requests that come from the window system (the close box, Alt+F4, a pager's
// "close") while letting the program close the window itself. It lives as a child of the window
// it guards, so it goes away with it.
class CloseGuard final : public QObject {
    Q_OBJECT
public:
    // Guards `window` once; a second call finds the guard already there and returns it.
    static CloseGuard* install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CloseGuard(QWidget* window);
};
