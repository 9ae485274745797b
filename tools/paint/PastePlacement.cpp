/*
 * Centres a pasted picture in the visible view, then shifts it from view to canvas coordinates.
 */
#include "tools/paint/PastePlacement.h"

QPoint PastePlacement::F_TopLeft(QSize view, QSize picture, QPoint canvasInView)
{
    const QPoint inView((view.width() - picture.width()) / 2, (view.height() - picture.height()) / 2);
    return inView - canvasInView;
}
