#pragma once

#include <QWidget>

class BrickGame;

// Draws the play field of a game at one pixel for every 15 twips: blocks, slot reels, falling
// items, balls and the racket on the light cyan ground.
class PlayField : public QWidget {
    Q_OBJECT
public:
    explicit PlayField(const BrickGame& game, QWidget* parent = nullptr);
    QSize sizeHint() const override;

Q_SIGNALS:
    // Mouse x over the field, in twips.
    void mouseMovedTo(double xTwips);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const BrickGame& m_game;
};
