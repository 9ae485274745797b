// Time of one settings read on a 40-key file with the file in the page cache. The store reads
// the file on every call (nothing is cached), so this is what each setting costs a window that loads.
#include "bench/BenchSmoke.h"

#include "common/modINI.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Shaped like a filled-in Hakoniwa.ini: twenty launcher slots (forty keys) and a few small
// sections around them.
QByteArray settingsFile()
{
    // Lines end in CR LF. The [Runture] section gets RunPath0..19 and RunName0..19, forty keys in
    // all.
    QByteArray out = "[Option]\r\nMainICON=11\r\n\r\n[Runture]\r\n"_ba;
    for (int slot = 0; slot < 20; ++slot) {
        out += "RunPath" + QByteArray::number(slot) + "=/home/user/.local/share/applications/app"
               + QByteArray::number(slot) + ".desktop\r\n";
        out += "RunName" + QByteArray::number(slot) + "=\x83\x41\x83\x76\x83\x8a" // アプリ
               + QByteArray::number(slot) + "\r\n";
    }
    out += "\r\n[Division]\r\nFolder=/home/user/split\r\nPathFlg=SAME\r\nLeave=NO\r\n"
           "\r\n[ReName]\r\nFolder=/home/user\r\nPattern=*.*\r\n"_ba;
    return out;
}

// Both figures are nanoseconds per single call, averaged within each round.
struct Figures {
    double medianNs;
    double meanNs;
};

// One untimed round of callsPerRound calls comes first. Each timed round then measures
// callsPerRound calls together and divides, so short calls stay above timer resolution. For
// example, 5000 calls in 2.5 ms give 500 ns per call.
template <typename Call>
Figures timePerCall(Call call, int rounds, int callsPerRound)
{
    for (int i = 0; i < callsPerRound; ++i) // warm up: page cache, allocator, codec
        call();
    std::vector<double> perCall;
    perCall.reserve(size_t(rounds));
    double total = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < callsPerRound; ++i)
            call();
        const double ns = double(timer.nsecsElapsed()) / callsPerRound;
        perCall.push_back(ns);
        total += ns;
    }
    std::sort(perCall.begin(), perCall.end());
    return {perCall[perCall.size() / 2], total / rounds};
}

void report(const char* what, Figures f)
{
    std::printf("%-44s median %8.2f us/call   mean %8.2f us/call\n", what, f.medianNs / 1000.0,
                f.meanNs / 1000.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Hakoniwa.ini"_s);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(settingsFile()) < 0)
            return 1;
    }
    // Twenty slots with two keys each make the forty keys.
    std::printf("settings file: %lld bytes, 40 keys in [Runture]\n", QFile(path).size());

    const int rounds = benchCount(31);
    const int calls = benchCount(5000, 10);
    qsizetype sink = 0;
    report("F_ReadIni, first key of [Runture]", timePerCall([&] {
        sink += modINI::F_ReadIni(u"Runture"_s, u"RunPath0"_s, u""_s, path).size();
    }, rounds, calls));
    report("F_ReadIni, last key of [Runture] (Japanese)", timePerCall([&] {
        // The key is written in lower case here, while the file spells it RunName19.
        sink += modINI::F_ReadIni(u"Runture"_s, u"runname19"_s, u""_s, path).size();
    }, rounds, calls));
    // Slots run from 0 to 19, so RunPath20 is absent.
    report("F_ReadIni, missing key (whole section)", timePerCall([&] {
        sink += modINI::F_ReadIni(u"Runture"_s, u"RunPath20"_s, u""_s, path).size();
    }, rounds, calls));
    report("F_ReadIni, missing file", timePerCall([&] {
        // No file with the ".none" suffix is ever written.
        sink += modINI::F_ReadIni(u"Runture"_s, u"RunPath0"_s, u""_s, path + u".none"_s).size();
    }, rounds, calls));
    // The section read runs a tenth as many calls per round, e.g. 500 when calls is 5000.
    report("F_ReadSection, 40 keys", timePerCall([&] {
        sink += modINI::F_ReadSection(u"Runture"_s, path).size();
    }, rounds, calls / 10));
    // Each call writes the same value to RunPath7, so the file keeps its shape across calls.
    // Writes get fewer rounds and calls than reads.
    report("F_WriteIni, one key (temporary file + rename)", timePerCall([&] {
        sink += modINI::F_WriteIni(u"Runture"_s, u"RunPath7"_s, u"/usr/bin/true"_s, path);
    }, benchCount(11), benchCount(200, 2)));
    // The results are added to sink and printed, so every call's result is used.
    std::printf("(checksum %lld)\n", static_cast<long long>(sink));
    return 0;
}
