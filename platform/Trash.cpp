#include "platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

bool Trash::moveToTrash(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (path.isEmpty() || (!info.exists() && !info.isSymLink())) {
        if (error)
            *error = u"ごみ箱に移動できません（見つかりません）: "_s + path;
        return false;
    }
    // Without this folder Qt 6.4 makes files/ and info/ in the current folder and "trashes"
    // there, where no desktop would ever find the file again.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data)) {
        if (error)
            *error = u"ごみ箱のフォルダを用意できません: "_s + data;
        return false;
    }
    QFile file(path);
    if (!file.moveToTrash()) {
        if (error)
            *error = u"ごみ箱に移動できません: "_s + path + u" ("_s + file.errorString() + u')';
        return false;
    }
    return true;
}
