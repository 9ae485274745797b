/*
 * Reads a picture through RegularFile's size-limited read, checks its pixel count before decoding,
 * and flattens it onto an opaque background. Writing checks what lies at the path, encodes the
 * pixels as a bitmap and hands the bytes to AtomicFile::F_Replace. Read-only checks look at the
 * file's mode bits.
 */
#include "tools/paint/PictureFile.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "tools/paint/BmpFile.h"
#include "tools/paint/PixelView.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <cerrno>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The owner, group and other write bits; a mode with none of them set counts as read-only.
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// Ok gives an empty message, system failures the system-error form, a folder EISDIR, and other
// refusals RegularFile's own sentence.
QString readFailure(const QString& path, const RegularFile::Result& file)
{
    switch (file.status) {
    case RegularFile::Status::Ok:
        return {};
    case RegularFile::Status::Missing:
    case RegularFile::Status::Failed:
        return AtomicFile::F_SystemError(file.error);
    case RegularFile::Status::Folder:
        return AtomicFile::F_SystemError(EISDIR);
    case RegularFile::Status::NotRegular:
    case RegularFile::Status::TooLarge:
        break;
    }
    return RegularFile::message(path, file, PictureFile::kMaxFileBytes);
}

}  // namespace

QImage PictureFile::F_Read(const QString& path, const QColor& background, QString* error)
{
    RegularFile::Result file = RegularFile::read(path, kMaxFileBytes);
    if (!file.ok()) {
        *error = readFailure(path, file);
        return {};
    }
    QBuffer buffer(&file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The bytes say what the picture is; a bitmap named .jpg (as the painter writes) still reads.
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // The size comes from the header, so a huge picture in a small file is refused before it is
    // allocated; an invalid size falls through to read(), which reports the failure.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels) {
        *error = u"「%1」は大きすぎる画像です（%2×%3 画素まで）。"_s.arg(path).arg(4096).arg(4096);
        return {};
    }
    // Qt takes this limit in megabytes: 4096 × 4096 × 4 / 1048576 = 64, plus 1, so a picture at
    // exactly the pixel limit still decodes.
    reader.setAllocationLimit(int(kMaxPixels * 4 / (1024 * 1024)) + 1);
    const QImage read = reader.read();
    if (read.isNull()) {
        *error = u"「%1」は読み込める画像ではありません。"_s.arg(path);
        return {};
    }
    // Painting onto a background-filled RGB32 image blends any transparency over `background`,
    // leaving every pixel opaque.
    QImage picture(read.size(), QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    painter.drawImage(0, 0, read);
    painter.end();
    return picture;
}

QString PictureFile::F_Write(const QString& path, const QImage& picture)
{
    // Only a regular file or a free name: a rename would put a file in a device's place.
    const RegularFile::Result target = RegularFile::inspect(path);
    // Only an existing writable regular file or a missing name goes on to be written; every other
    // status returns its message.
    switch (target.status) {
    case RegularFile::Status::Ok:
        if ((target.mode & kAnyWrite) == 0)
            return F_ReadOnlyMessage(path);
        break;
    case RegularFile::Status::Missing:
        break;
    case RegularFile::Status::Folder:
        return AtomicFile::F_SystemError(EISDIR);
    case RegularFile::Status::NotRegular:
        return RegularFile::message(path, target);
    case RegularFile::Status::TooLarge:
    case RegularFile::Status::Failed:
        return AtomicFile::F_SystemError(target.error);
    }
    // Both formats already hold one 32-bit word per pixel, as PixelView reads them; any other
    // format is converted first.
    const QImage pixels = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                              ? picture
                              : picture.convertToFormat(QImage::Format_RGB32);
    // The view only reads: the encoder never writes through it.
    const PixelView view{const_cast<quint32*>(reinterpret_cast<const quint32*>(pixels.constBits())), pixels.width(),
                         pixels.height(), pixels.bytesPerLine() / qsizetype(sizeof(quint32))};
    const QByteArray bytes = BmpFile::F_Encode(view);
    // Nothing from the encoder is reported as an empty picture rather than written.
    if (bytes.isEmpty())
        return u"空の画像は保存できません。"_s;
    return AtomicFile::F_Replace(path, bytes);
}

bool PictureFile::F_IsReadOnly(const QString& path)
{
    struct stat status {};
    // A path that cannot be stat'ed, a missing one included, counts as read-only.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return true;
    return (status.st_mode & kAnyWrite) == 0;
}

QString PictureFile::F_ReadOnlyMessage(const QString& path)
{
    return path + u" は読み取り専用ファイルなので上書きできません。"_s;
}
