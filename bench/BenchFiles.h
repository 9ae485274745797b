#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Makes a file of `bytes` patterned bytes (a different pattern per seed), so a compressor or the
// page cache cannot shortcut the work the way it could with zeros.
inline bool benchPatternFile(const QString& path, qint64 bytes, int seed = 0)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < block.size(); ++i)
        block[i] = char((i * 131) ^ (i >> 9) ^ seed);
    for (qint64 done = 0; done < bytes;) {
        const qint64 n = qMin<qint64>(block.size(), bytes - done);
        if (file.write(block.constData(), n) != n)
            return false;
        done += n;
    }
    return true;
}

// Reads the file once so every contender starts from the page cache.
inline void benchWarm(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray block(1 << 20, Qt::Uninitialized);
    while (file.read(block.data(), block.size()) > 0) {
    }
}
