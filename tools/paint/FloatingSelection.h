#pragma once

#include <QImage>
#include <QWidget>

class PaintCanvas;

// A lifted piece of the picture laid over the canvas at a place of its own, framed by a
// one-pixel outline that inverts the piece's edge pixels (the piece itself keeps them). The
// left button drags it: where the button comes up over the picture, the piece's top left
// corner goes to that point less the point it was taken by; released anywhere else it goes back
// to where the drag began. The right button asks for it to be put down.
class FloatingSelection final : public QWidget {
    Q_OBJECT
public:
    explicit FloatingSelection(PaintCanvas* canvas);

    void start(const QImage& image, QPoint topLeft);
    void end();
    bool isActive() const { return m_active; }
    const QImage& image() const { return m_image; }
    // Where the piece lies on the picture.
    QRect imageRect() const { return {pos(), m_image.size()}; }

Q_SIGNALS:
    void putDownRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint canvasPoint(const QMouseEvent* event) const;

    PaintCanvas* m_canvas;
    QImage m_image;
    QImage m_framed;  // the piece as shown, outline included
    bool m_active = false;
    bool m_dragging = false;
    QPoint m_grab;      // where inside the piece it was taken
    QPoint m_dragFrom;  // its top left corner when the drag began
};
