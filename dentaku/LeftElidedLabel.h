#pragma once

#include <QLabel>

// A read-only field for a number that keeps the number's end in view: when the field is too
// narrow, the start gives way to "…" (an exponent matters more than the leading digits), and the
// tool tip holds the whole text.
class LeftElidedLabel : public QLabel {
    Q_OBJECT
public:
    // `widest` is the longest text the field must show whole at its preferred width.
    LeftElidedLabel(const QString& widest, QWidget* parent = nullptr);

    void setValue(const QString& text);
    // The text as it fits the field's current width.
    QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea() const;
    int widthFor(const QString& text) const;

    QString m_widest;
};
