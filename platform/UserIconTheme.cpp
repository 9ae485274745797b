/*
 * Installs a named icon into the user's hicolor theme as one PNG per size, each written through
 * AtomicFile. F_Install goes through F_Sizes() in order and stops at the first size that fails, so
 * the sizes before it stay written.
 */
#include "platform/UserIconTheme.h"

#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

const QList<int>& UserIconTheme::F_Sizes()
{
    // Ascending order, so a failure part way leaves only the smaller sizes installed.
    static const QList<int> sizes{16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QString UserIconTheme::F_AppsFolder(int size)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + u"/icons/hicolor/%1x%1/apps"_s.arg(size);
}

QString UserIconTheme::F_Install(const QString& name, const QIcon& icon)
{
    for (const int size : F_Sizes()) {
        const QString folder = F_AppsFolder(size);
        const QString path = folder + u'/' + name + u".png"_s;
        if (!QDir().mkpath(folder))
            return path + u"\r\nフォルダを作成できません。"_s;
        // Scaled from the nearest size drawn when this one was not, so every size is present.
        QImage image = icon.pixmap(QSize(size, size)).toImage();
        // KeepAspectRatio keeps a non-square source non-square: a 32x16 pixmap asked for at 48
        // becomes 48x24.
        if (image.size() != QSize(size, size))
            image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QByteArray png;
        QBuffer buffer(&png);
        if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            return path + u"\r\nアイコンを作成できません。"_s;
        const QString error = AtomicFile::F_Replace(path, png);
        if (!error.isEmpty())
            return path + u"\r\n"_s + error;
    }
    return {};
}
