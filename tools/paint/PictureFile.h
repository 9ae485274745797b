#pragma once

#include <QImage>
#include <QString>

// Reading pictures into the painter and writing its picture out. Whatever the reader takes
// (bitmaps, JPEG, GIF, PNG, icons), what is written is always a Windows bitmap, whatever the
// file is called.
class PictureFile {
public:
    // A picture file larger than this is refused before it is decoded.
    static constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;
    // So is a picture of more pixels than this, whatever its file's size (4096 x 4096).
    static constexpr qint64 kMaxPixels = 4096LL * 4096;

    // The picture, opaque: transparent parts lie on `background`. A null picture on failure,
    // with `error` saying why in the painter's form (number CR LF description where the system
    // gave a number, else a sentence naming the file).
    static QImage F_Read(const QString& path, const QColor& background, QString* error);
    // Empty on success, else the failure in the same form. A read-only file is not replaced.
    static QString F_Write(const QString& path, const QImage& picture);
    // True when nobody may write the file by its mode, or when its mode cannot be read.
    static bool F_IsReadOnly(const QString& path);
    static QString F_ReadOnlyMessage(const QString& path);
};
