/*
 * Turns bitmaps rendered at build time and stored as resources into pixmaps and icons. F_Icon asks
 * F_Pixmap for each size, and F_Pixmap loads the resource named by picture and size and hands its
 * bytes to F_Decode.
 */
#include "common/RenderedIcon.h"

#include <QResource>
#include <QtEndian>

#include <cstring>

using namespace Qt::StringLiterals;

QImage RenderedIcon::F_Decode(const QByteArray& bytes)
{
    // The header is a four-byte tag and two little-endian 32-bit sizes (width, then height); the
    // pixels follow at four bytes each.
    constexpr qsizetype kHeader = 12;
    if (bytes.size() < kHeader || !bytes.startsWith("HKI1"))
        return {};
    quint32 size[2];
    std::memcpy(size, bytes.constData() + 4, sizeof size);
    const quint32 width = qFromLittleEndian(size[0]);
    const quint32 height = qFromLittleEndian(size[1]);
    // The size must match exactly: a 16 by 16 picture needs 12 + 16*16*4 = 1036 bytes.
    if (width == 0 || height == 0 || width > 4096 || height > 4096
        || bytes.size() != kHeader + qsizetype(width) * height * 4)
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < int(height); ++y)
        std::memcpy(image.scanLine(y), bytes.constData() + kHeader + qsizetype(y) * width * 4, width * 4);
    return image;
}

QPixmap RenderedIcon::F_Pixmap(const QString& name, int size)
{
    const QResource resource(u":/icons/%1-%2.argb32"_s.arg(name).arg(size));
    if (!resource.isValid())
        return {};
    return QPixmap::fromImage(F_Decode(resource.uncompressedData()));
}

QIcon RenderedIcon::F_Icon(const QString& name, const QList<int>& sizes)
{
    QIcon icon;
    for (int size : sizes) {
        const QPixmap pixmap = F_Pixmap(name, size);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}
