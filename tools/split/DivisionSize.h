#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The piece sizes the splitter offers: six fixed sizes and a custom size in whole megabytes
// typed into the size box.
class DivisionSize {
public:
    struct Entry {
        QString listText;   // the size drop-down's text
        QString menuText;   // the option menu's caption
        qint64 bytes;       // 0 for the custom entry, whose size comes from the size box
    };

    static constexpr int kCustomIndex = 6;
    static constexpr qint64 kMegabyte = 1048576;
    static constexpr int kMaxMegabytes = 99;

    static const QList<Entry>& entries();

    struct Result {
        qint64 bytes = 0;   // 0 when refused
        QString error;      // the refusal, empty when bytes is set
        QString trimmed;    // the size box text as it should now be shown
    };
    // The piece size of the checked entry (-1 when none is checked); for the custom entry the
    // size box text, trimmed, must be a whole number of megabytes from 1 to 99.
    static Result F_PieceSize(int index, const QString& sizeBoxText);
};
