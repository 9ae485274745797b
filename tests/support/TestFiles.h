#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Small file helpers for test fixtures: a write that says whether it wrote everything, and a read
// whose failure cannot pass for an empty file.
namespace TestFiles {

inline bool put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace TestFiles
