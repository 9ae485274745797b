// Time of every bulk conversion, and of a replace-all of a two-letter word, on a 64 KB text (the
// editor's size limit) of mixed Japanese and English lines, as the editor holds it ("\n" line
// breaks). Each should stay under 20 ms, so a conversion never makes the editor stall.
#include "bench/BenchSmoke.h"

#include "common/modMain.h"
#include "platform/Platform.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/text/TextSearch.h"
#include "tools/text/modConvert.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr double budgetMs = 20.0;

// Lines of every kind the rules touch: ASCII words with blanks around them, hiragana, katakana,
// half-width kana with marks, full-width letters and digits, kanji and symbols.
QString sixtyFourKilobytes()
{
    const QStringList lines{
        u"  The quick brown fox jumps over the lazy dog, to and fro.  "_s,
        u"\u3000きょうは　いい　てんきですね。がっこうへ　いきましょう。"_s,
        u"ｶﾞｷﾞｸﾞｹﾞｺﾞ ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ ｳﾞｧｲｵﾘﾝ ｺﾝﾋﾟｭｰﾀｰ ｢ﾃｽﾄ｣､｡"_s,
        u"カタカナのテキスト：データベース、ネットワーク、ヴァイオリン"_s,
        u"ＦＵＬＬ　ｗｉｄｔｈ　１２３４５　漢字かな交じり文（テスト）"_s,
        u"\tmixed 日本語 and English 2024/03/09 17:05:01 to be done\t "_s,
    };
    QString text;
    int i = 0;
    while (modConvert::textBytes(text) < modConvert::SizeLimit - 200)
        text += lines.at(i++ % lines.size()) + u'\n';
    while (modConvert::textBytes(text) < modConvert::SizeLimit)
        text += u'x';
    return text;
}

template <typename Call>
double medianMs(Call call, int rounds)
{
    call();  // warm up: tables built on first use, allocator
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        call();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool report(const QString& what, double ms)
{
    const bool ok = ms < budgetMs;
    std::printf("%8.3f ms  %s%s\n", ms, qPrintable(what), ok ? "" : "   OVER 20 ms");
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString text = sixtyFourKilobytes();
    std::printf("text: %lld characters, %lld bytes (code page 932, line breaks as CR LF)\n",
                static_cast<long long>(text.size()), static_cast<long long>(modConvert::textBytes(text)));
    const int rounds = benchCount(21);
    bool allOk = true;
    qsizetype sink = 0;
    for (int no = 1; no <= modConvert::ConversionCount; ++no) {
        const double ms = medianMs([&] { sink += modConvert::convert(no, text, u"> "_s, 3).size(); }, rounds);
        allOk &= report(u"%1 %2"_s.arg(no, 2).arg(modConvert::caption(no).remove(u'&')), ms);
    }
    ScriptedPrompt prompt;
    RecordingShell shell;
    ManualClock clock;
    modMain main(Platform{&prompt, &shell, &clock}, QString());
    for (const bool matchCase : {false, true}) {
        main.blnMatchCase = matchCase;
        int count = 0;
        const double ms = medianMs([&] {
            const TextSearch::Replaced r = TextSearch::replaceAll(main, text, u"to"_s, u"TO!"_s);
            count = r.count;
            sink += r.text.size();
        }, rounds);
        allOk &= report(u"replace all \"to\" (%1, %2 replaced)"_s
                            .arg(matchCase ? u"case on"_s : u"case off"_s).arg(count), ms);
    }
    std::printf("(checksum %lld) %s\n", static_cast<long long>(sink), allOk ? "all under 20 ms" : "SOME OVER 20 ms");
    return (benchSmoke() || allOk) ? 0 : 1;
}
