/*
 * Decides from statfs whether a path lies on a local disk. The kernel's virtual file systems (as
 * WritableTree judges them) and the listed network and user-space file systems count as not local.
 */
#include "platform/VolumeKind.h"

#include "platform/WritableTree.h"

#include <QFile>

#include <linux/magic.h>
#include <sys/vfs.h>

namespace {
// Network file systems whose numbers <linux/magic.h> does not carry.
constexpr unsigned long kCifs = 0xFF534D42;
constexpr unsigned long kSmb2 = 0xFE534D42;
constexpr unsigned long kFuse = 0x65735546;  // sshfs and other user-space mounts
constexpr unsigned long kCeph = 0x00C36400;
constexpr unsigned long kAfs = 0x5346414F;
}  // namespace

bool VolumeKind::F_IsLocalDisk(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct statfs fs {};
    // A path statfs cannot read counts as not local, so no walk is started on it.
    if (::statfs(native.constData(), &fs) != 0)
        return false;
    if (WritableTree::F_IsVirtualFileSystem(native))
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case CODA_SUPER_MAGIC:
    case kCifs:
    case kSmb2:
    case kFuse:
    case kCeph:
    case kAfs:
        return false;
    default:
        return true;
    }
}
