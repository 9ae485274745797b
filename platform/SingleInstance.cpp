#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString runtimeFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

// One folder, one key, however the path to it was spelt.
QString folderKey(const QString& dataFolder)
{
    const QString canonical = QFileInfo(dataFolder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(dataFolder).absolutePath()) : canonical;
}

} // namespace

SingleInstance::SingleInstance(const QString& program, const QString& dataFolder) : m_program(program)
{
    const QByteArray key = QCryptographicHash::hash(folderKey(dataFolder).toUtf8(), QCryptographicHash::Sha1)
                               .toHex()
                               .left(16);
    const QString stem = runtimeFolder() + u"/hakoniwa-"_s + program + u'-' + QString::fromLatin1(key);
    m_path = stem + u".lock"_s;
    m_channelPath = stem + u".sock"_s;
}

SingleInstance::~SingleInstance()
{
    // Closing drops the lock. The file stays: removing it could let a starting copy lock a file
    // that a third copy is about to replace with a new one.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SingleInstance::tryLock()
{
    if (m_fd >= 0)
        return true;
    const QByteArray native = QFile::encodeName(m_path);
    int fd;
    do {
        // Not through a link: the fallback folder is shared, and a planted link must not make
        // us truncate someone's file.
        fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat st {};
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // Ours now, whatever the file said before. What it says next is for a person to read; the
    // lock holds whether or not it could be written.
    const QByteArray owner = QByteArray::number(qint64(::getpid())) + '\n' + m_program.toUtf8() + '\n';
    const bool noted = ::ftruncate(fd, 0) == 0
                       && ::pwrite(fd, owner.constData(), size_t(owner.size()), 0) == ssize_t(owner.size());
    Q_UNUSED(noted)
    m_fd = fd;
    return true;
}
