#pragma once

#include <QString>
#include <QtGlobal>
#include <QStringList>

// The ten stage layouts and the block kinds they are made of.
class StageLayouts {
public:
    // Colours as 0xAARRGGBB, opaque, the way the windows paint them.
    static constexpr quint32 F_Rgb(int r, int g, int b)
    {
        return 0xFF000000u | (quint32(r) << 16) | (quint32(g) << 8) | quint32(b);
    }

    // Kind 0 is the single block of the test mode; kinds 1-5 break, kind 6 practically never.
    static constexpr int kTestKind = 0;
    static constexpr int kGrey = 6;
    // The cell the test mode's block stands in.
    static constexpr int kTestCell = 98;

    struct Kind {
        quint32 colour;
        int hits;
        int value;
        bool countsForClearing;
    };

    // Ten rows of ten cells, top to bottom; "W" 1, "Y" 2, "G" 3, "B" 4, "R" 5, "X" 6, "." empty.
    // Stage numbers run from 1 to 10; anything else gives an empty list.
    static QStringList F_Rows(int stage);
    // The kind a layout letter stands for; -1 for an empty cell.
    static int F_KindOfLetter(QChar letter);
    static Kind F_Kind(int kind);
    // The colour a block of the kind shows with hitsLeft hits left (blue and red fade).
    static quint32 F_Colour(int kind, int hitsLeft);
    // How many blocks of the stage must be destroyed to clear it.
    static int F_BreakableCount(int stage);
};
