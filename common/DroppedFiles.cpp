#include "common/DroppedFiles.h"

#include <QMimeData>
#include <QUrl>

QStringList DroppedFiles::F_LocalPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    return paths;
}

QString DroppedFiles::F_FirstPath(const QMimeData* data)
{
    return F_LocalPaths(data).value(0);
}
