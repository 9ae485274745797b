#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

// Pictures drawn as SVG and rendered into raw bitmaps at build time (":/icons/<name>-<size>.argb32").
// Showing them costs no SVG parsing and no image decoder, which keeps start-up quick.
class RenderedIcon {
public:
    // The picture at one size; null when it was not rendered at that size.
    static QPixmap F_Pixmap(const QString& name, int size);
    // An icon holding the picture at each of the sizes that were rendered.
    static QIcon F_Icon(const QString& name, const QList<int>& sizes);
    // The bitmap in a rendered file's bytes; null when they are not one.
    static QImage F_Decode(const QByteArray& bytes);
};
