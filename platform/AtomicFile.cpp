#include "platform/AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <system_error>

using namespace Qt::StringLiterals;

QString AtomicFile::F_SystemError(int number)
{
    return QString::number(number) + u"\r\n"_s + QString::fromLocal8Bit(std::generic_category().message(number));
}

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
}  // namespace

QString AtomicFile::F_Replace(const QString& path, QByteArrayView bytes)
{
    // Unbuffered, and every write checked here: Qt 6.4 loses a short write in its own buffer, and
    // a buffered save file whose flush failed midway (a full disk) still commits the cut file over
    // the good one and reports success.
    if (QFileInfo(path).isDir())
        return F_SystemError(EISDIR);  // the save file would fail without a telling errno
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return ioError(file, errno);
    for (qsizetype done = 0; done < bytes.size();) {
        errno = 0;
        const qint64 n = file.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            const QString error = ioError(file, errno == 0 ? ENOSPC : errno);
            file.cancelWriting();
            return error;
        }
        done += qsizetype(n);
    }
    errno = 0;
    if (!file.commit())
        return ioError(file, errno);
    return {};
}
