// Arbitrary bytes as a settings file: reading must never crash or hang, and a write followed
// by a read must give back what was written, whatever else the file holds.
#include "common/modINI.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString& scratchPath()
{
    // One file per process, so that parallel fuzzing jobs do not share it; in memory, because
    // every input is written and rewritten.
    static const QString path = [] {
        std::atexit([] { QFile::remove(scratchPath()); });
        return u"/dev/shm/fuzz_modINI."_s + QString::number(::getpid()) + u".ini"_s;
    }();
    return path;
}

bool putFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
}

QByteArray getFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

[[noreturn]] void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "fuzz_modINI: %s: %s\n", what, qPrintable(detail));
    std::abort();
}

struct Probe {
    QString section;
    QString key;
};

// ASCII names as the programs use them, a Japanese pair whose bytes hold "]" and "[" as
// second bytes, and a full-width pair that only matches through case folding.
const Probe kProbes[] = {
    {u"Option"_s, u"MainICON"_s},
    {u"Runture"_s, u"RunPath0"_s},
    {u"runture"_s, u"RUNNAME19"_s},
    {u"ゾー"_s, u"あ"_s},
    {u"ａ"_s, u"ｋ"_s},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString& path = scratchPath();
    if (!putFile(path, data, size))
        return 0;

    for (const Probe& probe : kProbes) {
        const QString value = modINI::F_ReadIni(probe.section, probe.key, u"\x01"_s, path);
        if (value.size() > modINI::kMaxValueBytes)
            fail("value longer than the cut", probe.key);
        const auto pairs = modINI::F_ReadSection(probe.section, path);
        // The section reader and the key reader must agree on the first key of a name.
        for (const auto& [key, sectionValue] : pairs) {
            if (QString::compare(key, probe.key, Qt::CaseInsensitive) == 0) {
                if (sectionValue != value)
                    fail("F_ReadSection and F_ReadIni disagree", key);
                break;
            }
        }
    }

    // Whatever surrounds it, a written key reads back, and writing it again changes nothing.
    const Probe& target = kProbes[size % std::size(kProbes)];
    const QString written = u"値=1 ;x"_s;
    if (!modINI::F_WriteIni(target.section, target.key, written, path))
        fail("write refused", target.key);
    const QByteArray once = getFile(path);
    const QString back = modINI::F_ReadIni(target.section, target.key, u"\x01"_s, path);
    if (back != written)
        fail("written value did not read back", back);
    if (!modINI::F_WriteIni(target.section, target.key, written, path) || getFile(path) != once)
        fail("second identical write changed the file", target.key);

    // Every byte outside the one line that changed is kept: what the write took away from the
    // original is at most the rest of one line and its line break.
    const QByteArrayView original(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype shorter = qMin(original.size(), once.size());
    qsizetype prefix = 0;
    while (prefix < shorter && original[prefix] == once[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix
           && original[original.size() - 1 - suffix] == once[once.size() - 1 - suffix])
        ++suffix;
    QByteArrayView removed = original.sliced(prefix, original.size() - prefix - suffix);
    if (removed.endsWith('\n'))
        removed.chop(1);
    if (removed.endsWith('\r'))
        removed.chop(1);
    if (removed.contains('\n') || removed.contains('\r'))
        fail("bytes of other lines were changed", QString::number(prefix));
    return 0;
}
