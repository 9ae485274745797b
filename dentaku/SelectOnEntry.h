#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;

// Entering a text box that holds a value selects its whole text, so what is typed next replaces
// the value instead of being added to it: by mouse, by Tab and when the program moves the focus.
// A box entered that way stays untouched until a key or a click: that first click is still part
// of entering it and keeps the whole text selected.
class SelectOnEntry : public QObject {
    Q_OBJECT
public:
    explicit SelectOnEntry(QObject* parent);

    void watch(QLineEdit* box);
    // Also selects when the box has the focus already, or when the window is not active yet
    // (after a message box) and the box only gets its focus event once the window is back.
    void enter(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void entered(QLineEdit* box);

    QPointer<QLineEdit> m_untouched;
    QPointer<QLineEdit> m_clicked;
};
