/*
 * Holds the ten stage layouts as letter grids and maps each letter to a block kind. Each kind then
 * maps to a colour, a hit count, a value and whether it counts toward clearing. F_BreakableCount
 * joins these by walking a stage's grid through F_KindOfLetter and F_Kind.
 */
#include "brickspin/StageLayouts.h"

#include <array>

using namespace Qt::StringLiterals;

QStringList StageLayouts::F_Rows(int stage)
{
    // The table is built on the first call; each string is one row of ten cells, read from left to
    // right.
    static const std::array<QStringList, 10> layouts = {
        QStringList{u".........."_s, u".........."_s, u".........."_s, u".........."_s, u"WWWWWWWWWW"_s,
                    u"WWWWWWWWWW"_s, u".........."_s, u".........."_s, u".........."_s, u".........."_s},
        QStringList{u"GGGGGGGGGG"_s, u"GGGGGGGGGG"_s, u"YYYYYYYYYY"_s, u"YYYYYYYYYY"_s, u"WWWWWWWWWW"_s,
                    u"WWWWWWWWWW"_s, u".........."_s, u".........."_s, u".........."_s, u".........."_s},
        QStringList{u"GGGGGGGGGG"_s, u"GGGGGGGGGG"_s, u"YYYYYYYYYY"_s, u"YYYYYYYYYY"_s, u"WWWWWWWWWW"_s,
                    u"WWWWWWWWWW"_s, u"BBBBBBBBBB"_s, u".........."_s, u".........."_s, u".........."_s},
        QStringList{u"GGGGGGGGGG"_s, u"GGGGGGGGGG"_s, u"YYYYYYYYYY"_s, u"YYYYYYYYYY"_s, u"WWWWWWWWWW"_s,
                    u"WWWWWWWWWW"_s, u".........."_s, u".........."_s, u"RRRRRRRRRR"_s, u"RRRRRRRRRR"_s},
        QStringList{u"RRRRRRRRRR"_s, u"RBBBBBBBBR"_s, u"RBWWWWWWBR"_s, u"RBW....WBR"_s, u"RBW.XX.WBR"_s,
                    u"RBW.XX.WBR"_s, u"RBW....WBR"_s, u"RBWWWWWWBR"_s, u"RBBBBBBBBR"_s, u"RRRRRRRRRR"_s},
        QStringList{u"WWWWWWWWWW"_s, u"WWWWWWWWWW"_s, u"WWWWWWWWWW"_s, u"RBBBWWBBBR"_s, u"RBBBWWBBBR"_s,
                    u"RBBBWWBBBR"_s, u"RBBBWWBBBR"_s, u"RBBBWWBBBR"_s, u"RBBBWWBBBR"_s, u"RRRRWWRRRR"_s},
        QStringList{u".........R"_s, u"WWWWWWWWX."_s, u"WWWWWWWWX."_s, u"WWWWWWWWXR"_s, u"WWWWWWWWX."_s,
                    u"WWWWWWWWX."_s, u"WWWWWWWWXR"_s, u"WWWWWWWWX."_s, u"WWWWWWWWX."_s, u"XXXXXXXXXR"_s},
        QStringList{u"BBBBBBBBBB"_s, u"BBBBBBBBBB"_s, u"BBBBBBBBBB"_s, u"XXXXXXXXBB"_s, u"BBBBBBBBBB"_s,
                    u"RRRRRRRRRR"_s, u"RRXXXXXXXX"_s, u"RRRRRRRRRR"_s, u"RRRRRRRRRR"_s, u"XXXXXXXXRR"_s},
        QStringList{u"RRRRRRRRRR"_s, u"XRXRXRXRXR"_s, u"RRRRRRRRRR"_s, u"RRRRRRRRRR"_s, u"RXRXRXRXRX"_s,
                    u"RRRRRRRRRR"_s, u"RRRRRRRRRR"_s, u"RRXRXRXRXR"_s, u"RRRRRRRRRR"_s, u"RRRRRRRRRR"_s},
        QStringList{u"XGGGGGXGGG"_s, u"XGGGGXGXGG"_s, u"XXXGGXGXGG"_s, u"GGGGGGGGGG"_s, u"GGGGGGGGGG"_s,
                    u"GGXXXGGXXX"_s, u"GGXGGGGGXG"_s, u"GGXXXGGGXG"_s, u"GGGGXGGGXG"_s, u"GGXXXGGGXG"_s},
    };
    // A stage out of range gives an empty list, so F_BreakableCount returns 0 for it.
    if (stage < 1 || stage > 10)
        return {};
    return layouts[static_cast<size_t>(stage - 1)];
}

int StageLayouts::F_KindOfLetter(QChar letter)
{
    switch (letter.unicode()) {
    case u'W': return 1;
    case u'Y': return 2;
    case u'G': return 3;
    case u'B': return 4;
    case u'R': return 5;
    case u'X': return 6;
    // Any other character, not only '.', yields -1 and counts as an empty cell.
    default: return -1;
    }
}

StageLayouts::Kind StageLayouts::F_Kind(int kind)
{
    // The fields are colour, hits needed, value and whether the block counts for clearing; e.g.
    // kind 4 is dark blue, takes 2 hits and is worth 4.
    switch (kind) {
    // The test block takes 999 hits but still counts toward clearing.
    case kTestKind: return {F_Rgb(255, 255, 0), 999, 1, true};
    case 1: return {F_Rgb(255, 255, 255), 1, 1, true};
    case 2: return {F_Rgb(250, 250, 0), 1, 2, true};
    case 3: return {F_Rgb(50, 200, 50), 1, 3, true};
    case 4: return {F_Rgb(0, 0, 200), 2, 4, true};
    case 5: return {F_Rgb(200, 0, 0), 3, 5, true};
    // Kind 6 and any unknown number give grey, 9999 hits, no value, and are not counted.
    default: return {F_Rgb(100, 100, 100), 9999, 0, false};
    }
}

quint32 StageLayouts::F_Colour(int kind, int hitsLeft)
{
    // Multi-hit blocks lighten as their hits run out: kind 5 shows full red at 3 hits, lighter red
    // at 2 and lighter still at 1. Every other combination uses the kind's base colour.
    if (kind == 4 && hitsLeft == 1)
        return F_Rgb(50, 50, 255);
    if (kind == 5 && hitsLeft == 2)
        return F_Rgb(255, 50, 50);
    if (kind == 5 && hitsLeft == 1)
        return F_Rgb(255, 100, 100);
    return F_Kind(kind).colour;
}

int StageLayouts::F_BreakableCount(int stage)
{
    int count = 0;
    for (const QString& row : F_Rows(stage))
        for (QChar cell : row) {
            const int kind = F_KindOfLetter(cell);
            // kind > 0 skips empty cells, and grey blocks fail countsForClearing; stage 1 has two
            // full rows of W, so it counts 20.
            if (kind > 0 && F_Kind(kind).countsForClearing)
                ++count;
        }
    return count;
}
