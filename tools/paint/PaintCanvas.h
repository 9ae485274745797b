#pragma once

#include "tools/paint/PixelView.h"

#include <QImage>
#include <QWidget>
#include <functional>

class FloatingSelection;
class QLineEdit;
class SpanSet;

// The picture box the painter draws on, one screen pixel per picture pixel. It holds two
// pictures: the committed one and the visible one, which is the committed picture with all
// drawing since the last commit. Over them it carries the floating selection and the text
// tool's box as child widgets of their own, so presses on those never reach the canvas.
class PaintCanvas final : public QWidget {
    Q_OBJECT
public:
    explicit PaintCanvas(QWidget* parent = nullptr);

    // The colour of a blank picture: the desktop's window colour.
    static QColor backgroundColor();

    // A blank picture of `size`, committed and visible alike; any selection ends.
    void reset(QSize size);
    // `picture` becomes the committed and the visible picture; any selection ends.
    void setImage(const QImage& picture);
    // The visible picture becomes blank at its size; the committed one stays for undo.
    void clearImage();
    // Mirrors the visible picture, rows reversed (`vertical`) or columns.
    void flip(bool vertical);
    // The mosaic effect on the visible picture; `afterBlock` runs after every block.
    void mosaic(int size, const std::function<void()>& afterBlock);
    // Fills `rect` of the visible picture with the background colour.
    void erase(const QRect& rect);
    // `picture` floats as the selection with its top left corner at `topLeft`.
    void floatPicture(const QImage& picture, QPoint topLeft);
    QSize imageSize() const { return m_visible.size(); }
    const QImage& visibleImage() const { return m_visible; }
    const QImage& committedImage() const { return m_committed; }

    void commit();
    // The visible picture becomes the committed one again.
    void undo();

    // Drawing on the visible picture; all of it is clipped to the picture.
    void fill(const SpanSet& spans, const QColor& color);
    // Exclusive-or with white; the same set inverted again restores the pixels.
    void invert(const SpanSet& spans);
    // The number of pixels painted.
    qsizetype floodFill(QPoint seed, const QColor& color);
    // Invalid for a point outside the picture.
    QColor pixelColor(QPoint point) const;
    void drawText(QPoint topLeft, const QString& text, const QFont& font, const QColor& color);

    // The floating selection: a copy of the visible pixels in `rect`, laid over the same place.
    void startSelection(const QRect& rect);
    bool hasSelection() const;
    // Where the selection lies on the picture and what it carries; empty without one.
    QRect selectionRect() const;
    QImage selectionImage() const;
    FloatingSelection* selection() const { return m_selection; }
    // Ends the selection without painting it; what lies under it stays as it was.
    void endSelection();
    // Paints the selection onto the visible picture where it lies and ends it.
    void putDownSelection();

    // The text tool's box: top left corner at `topLeft`, 25 twips (5/3 pixel) high per point.
    QLineEdit* textBox() const { return m_textBox; }
    void showTextBox(QPoint topLeft, const QFont& font, int points, const QColor& color);
    // With `empty` the box's text goes too.
    void hideTextBox(bool empty);

Q_SIGNALS:
    // Mouse events on the picture itself, in picture pixels (outside it while dragging).
    void pressed(QPoint point, Qt::MouseButton button, QPoint globalPos);
    void moved(QPoint point);
    void released(QPoint point, Qt::MouseButton button);
    // Enter in the text box.
    void textEntered();
    // The user put the floating selection down onto the picture.
    void selectionPutDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PixelView pixels();

    QImage m_committed;
    QImage m_visible;
    FloatingSelection* m_selection;
    QLineEdit* m_textBox;
};
