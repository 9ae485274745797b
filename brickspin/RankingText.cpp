/*
 * Builds the ranking text from the records as ten zero-padded stage lines followed by one line for
 * the total.
 */
#include "brickspin/RankingText.h"

#include "brickspin/BrickRecords.h"

using namespace Qt::StringLiterals;

QString RankingText::F_Text(const BrickRecords& records)
{
    // Pads each value with zeros to the given width, so stage 3 with 450 points reads "03" and
    // "000450".
    const auto digits = [](int value, int width) { return u"%1"_s.arg(value, width, 10, QChar(u'0')); };
    QString text = u"各ステージ最高得点\r\n\r\n"_s;
    for (int stage = 1; stage <= 10; ++stage) {
        const auto i = static_cast<size_t>(stage - 1);
        text += digits(stage, 2) + u"面　"_s + digits(records.stageBest[i], 6) + u"点  "_s + records.stageName[i]
            + u"\r\n"_s;
    }
    text += u"合計　"_s + digits(records.bestTotal, 6) + u"点  "_s + records.bestTotalName + u"\r\n"_s;
    return text;
}
