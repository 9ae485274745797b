#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace Qt::StringLiterals;

QString AtomicFile::F_SystemError(int number)
{
    return QString::number(number) + u"\r\n"_s + F_SystemErrorText(number);
}

QString AtomicFile::F_SystemErrorText(int number)
{
    switch (number) {
    case ENOENT: return u"ファイルまたはフォルダが見つかりません"_s;
    case EACCES:
    case EPERM: return u"アクセスが拒否されました"_s;
    case EROFS: return u"読み取り専用のファイルシステムです"_s;
    case ENOSPC: return u"ディスクの空き領域が足りません"_s;
    case EDQUOT: return u"ディスクの使用量の制限を超えました"_s;
    case ENOTDIR: return u"パスの途中にフォルダでないものがあります"_s;
    case EISDIR: return u"フォルダです"_s;
    case EMLINK: return u"リンクが多すぎます"_s;
    case ELOOP: return u"シンボリックリンクが多すぎます"_s;
    case EFBIG: return u"ファイルが大きすぎます"_s;
    case ENAMETOOLONG: return u"名前が長すぎます"_s;
    case EBUSY: return u"使用中です"_s;
    case ETXTBSY: return u"実行中のプログラムのファイルです"_s;
    default: break;
    }
    // Rarer failures keep the system's own words, which name the cause exactly.
    return QString::fromLocal8Bit(std::generic_category().message(number));
}

namespace {
QString qtErrorText(const QFileDevice& file)
{
    switch (file.error()) {
    case QFileDevice::OpenError: return u"ファイルを開けません"_s;
    case QFileDevice::WriteError: return u"書き込みに失敗しました"_s;
    case QFileDevice::RenameError: return u"名前を変えられません"_s;
    case QFileDevice::PermissionsError: return u"アクセス権を設定できません"_s;
    default: break;
    }
    return file.errorString();
}

// Qt keeps the system's error number to itself and its description is not always set (a short
// write reads "Unknown error"), but errno still holds the number right after the failing call.
// Where Qt failed without a system call, its own code and text stand in.
QString ioError(const QFileDevice& file, int savedErrno)
{
    if (savedErrno != 0)
        return AtomicFile::F_SystemError(savedErrno);
    return QString::number(int(file.error())) + u"\r\n"_s + qtErrorText(file);
}
}  // namespace

namespace {
// The replacement is a new file, made by us: it would belong to us and lose the set-id bits,
// which the save file does not carry over. It is given the old file's owner and group before
// the rename, so it never shows under the old name with the wrong ones, and then the old mode,
// since a change of owner clears the set-id bits. Set-id bits are kept only together with the
// owner they were meant for.
QString keepOwner(int fd, const struct stat& old)
{
    const bool sameOwner = old.st_uid == ::geteuid() && old.st_gid == ::getegid();
    const bool ownerKept = sameOwner || ::fchown(fd, old.st_uid, old.st_gid) == 0;
    const mode_t setId = old.st_mode & (S_ISUID | S_ISGID);
    const bool modeKept = ::fchmod(fd, old.st_mode & (ownerKept ? 07777 : 01777)) == 0;
    QString notice;
    if (!ownerKept)
        notice = u"元の所有者 (uid %1, gid %2) に戻せなかったため、所有者が変わりました。"_s.arg(old.st_uid).arg(old.st_gid);
    if (setId != 0 && (!ownerKept || !modeKept))
        notice += (notice.isEmpty() ? u""_s : u"\r\n"_s) + u"set-uid / set-gid の設定は外れました。"_s;
    return notice;
}
}  // namespace

QString AtomicFile::F_Replace(const QString& path, QByteArrayView bytes, QString* ownerNotice)
{
    if (ownerNotice)
        ownerNotice->clear();
    // Unbuffered, and every write checked here: Qt 6.4 loses a short write in its own buffer, and
    // a buffered save file whose flush failed midway (a full disk) still commits the cut file over
    // the good one and reports success.
    if (QFileInfo(path).isDir())
        return F_SystemError(EISDIR);  // the save file would fail without a telling errno
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return ioError(file, errno);
    // Through a symbolic link the file replaced is the one it points at.
    struct stat old {};
    if (::stat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
        const QString notice = keepOwner(file.handle(), old);
        if (ownerNotice)
            *ownerNotice = notice;
    }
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

QString AtomicFile::F_CreatePrivate(const QString& path, bool* created)
{
    if (created)
        *created = false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? QString() : F_SystemError(errno);
    ::close(fd);
    if (created)
        *created = true;
    return {};
}
