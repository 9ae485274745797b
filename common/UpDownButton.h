#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of small arrow buttons inside the right edge of a line edit (its buddy) that step a
// whole number, wrapping from one end of the range to the other, and write it into the buddy
// with thousands separators. A number typed into the buddy is taken up at the next step.
//
// The buttons live inside the buddy, so layouts move and size them with it.
class UpDownButton final : public QWidget {
    Q_OBJECT
public:
    // `maximum` may lie below `minimum`; the up arrow then counts down. The start value is
    // clamped to the range and written into the buddy at once.
    UpDownButton(QLineEdit* buddy, int maximum, int minimum, int start);

    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    QLineEdit* buddy() const;

    // Gives the buddy its text margin back; called before the buttons go while the buddy lives.
    void detachFromBuddy();

public Q_SLOTS:
    void stepUp();
    void stepDown();

Q_SIGNALS:
    void valueChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void stepToward(bool towardMaximum);
    void takeBuddyNumber();
    void setValueAndBuddy(int value);
    void placeInBuddy();
    int clamped(int value) const;

    QPointer<QLineEdit> m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_minimum;
    int m_maximum;
    int m_value;
    int m_addedMargin = 0;
};
