#include "common/clsText.h"

#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// Qt keeps the system's error number to itself and its description is not always set (a short
// write reads "Unknown error"), but errno still holds the number right after the failing call.
// Where Qt failed without a system call, its own code and text stand in.
QString ioError(const QFileDevice& file, int savedErrno)
{
    if (savedErrno != 0)
        return AtomicFile::F_SystemError(savedErrno);
    return QString::number(int(file.error())) + u"\r\n"_s + file.errorString();
}

// Read-only is the mode bits, not access(): root may write anything, yet a file nobody may write
// is still meant to stay as it is.
bool isReadOnly(const QFileInfo& info)
{
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup
                              | QFileDevice::WriteOther;
    return (info.permissions() & anyWrite) == 0;
}

QString readBytes(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return ioError(file, errno);
    errno = 0;
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ioError(file, errno);
    return {};
}

// Device files and pipes cannot be renamed over (that would replace the device node itself), so
// they are written in place. Appending means nothing to them: there is no end to seek to.
QString writeInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return ioError(file, errno);
    errno = 0;
    if (file.write(bytes) != bytes.size())
        return ioError(file, errno);
    return {};
}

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
    // Only regular files: a folder is not a text, and a device or pipe could feed us forever.
    const QFileInfo file(path);
    if (!file.isFile()) {
        error = path + u"が見つかりません"_s;
        return {};
    }
    if (!allowLarge && file.size() > kSizeLimit) {
        error = u"ファイルサイズが大きすぎます\r\n"_s;
        return {};
    }
    QByteArray bytes;
    error = readBytes(path, bytes);
    if (!error.isEmpty())
        return {};
    const TextCodec::Decoded decoded = TextCodec::decode(bytes);
    if (info)
        *info = {decoded.encoding, !decoded.ok, bytes};
    return decoded.text;
}

QString clsText::F_WriteText(const QString& path, const QString& text, bool append, bool lineEnd,
                             TextEncoding encoding) const
{
    const QFileInfo target(path);
    // Checked here because the save file reports a folder without any error number.
    if (target.isDir())
        return AtomicFile::F_SystemError(EISDIR);
    if (target.exists() && isReadOnly(target))
        return u"読取専用ファイルです。"_s;

    const bool addingToText = append && target.isFile() && target.size() > 0;
    // A byte-order mark belongs at the start of the file only.
    const TextEncoding used =
        (addingToText && encoding == TextEncoding::Utf8Bom) ? TextEncoding::Utf8 : encoding;
    const TextCodec::Encoded encoded =
        TextCodec::encode(lineEnd ? text + u"\r\n"_s : text, used);
    if (!encoded.ok) {
        return u"「%1」は%2で保存できません。"_s.arg(encoded.badCharacter,
                                                       TextCodec::name(encoding));
    }

    if (target.exists() && !target.isFile())
        return writeInPlace(path, encoded.bytes);
    if (!addingToText)
        return AtomicFile::F_Replace(path, encoded.bytes);
    QByteArray bytes;
    if (const QString error = readBytes(path, bytes); !error.isEmpty())
        return error;
    return AtomicFile::F_Replace(path, bytes + encoded.bytes);
}
