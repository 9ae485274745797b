#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The machine's memory status for the hub's meter, read from the kernel's own reports.
class clsMemory {
public:
    explicit clsMemory(QString meminfoPath = QStringLiteral("/proc/meminfo"),
                       QString statusPath = QStringLiteral("/proc/self/status"));

    // Reads the status; false (the old values kept) when it cannot be read.
    bool S_GetMemoryInfo();

    // Sizes in bytes. The page file is the swap space; the virtual space is this process's.
    int lngUseRatio() const { return m_useRatio; }
    quint64 lngAllSpace() const { return m_allSpace; }
    quint64 lngFreeSpace() const { return m_freeSpace; }
    quint64 lngAllPageFile() const { return m_allPageFile; }
    quint64 lngFreePageFile() const { return m_freePageFile; }
    quint64 lngAllVirtual() const { return m_allVirtual; }
    quint64 lngFreeVirtual() const { return m_freeVirtual; }

    // The whole percent of physical memory in use, from /proc/meminfo's text; empty when the
    // text lacks MemTotal or MemAvailable.
    static std::optional<int> F_UsePercent(const QByteArray& meminfo);
    // What the meter's label says for a percentage, or for a failed reading.
    static QString F_MeterText(std::optional<int> percent);
    // A "Key:   123 kB" value of a /proc report, in bytes.
    static std::optional<quint64> F_ProcValue(const QByteArray& report, const QByteArray& key);

private:
    QString m_meminfoPath;
    QString m_statusPath;
    int m_useRatio = 0;
    quint64 m_allSpace = 0, m_freeSpace = 0, m_allPageFile = 0, m_freePageFile = 0;
    quint64 m_allVirtual = 0, m_freeVirtual = 0;
};
