#pragma once

#include "archive/clsArchiver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

// A back-end for window tests: a file is an archive of its kind when it starts with the
// marker line "<kind>-ARCHIVE"; every further line "name size" is an entry. Extraction writes
// each entry as an empty file into the destination and records the request.
class ScriptedArchiver final : public clsArchiver {
public:
    ScriptedArchiver(QString kindCode, QString library, bool present, int versionTimes100)
        : m_kind(std::move(kindCode)), m_library(std::move(library)), m_present(present),
          m_version(versionTimes100)
    {
    }

    static QByteArray marker(const QString& kindCode) { return kindCode.toLatin1() + "-ARCHIVE\n"; }
    static bool write(const QString& path, const QString& kindCode, const QList<QPair<QString, qint64>>& entries)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        QByteArray data = marker(kindCode);
        for (const auto& [name, size] : entries)
            data += name.toUtf8() + ' ' + QByteArray::number(size) + '\n';
        return f.write(data) == data.size();
    }

    QList<ArchiveRequest> requests;
    // Called before each entry a command writes, with the entry's index.
    std::function<void(int)> onEntry;

    QString kind() const override { return m_kind; }
    QString libraryName() const override { return m_library; }
    bool isPresent() const override { return m_present; }
    int version() const override { return m_version; }
    int checkArchive(const QString& path, int) override { return readLines(path).isEmpty() ? 0 : 1; }
    bool openArchive(const QString& path) override
    {
        m_lines = readLines(path);
        // Index 0 is the marker line, so entries start at 1.
        m_next = 1;
        return !m_lines.isEmpty();
    }
    bool findFirst(EntryInfo& entry) override
    {
        m_next = 1;
        return findNext(entry);
    }
    bool findNext(EntryInfo& entry) override
    {
        if (m_next >= m_lines.size())
            return false;
        const QList<QByteArray> parts = m_lines.at(m_next++).split(' ');
        entry = EntryInfo();
        entry.name = QString::fromUtf8(parts.value(0));
        // A missing or non-numeric size reads as 0 through value() and toLongLong().
        entry.originalSize = parts.value(1).toLongLong();
        entry.time = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
        return true;
    }
    void closeArchive() override { m_lines.clear(); }
    int command(const ArchiveRequest& request, QString*) override
    {
        requests.append(request);
        const QList<QByteArray> lines = readLines(request.archivePath);
        QDir().mkpath(request.destination);
        // i - 1 is the entry's position among the entry lines, so onEntry sees 0 for the first
        // entry.
        for (int i = 1; i < lines.size(); ++i) {
            if (onEntry)
                onEntry(i - 1);
            // The stop check comes after onEntry, so a test's onEntry can request a stop that this
            // same entry then honours, leaving that entry unwritten.
            if (request.stopRequested && request.stopRequested())
                return 1;
            const QString name = QString::fromUtf8(lines.at(i).split(' ').value(0));
            // A non-empty entryName limits writing to the entry of exactly that name; every other
            // entry is skipped.
            if (!request.entryName.isEmpty() && name != request.entryName)
                continue;
            QFile out(QDir(request.destination).filePath(name));
            if (!out.open(QIODevice::WriteOnly))
                return 1;
        }
        return 0;
    }

private:
    QList<QByteArray> readLines(const QString& path) const
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // At most 1 << 20 bytes (1 MiB) are read.
        const QByteArray data = f.read(1 << 20);
        if (!data.startsWith(marker(m_kind)))
            return {};
        // trimmed() drops the final newline, so no empty last line counts as an entry; an empty
        // list means the file is not an archive of this kind.
        return data.trimmed().split('\n');
    }

    QString m_kind;
    QString m_library;
    bool m_present;
    int m_version;
    QList<QByteArray> m_lines;
    int m_next = 1;
};
