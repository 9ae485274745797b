#pragma once

#include <QList>
#include <QRectF>
#include <QWidget>

class QFont;
class QPainter;

// The picture of the chosen shape with its measured lengths named where they are taken;
// -1 shows the default picture of all the shapes' families. Every picture is drawn on a canvas
// of Width x Height units, scaled to the widget.
class ShapePicture : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal Width = 220;
    static constexpr qreal Height = 180;

    explicit ShapePicture(QWidget* parent = nullptr);
    void setShape(int shape);
    int shape() const { return m_shape; }
    QSize sizeHint() const override { return {220, 180}; }

    // Draws a picture on the canvas with the painter's font; without the names when asked, so
    // that where the names land can be checked against the lines.
    static void S_Draw(QPainter& painter, int shape, bool withNames = true);
    // Where the glyphs of each name land on the canvas with this font.
    static QList<QRectF> F_NameBoxes(int shape, const QFont& font);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_shape = -1;
};
