#include "common/clsText.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <cerrno>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Read-only is the mode bits, not access(): root may write anything, yet a file nobody may write
// is still meant to stay as it is.
bool isReadOnly(mode_t mode)
{
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Beyond this even an allowed large file is no text to edit: it could hold the whole disk.
constexpr qint64 kHardLimit = 64 * 1024 * 1024;

}  // namespace

QString clsText::F_GetTextB(const QString& path, bool allowLarge, QString& error,
                            ReadInfo* info) const
{
    return readWhole(path, allowLarge, error, info);
}

QString clsText::F_GetTextA(const QString& path, bool allowLarge, QString& error,
                            ReadInfo* info) const
{
    return readWhole(path, allowLarge, error, info);
}

QString clsText::readWhole(const QString& path, bool allowLarge, QString& error,
                           ReadInfo* info) const
{
    error.clear();
    if (info)
        *info = {};
    // Only regular files: a folder is not a text, and a device or pipe could feed us forever
    // or never answer at all.
    const qint64 cap = allowLarge ? kHardLimit : kSizeLimit;
    RegularFile::Result file = RegularFile::read(path, cap);
    switch (file.status) {
    case RegularFile::Status::Ok:
        break;
    case RegularFile::Status::TooLarge:
        error = allowLarge ? RegularFile::message(path, file, cap) : u"ファイルサイズが大きすぎます\r\n"_s;
        return {};
    case RegularFile::Status::NotRegular:
        error = RegularFile::message(path, file);
        return {};
    case RegularFile::Status::Failed:
        if (file.error != ENOTDIR) {
            error = AtomicFile::F_SystemError(file.error);
            return {};
        }
        [[fallthrough]];  // a path through a file: nothing there, as for a missing file
    case RegularFile::Status::Missing:
    case RegularFile::Status::Folder:
        error = path + u"が見つかりません"_s;
        return {};
    }
    const QByteArray bytes = std::move(file.bytes);
    const TextCodec::Decoded decoded = TextCodec::decode(bytes);
    if (info)
        *info = {decoded.encoding, !decoded.ok, bytes};
    return decoded.text;
}

QString clsText::F_WriteText(const QString& path, const QString& text, bool append, bool lineEnd,
                             TextEncoding encoding) const
{
    // Only a regular file or a free name: a pipe would block the write until a reader came, and
    // a rename would put a regular file in a device's place.
    const RegularFile::Result target = RegularFile::inspect(path);
    switch (target.status) {
    case RegularFile::Status::Ok:
    case RegularFile::Status::Missing:
        break;
    case RegularFile::Status::Folder:
        return AtomicFile::F_SystemError(EISDIR);
    case RegularFile::Status::Failed:
        return AtomicFile::F_SystemError(target.error);
    default:
        return RegularFile::message(path, target);
    }
    if (target.ok() && isReadOnly(target.mode))
        return u"読取専用ファイルです。"_s;

    const bool addingToText = append && target.ok() && target.size > 0;
    // A byte-order mark belongs at the start of the file only.
    const TextEncoding used =
        (addingToText && encoding == TextEncoding::Utf8Bom) ? TextEncoding::Utf8 : encoding;
    const TextCodec::Encoded encoded =
        TextCodec::encode(lineEnd ? text + u"\r\n"_s : text, used);
    if (!encoded.ok) {
        return u"「%1」は%2で保存できません。"_s.arg(encoded.badCharacter,
                                                       TextCodec::name(encoding));
    }
    if (!addingToText)
        return AtomicFile::F_Replace(path, encoded.bytes);
    // The old text is read whole to be written back, so it is capped like any read.
    RegularFile::Result old = RegularFile::read(path, kHardLimit);
    if (old.status == RegularFile::Status::Failed)
        return AtomicFile::F_SystemError(old.error);
    if (!old.ok())
        return RegularFile::message(path, old, kHardLimit);
    return AtomicFile::F_Replace(path, old.bytes + encoded.bytes);
}
