#pragma once

#include <QColor>
#include <QFrame>

// A sunken box showing one colour (nothing but the window behind it while it has none); a click
// on it is reported.
class ColorBox final : public QFrame {
    Q_OBJECT
public:
    explicit ColorBox(const QString& name, QSize size, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    // An invalid colour shows an empty box.
    void setColor(const QColor& color);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_color;
};
