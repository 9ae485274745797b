#pragma once

#include <QPoint>
#include <QSize>

// Where a pasted picture lands when no selection was floating: in the middle of what the view
// shows, (view - picture) / 2 in whole pixels, wherever the canvas lies in the view.
namespace PastePlacement {

// The pasted picture's top left corner on the canvas; `canvasInView` is where the canvas's own
// top left corner lies in the view (negative once it is scrolled, positive when it is centred).
QPoint F_TopLeft(QSize view, QSize picture, QPoint canvasInView);

}  // namespace PastePlacement
