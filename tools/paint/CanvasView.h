#pragma once

#include <QWidget>

class PaintCanvas;
class QPushButton;
class QScrollBar;

// The fixed window onto the canvas, with a horizontal and a vertical scroll bar and the clear
// button in the corner between them. A canvas narrower (lower) than the view is centred and
// that bar hidden; a wider one is shifted by the bar, which scrolls 1 pixel a step and 32 a page.
class CanvasView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kViewWidth = 512;
    static constexpr int kViewHeight = 400;
    static constexpr int kPageStep = 32;

    explicit CanvasView(QWidget* parent = nullptr);

    PaintCanvas* canvas() const { return m_canvas; }
    QWidget* viewport() const { return m_viewport; }
    QScrollBar* horizontalBar() const { return m_hsb; }
    QScrollBar* verticalBar() const { return m_vsb; }
    QPushButton* clearButton() const { return m_cmdClear; }

    // Places the canvas and sets the bars up for its size; called whenever the size changes.
    void layOut();

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    // The canvas's offset along one axis; shows or hides the bar.
    static int layOutAxis(QScrollBar* bar, int canvasLength, int viewLength);
    void placeCanvas();

    QWidget* m_viewport;
    PaintCanvas* m_canvas;
    QScrollBar* m_hsb;
    QScrollBar* m_vsb;
    QPushButton* m_cmdClear;
    QPoint m_centring;  // the offset of a canvas smaller than the view
};
