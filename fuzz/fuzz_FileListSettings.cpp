// Arbitrary bytes as a ".fls" settings file: reading must never crash or hang, must take only
// catalogue codes and an output type in range, and what it took must survive a write and a
// second read unchanged.
#include "tools/filelist/FileListItems.h"
#include "tools/filelist/FileListSettings.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString scratch(const QString& kind)
{
    return u"/dev/shm/fuzz_FileListSettings."_s + QString::number(::getpid()) + u'.' + kind + u".fls"_s;
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_FileListSettings: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString input = scratch(u"in"_s);
    static const QString again = scratch(u"again"_s);
    static const bool cleanup = [] {
        std::atexit([] {
            QFile::remove(input);
            QFile::remove(again);
            QFile::remove(again + u".lock"_s);
        });
        return true;
    }();
    (void)cleanup;
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            return 0;
    }
    QString error;
    const FileListSettings read = FileListSettings::F_Read(input, error);
    if (!error.isEmpty())
        return 0;
    if (read.fileType < 0 || read.fileType >= FileListSettings::kTypeCount)
        fail("output type out of range");
    if (read.codes.size() > FileListItems::kMaxChosen)
        fail("more codes than keys");
    for (int code : read.codes) {
        if (code < 0 || code >= FileListItems::kCount)
            fail("code outside the catalogue");
    }

    // A folder or pattern that cannot be written (a character code page 932 lacks) is refused
    // with a reason; anything written reads back as it was.
    QFile::remove(again);
    if (!FileListSettings::F_Write(again, read).isEmpty())
        return 0;
    const FileListSettings back = FileListSettings::F_Read(again, error);
    if (!error.isEmpty() || back.useSub != read.useSub || back.fileType != read.fileType || back.codes != read.codes
        || back.folder != read.folder || back.pattern != read.pattern)
        fail("settings did not survive a write and a read");
    return 0;
}
