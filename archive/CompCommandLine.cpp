/*
 * Builds the command texts that the classic archivers received for archive creation, picked by
 * CompKind index and by folder or file mode. Local helpers split the source into folder and name
 * and quote arguments. They quote only around a space, or always for the TAR kinds. F_Text gives
 * the packing command, F_SfxText the follow-up for self-extracting kinds, and F_Routine the
 * routine name. Nothing here runs anything or checks paths.
 */
#include "archive/CompCommandLine.h"

#include "archive/CompKind.h"

using namespace Qt::StringLiterals;

namespace {

// Quoted only when it holds a blank, as the archivers' own parsers expected.
QString q(const QString& text)
{
    return text.contains(u' ') ? u'"' + text + u'"' : text;
}

QString always(const QString& text)
{
    return u'"' + text + u'"';
}

QString folderOf(const QString& path)
{
    // The folder keeps its trailing slash: "/home/u/a.txt" gives "/home/u/". A path without a
    // slash has an empty folder and is all name.
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString nameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

}  // namespace

QString CompCommandLine::F_Routine(int kindIndex)
{
    switch (kindIndex) {
    case CompKind::Lzh:
    case CompKind::LzhSfx:
        return u"Unlha"_s;
    case CompKind::Zip:
    case CompKind::ZipSfx:
        return u"Zip"_s;
    case CompKind::Cab:
    case CompKind::CabSfx:
        return u"Cab"_s;
    case CompKind::Gza:
    case CompKind::Bza:
        return u"Bga"_s;
    case CompKind::Yz1:
        return u"Yz1"_s;
    case CompKind::SevenZip:
        return u"SevenZip"_s;
    default:
        // Tar, TarBzip2, TarGzip and Gz all land here, as does any index not listed.
        return u"Tar"_s;
    }
}

QString CompCommandLine::F_Text(int kindIndex, int intMode, const QString& archivePath, const QString& source)
{
    const QString& a = archivePath;
    // Any mode other than 0 builds the file-mode form.
    const bool folder = intMode == 0;
    const QString f = folderOf(source);
    const QString n = nameOf(source);
    // The common tail: the folder and every file in it, or the file's folder and its name.
    const QString tail = folder ? q(source) + u" *.*"_s : q(f) + u' ' + q(n);
    const QString tarTail = folder ? always(source) + u" *.*"_s : always(f) + u' ' + always(n);
    switch (kindIndex) {
    case CompKind::Lzh:
    case CompKind::LzhSfx:
        return folder ? u"a -d1 -r2 -x1 -jp1 -o2 "_s + q(a) + u' ' + tail
                      : u"a -y1 -h2 -jm2 "_s + q(a) + u' ' + tail;
    case CompKind::Zip:
    case CompKind::ZipSfx:
        return u"-r "_s + q(a) + u' ' + tail;
    case CompKind::Cab:
    case CompKind::CabSfx:
        return u"-a -r -mz "_s + q(a) + u' ' + tail;
    case CompKind::Gza:
        return (folder ? u"a -a -m1 -l9 -r "_s : u"a -m1 -l9 "_s) + q(a) + u' ' + tail;
    case CompKind::Bza:
        return (folder ? u"a -a -m2 -l9 -r "_s : u"a -m2 -l9 "_s) + q(a) + u' ' + tail;
    case CompKind::Tar:
        return u"-cv -f "_s + always(a) + u' ' + tarTail;
    case CompKind::TarBzip2:
        return u"-cv -B9 -f "_s + always(a) + u' ' + tarTail;
    case CompKind::TarGzip:
        return u"-cv -z9 -f "_s + always(a) + u' ' + tarTail;
    case CompKind::Gz:
        return folder ? QString() : u"-cv -G -f "_s + always(a) + u' ' + tarTail;
    case CompKind::Yz1:
        // YZ1 passes the source whole instead of the folder-and-name tail.
        return folder ? u"c -r2 -x1 "_s + q(a) + u' ' + q(source) + u" *"_s
                      : u"c -r2 -x1 "_s + q(a) + u' ' + q(source);
    case CompKind::SevenZip:
        return folder ? u"a -r -t7z -m0=LZMA "_s + q(a) + u' ' + tail
                      : u"a -t7z -m0=LZMA "_s + q(a) + u' ' + tail + u" -ms=off"_s;
    default:
        return {};
    }
}

QString CompCommandLine::F_SfxText(int kindIndex, const QString& archivePath)
{
    const QString d = folderOf(archivePath);
    switch (kindIndex) {
    case CompKind::LzhSfx:
        // The LZH self-extractor gets the archive's own folder as its second argument.
        return u"s -gw1 "_s + q(archivePath) + u' ' + q(d);
    case CompKind::CabSfx:
        return u"-f "_s + q(archivePath) + u' ' + q(d);
    case CompKind::ZipSfx:
        return u"--sfx "_s + q(archivePath);
    default:
        return {};
    }
}
