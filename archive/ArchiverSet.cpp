/*
 * Holds the archive back-ends and decides which kind a file is. createSystem builds a fixed list:
 * LibArchiveArchiver for the kinds libarchive reads, AbsentArchiver entries for the rest, and a
 * ZipWriteArchiver last. Lookups walk that list in order, and the first match wins. F_GetFileKind
 * first asks SplitSet about split pieces. It then tries each present back-end in kProbes order,
 * with the check mode set for that kind, and accepts only the answers that kind may give.
 */
#include "archive/ArchiverSet.h"

#include "archive/AbsentArchiver.h"
#include "archive/LibArchiveArchiver.h"
#include "archive/SplitSet.h"
#include "archive/ZipWriteArchiver.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// LZH archives up to this size get the thorough check, larger ones the quick one.
constexpr qint64 kLzhThoroughLimit = 10485760;

// One step of the probe order: the kind code, the check mode asked first (-1 picks it by file
// size), the mode asked again when the first answer is 0, and the highest answer still taken as a
// match.
struct Probe {
    const char16_t* kind;
    int firstMode;
    int secondMode;   // -1: asked once
    int maxAnswer;    // 1, or 2 where the kind also answers 2
};

// The order matters: a file some kinds would both claim goes to the first.
constexpr Probe kProbes[] = {
    {u"LZH", -1, -1, 1}, {u"ZIP", 0, -1, 1}, {u"RAR", 0, -1, 1}, {u"CAB", 0, -1, 1},
    {u"GCA", 22, 8, 1},  {u"TAR", 0, -1, 1}, {u"ARJ", 0, -1, 1}, {u"BGA", 0, -1, 2},
    {u"YZ1", 0, -1, 2},  {u"JAK", 0, -1, 1}, {u"ISH", 0, -1, 1}, {u"7ZIP", 1, -1, 1},
};

} // namespace

ArchiverSet::ArchiverSet(std::vector<std::unique_ptr<clsArchiver>> backends) : m_backends(std::move(backends)) {}

ArchiverSet::~ArchiverSet() = default;

std::unique_ptr<ArchiverSet> ArchiverSet::createSystem()
{
    std::vector<std::unique_ptr<clsArchiver>> list;
    auto reads = [&list](const QString& kind, const QString& library) {
        list.push_back(std::make_unique<LibArchiveArchiver>(kind, library));
    };
    auto absent = [&list](const QString& kind, const QString& library) {
        list.push_back(std::make_unique<AbsentArchiver>(kind, library));
    };
    reads(u"7ZIP"_s, u"7-zip32.dll"_s);
    absent(u"ARJ"_s, u"Unarj32J.dll"_s);
    absent(u"BGA"_s, u"Bga32.dll"_s);
    reads(u"CAB"_s, u"Cab32.dll"_s);
    absent(u"GCA"_s, u"UnGca32.dll"_s);
    absent(u"ISH"_s, u"Ish32.dll"_s);
    absent(u"JAK"_s, u"Jack32.dll"_s);
    reads(u"LZH"_s, u"Unlha32.dll"_s);
    reads(u"RAR"_s, u"unRar32.dll"_s);
    reads(u"TAR"_s, u"Tar32.dll"_s);
    absent(u"YZ1"_s, u"Yz1.dll"_s);
    reads(u"ZIP"_s, u"Unzip32.dll"_s);
    list.push_back(std::make_unique<ZipWriteArchiver>());
    return std::make_unique<ArchiverSet>(std::move(list));
}

clsArchiver* ArchiverSet::find(const QString& kind) const
{
    for (const auto& backend : m_backends) {
        if (backend->kind() == kind && backend->isPresent())
            return backend.get();
    }
    return nullptr;
}

bool ArchiverSet::isPresent(const QString& libraryName) const
{
    for (const auto& backend : m_backends) {
        // Only the first back-end carrying that library name decides, whatever later entries of
        // the same name say.
        if (backend->libraryName().compare(libraryName, Qt::CaseInsensitive) == 0)
            return backend->isPresent();
    }
    return false;
}

QString ArchiverSet::F_GetFileKind(const QString& path) const
{
    const QString split = SplitSet::F_FirstPieceKind(path);
    if (!split.isEmpty())
        return split;
    for (const Probe& probe : kProbes) {
        const QString kind = QString::fromUtf16(probe.kind);
        clsArchiver* backend = find(kind);
        if (!backend)
            continue;
        int mode = probe.firstMode;
        if (mode < 0)
            mode = QFileInfo(path).size() <= kLzhThoroughLimit ? 1 : 0;
        int answer = backend->checkArchive(path, mode);
        // Only GCA has a second mode: a 0 from mode 22 is asked again with mode 8.
        if (answer == 0 && probe.secondMode >= 0)
            answer = backend->checkArchive(path, probe.secondMode);
        // BGA and YZ1 also accept 2. Any answer of 0, below 0 or above maxAnswer moves on to the
        // next kind.
        if (answer >= 1 && answer <= probe.maxAnswer)
            return kind;
    }
    return {};
}
