// The editor's two heavy moments on its largest text: opening a 64 KB code page 932 file until
// the window has painted it, and wrapping 64 KB of text at 40 bytes. Run with any display, e.g.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_textEditor
#include "bench/BenchSmoke.h"

#include "common/clsFile.h"
#include "common/clsText.h"
#include "common/SharedServices.h"
#include "platform/AppStartup.h"
#include "platform/Cp932.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/text/TextBytes.h"
#include "tools/text/TextDocument.h"
#include "tools/text/frmText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Lines of mixed kanji, kana, half-width kana and ASCII, CR LF ended, up to exactly 65,536 bytes
// of code page 932: the largest file the editor opens.
QByteArray largestFile()
{
    // These are encoded to code page 932 and repeated in turn, each line ending in CR LF.
    const QStringList pieces = {u"今日は天気が良いので、公園まで散歩に出かけました。"_s,
                                u"ﾊﾝｶｸｶﾅ mixed with ASCII text 0123456789."_s,
                                u"「吾輩は猫である。名前はまだ無い。」と書いてあった。"_s,
                                u"・項目その一：買い物リストを確認すること"_s};
    QByteArray out;
    for (int i = 0;; ++i) {
        const QByteArray line = Cp932::encode(pieces.at(i % pieces.size())).bytes + "\r\n";
        // When the next line would pass 65,536 bytes, the rest is padded with 'x' and the loop
        // ends at exactly that size. For example, with 65,500 bytes so far and a 60-byte line, 36
        // x's are added.
        if (out.size() + line.size() > 65536) {
            out += QByteArray(65536 - out.size(), 'x');
            return out;
        }
        out += line;
    }
}

// prepare runs untimed, before the warm-up and before every timed round. Only call is measured.
template <typename Call, typename Prepare>
double medianMs(Call call, int rounds, Prepare prepare)
{
    prepare();
    call();  // warm up: page cache, allocator, fonts
    std::vector<double> ms;
    for (int r = 0; r < rounds; ++r) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        call();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The same, but with a prepare step that does nothing.
template <typename Call>
double medianMs(Call call, int rounds)
{
    return medianMs(call, rounds, [] {});
}

void report(const char* what, double ms)
{
    std::printf("%-58s median %8.3f ms %s\n", what, ms, ms < 50.0 ? "" : "(over 50 ms)");
}

}  // namespace

int main(int argc, char** argv)
{
    // Offscreen is chosen only when no platform is named and no X display is set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    // The home variable is set to the temporary folder before the application object is built.
    qputenv("HAKONIWA_HOME", dir.path().toUtf8());
    QApplication app(argc, argv);
    // The substitutions are installed before any window or document exists.
    AppStartup::installFontSubstitutions();

    const QString path = dir.filePath(u"largest.txt"_s);
    {
        QFile file(path);
        // Anything other than a full 65,536-byte write stops the benchmark.
        if (!file.open(QIODevice::WriteOnly) || file.write(largestFile()) != 65536)
            return 1;
    }
    ScriptedPrompt prompt;
    RecordingShell shell;
    ManualClock clock;
    SharedServices services(Platform{&prompt, &shell, &clock});
    std::printf("file: %lld bytes of code page 932\n", QFile(path).size());

    const int rounds = benchCount(21);
    qsizetype sink = 0;

    TextDocument document(prompt, services.file, services.text);
    report("open 64 KB: read, detect, decode (document)", medianMs([&] {
        // The read and the hand-over through S_Loaded are timed together.
        const auto file = document.F_Read(nullptr, path);
        document.S_Loaded(path, file->text, *file);
        sink += document.text().size();
    }, rounds));

    frmText window(services);
    window.show();
    report("open 64 KB and show it in the editor (painted)", medianMs([&] {
        // Loading and a synchronous repaint are timed together, so painting the text counts.
        window.LoadFile(path);
        window.repaint();
        sink += window.activeEditor()->blockCount();
    }, rounds));

    // The wrap input is the text from the last timed read, exactly as the document decoded it.
    const QString text = document.text();
    report("wrap 64 KB at 40 bytes (text)", medianMs([&] {
        sink += TextBytes::F_WrapText(text, 40).size();
    }, rounds));

    // The whole command: size question (answered Yes), byte count (40), the text area refilled.
    report("wrap 64 KB at 40 bytes in the editor (painted)", medianMs([&] {
        window.S_WrapByBytes();
        window.repaint();
        sink += window.activeEditor()->blockCount();
    }, rounds, [&] {
        window.LoadFile(path);
        prompt.clear();
        prompt.answerMessage(MsgAnswer::Yes);
        prompt.answerInput(u"40"_s);
    }));
    // The check asks for every queued answer to be used and for more than 1500 blocks. Wrapping
    // 65,536 bytes at 40 bytes needs roughly 1,640 lines or more, so a higher count shows the wrap
    // took place.
    const bool wrapped = prompt.pendingAnswers() == 0 && window.activeEditor()->blockCount() > 1500;
    prompt.clear();
    if (!wrapped) {
        std::printf("the wrap command did not run as intended\n");
        return 3;
    }

    std::printf("(checksum %lld; %s)\n", static_cast<long long>(sink),
                prompt.records().isEmpty() ? "no prompts" : "PROMPTS SHOWN");
    // The program exits 2 if the prompt still holds any records after the clear above.
    return prompt.records().isEmpty() ? 0 : 2;
}
