#include "hub/clsMemory.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {
// A 64-bit process on x86-64 Linux has a 128 TiB user address space.
constexpr quint64 kUserAddressSpace = quint64(1) << 47;

// /proc files report no size; both reports fit in a few KB. Unbuffered, so a tick costs one
// small read instead of filling QFile's own 16 KB buffer first.
QByteArray readReport(const QString& path)
{
    constexpr qint64 kReportBytes = 8 * 1024;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    return f.read(kReportBytes);
}
}  // namespace

clsMemory::clsMemory(QString meminfoPath, QString statusPath)
    : m_meminfoPath(std::move(meminfoPath)), m_statusPath(std::move(statusPath))
{
}

std::optional<quint64> clsMemory::F_ProcValue(const QByteArray& report, const QByteArray& key)
{
    const QByteArray head = key + ':';
    qsizetype at = head.size();
    if (!report.startsWith(head)) {
        at = report.indexOf('\n' + head);
        if (at < 0)
            return std::nullopt;
        at += 1 + head.size();
    }
    const qsizetype end = report.indexOf('\n', at);
    QByteArray value = report.mid(at, end < 0 ? -1 : end - at).trimmed();
    quint64 unit = 1;
    if (value.endsWith(" kB")) {
        value.chop(3);
        unit = 1024;
    }
    bool ok = false;
    const quint64 number = value.trimmed().toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number * unit;
}

std::optional<int> clsMemory::F_UsePercent(const QByteArray& meminfo)
{
    const auto total = F_ProcValue(meminfo, "MemTotal");
    const auto available = F_ProcValue(meminfo, "MemAvailable");
    if (!total || !available || *total == 0 || *available > *total)
        return std::nullopt;
    // The whole part, never rounded up: 0.4 % in use shows as 0 %.
    return int((*total - *available) * 100 / *total);
}

QString clsMemory::F_MeterText(std::optional<int> percent)
{
    if (!percent)
        return u"メモリ使用率取得失敗"_s;
    return u"メモリ使用率 %1%"_s.arg(*percent);
}

bool clsMemory::S_GetMemoryInfo()
{
    const QByteArray meminfo = readReport(m_meminfoPath);
    const auto percent = F_UsePercent(meminfo);
    if (!percent)
        return false;
    m_useRatio = *percent;
    m_allSpace = F_ProcValue(meminfo, "MemTotal").value_or(0);
    m_freeSpace = F_ProcValue(meminfo, "MemAvailable").value_or(0);
    m_allPageFile = F_ProcValue(meminfo, "SwapTotal").value_or(0);
    m_freePageFile = F_ProcValue(meminfo, "SwapFree").value_or(0);
    const quint64 used = F_ProcValue(readReport(m_statusPath), "VmSize").value_or(0);
    m_allVirtual = kUserAddressSpace;
    m_freeVirtual = used < kUserAddressSpace ? kUserAddressSpace - used : 0;
    return true;
}
