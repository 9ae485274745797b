// Arbitrary bytes as a file the archive manager is asked to show: the kind is found, the entries
// are listed and the header dump is made. Any broken property aborts with a message.

#include "archive/ArchiveListing.h"
#include "archive/ArchiveText.h"
#include "archive/ArchiverSet.h"
#include "archive/EntryName.h"

#include <QString>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

void require(bool condition, const char* property)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", property);
        std::abort();
    }
}

const ArchiverSet& backends()
{
    static const std::unique_ptr<ArchiverSet> set = [] {
        std::setlocale(LC_ALL, "C.UTF-8");
        return ArchiverSet::createSystem();
    }();
    return *set;
}

void checkListing(const QString& path)
{
    const ArchiveListing listing = ArchiveListing::F_ListArchive(backends(), path);
    const bool listed = !listing.paneCaption.isEmpty();
    require(listed || listing.entries.isEmpty(), "entries only with a caption");
    require(listing.kind.isEmpty() == listing.infoLabel.isEmpty(), "an info label for every kind");
    for (const EntryInfo& entry : listing.entries) {
        require(entry.originalSize >= 0, "no negative size");
        require(entry.compressedSize == 0 && entry.crc == 0, "nothing made up");
        require(!entry.name.contains(u'\\'), "names are slash separated");
        const EntryName::Cleaned cleaned = EntryName::F_Clean(entry.name);
        if (cleaned.refusal.isEmpty()) {
            require(!cleaned.path.startsWith(u'/'), "a cleaned path is relative");
            require(!cleaned.path.split(u'/').contains(u".."_s), "a cleaned path never climbs");
        }
    }
    const QStringList lines = ArchiveText::F_GetBinaryData(path, 127).split(u"\r\n"_s);
    require(lines.size() == 9 && lines.last().isEmpty(), "eight dump lines");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A file in memory: the back-ends open paths, and the fuzzer must not wear out a disk.
    const int fd = memfd_create("archive", MFD_CLOEXEC);
    require(fd >= 0, "memfd");
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        require(n > 0, "write to memfd");
        written += size_t(n);
    }
    checkListing(u"/proc/self/fd/"_s + QString::number(fd));
    ::close(fd);
    return 0;
}
