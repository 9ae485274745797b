/*
 * Clears read-only below a folder through WritableTree and refuses folders on the kernel's own
 * file systems. Each failure becomes one text block, and the blocks are appended into a single
 * string.
 */
#include "tools/care/UnlockTree.h"

#include "platform/AtomicFile.h"
#include "platform/WritableTree.h"

#include <QFile>

using namespace Qt::StringLiterals;

QString UnlockTree::F_FailureText(const QString& path, int error)
{
    return AtomicFile::F_SystemError(error) + u"\r\n"_s + path + u"の読取解除に失敗\r\n\r\n"_s;
}

UnlockTree::Outcome UnlockTree::F_Run(const QString& folder, const std::function<bool()>& keepGoing)
{
    Outcome outcome;
    const QByteArray root = QFile::encodeName(folder);
    // The check runs before WritableTree::S_Unlock is called, so a refused folder is left
    // unchanged.
    if (WritableTree::F_IsVirtualFileSystem(root)) {
        outcome.refused = true;
        return outcome;
    }
    const WritableTree::Result result = WritableTree::S_Unlock(root, keepGoing);
    for (const WritableTree::Failure& failure : result.failures)
        outcome.failures += F_FailureText(QFile::decodeName(failure.path), failure.error);
    outcome.changed = result.changed;
    return outcome;
}
