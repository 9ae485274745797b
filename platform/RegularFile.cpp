#include "platform/RegularFile.h"

#include "platform/AtomicFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

RegularFile::Result failed(int number)
{
    RegularFile::Result result;
    result.status = number == ENOENT ? RegularFile::Status::Missing : RegularFile::Status::Failed;
    result.error = number;
    return result;
}

RegularFile::Result kindOf(const struct stat& st)
{
    RegularFile::Result result;
    result.status = S_ISREG(st.st_mode) ? RegularFile::Status::Ok
                    : S_ISDIR(st.st_mode) ? RegularFile::Status::Folder
                                          : RegularFile::Status::NotRegular;
    result.mode = st.st_mode;
    result.size = qint64(st.st_size);
    return result;
}

// Looks before it opens, because opening some devices already does something (a watchdog
// starts counting, a tape rewinds); fstat after the open settles what was really opened.
int openRegular(const QString& path, RegularFile::Result& result)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) {
        result = failed(errno);
        return -1;
    }
    result = kindOf(st);
    if (!result.ok())
        return -1;
    int fd;
    do {
        // O_NONBLOCK: a pipe put in the file's place since the look would wait for a writer.
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        result = failed(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        result = failed(errno);
        ::close(fd);
        return -1;
    }
    result = kindOf(st);
    if (!result.ok()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

RegularFile::Result RegularFile::read(const QString& path, qint64 maxBytes)
{
    Result result;
    const int fd = openRegular(path, result);
    if (fd < 0)
        return result;
    if (result.size > maxBytes) {
        ::close(fd);
        result.status = Status::TooLarge;
        return result;
    }
    // One byte more than the file holds, so that a file grown since fstat shows as a full
    // buffer; a short read of a regular file is its end. Files of the proc kind tell no size.
    QByteArray& bytes = result.bytes;
    bytes.resize(qsizetype(qMin<qint64>(result.size > 0 ? result.size + 1 : 4096, maxBytes + 1)));
    qsizetype total = 0;
    for (;;) {
        const ssize_t got = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result = failed(errno);
            break;
        }
        total += qsizetype(got);
        if (total < bytes.size()) {
            bytes.truncate(total);
            break;
        }
        if (total > maxBytes) {
            result.status = Status::TooLarge;
            break;
        }
        bytes.resize(qsizetype(qMin<qint64>(qint64(total) * 2, maxBytes + 1)));
    }
    ::close(fd);
    if (!result.ok())
        result.bytes.clear();
    return result;
}

RegularFile::Result RegularFile::open(const QString& path, int* fd)
{
    Result result;
    *fd = openRegular(path, result);
    if (*fd >= 0) {
        // Callers read with plain blocking calls; for a regular file the flag changes nothing,
        // but a descriptor handed on should look like any other.
        const int flags = ::fcntl(*fd, F_GETFL);
        if (flags >= 0)
            ::fcntl(*fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return result;
}

RegularFile::Result RegularFile::inspect(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return failed(errno);
    return kindOf(st);
}

QString RegularFile::reason(const Result& result, qint64 maxBytes)
{
    switch (result.status) {
    case Status::Ok:
        return {};
    case Status::Missing:
        return u"ファイルが見つかりません。"_s;
    case Status::Folder:
        return u"フォルダです。"_s;
    case Status::NotRegular:
        return u"通常のファイルではありません。"_s;
    case Status::TooLarge:
        return maxBytes > 0 ? u"ファイルが大きすぎます（最大 %1 バイト）。"_s.arg(maxBytes)
                            : u"ファイルが大きすぎます。"_s;
    case Status::Failed:
        break;
    }
    return AtomicFile::F_SystemError(result.error);
}

QString RegularFile::message(const QString& path, const Result& result, qint64 maxBytes)
{
    switch (result.status) {
    case Status::Ok:
        return {};
    case Status::Missing:
        return u"「%1」が見つかりません。"_s.arg(path);
    case Status::Folder:
        return u"「%1」はフォルダです。"_s.arg(path);
    case Status::NotRegular:
        return u"「%1」は通常のファイルではありません。"_s.arg(path);
    case Status::TooLarge:
        return maxBytes > 0 ? u"「%1」は大きすぎます（最大 %2 バイト）。"_s.arg(path, QString::number(maxBytes))
                            : u"「%1」は大きすぎます。"_s.arg(path);
    case Status::Failed:
        break;
    }
    return u"「%1」を開けません。\r\n"_s.arg(path) + AtomicFile::F_SystemError(result.error);
}
