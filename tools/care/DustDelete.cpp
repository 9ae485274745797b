/*
 * Deletes one found file by its raw byte path. Hidden or read-only files are skipped unless
 * included; when included, write permission is granted first. The file is then removed outright or
 * moved to the Trash. Most error texts begin with the file's shown text.
 */
#include "tools/care/DustDelete.h"

#include "platform/AtomicFile.h"
#include "platform/NativeFile.h"
#include "platform/Trash.h"

#include <QFile>

using namespace Qt::StringLiterals;

DustDelete::Outcome DustDelete::F_Delete(const QString& text, const QByteArray& path, bool withReadOnly,
                                         bool permanent)
{
    Outcome outcome;
    // With no slash, lastIndexOf gives -1 and mid(0) takes the whole path as the name.
    const qsizetype slash = path.lastIndexOf('/');
    const bool hidden = path.mid(slash + 1).startsWith('.');
    if (!withReadOnly && (hidden || NativeFile::F_IsReadOnly(path))) {
        outcome.skipped = true;
        return outcome;
    }
    if (withReadOnly) {
        // Making the file writable happens before either way of removing it, so a failure here
        // leaves the file in place.
        if (const int error = NativeFile::F_MakeWritable(path); error != 0) {
            outcome.error = text + u"\r\n"_s + AtomicFile::F_SystemError(error);
            return outcome;
        }
    }
    if (permanent) {
        if (const int error = NativeFile::F_Remove(path); error != 0) {
            outcome.error = text + u"\r\n"_s + AtomicFile::F_SystemError(error);
            return outcome;
        }
        outcome.removed = true;
        return outcome;
    }
    // The Trash is reached through a decoded QString name, so a name that is not valid UTF-8 can
    // only be removed permanently.
    if (!NativeFile::F_IsValidName(path)) {
        outcome.error = text
                        + u"\r\n名前が UTF-8 として正しくないため、ごみ箱へは移せません。"
                          u"「完全に削除する」を付けると削除できます。"_s;
        return outcome;
    }
    QString error;
    // The Trash's own error text is returned as given, without the shown text in front.
    if (!Trash::moveToTrash(QFile::decodeName(path), &error)) {
        outcome.error = error;
        return outcome;
    }
    outcome.removed = true;
    return outcome;
}
