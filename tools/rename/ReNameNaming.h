#pragma once

#include "tools/rename/ReNameItem.h"

#include <QString>
#include <QStringList>
#include <optional>

// How the bulk rename forms new names: the seven naming modes, the numbers and their digits, and
// the special conversions. Pure text rules; the window checks its boxes, this computes.
class ReNameNaming {
public:
    enum Mode { TextNumber, NumberText, TextName, NameText, Replace, ExtensionOnly, Special };
    // The special conversion after modConvert's own: a name that is not valid UTF-8 read as
    // code page 932, the usual state of names from old media.
    static constexpr int kSpecialCp932 = 13;

    struct Options {
        int mode = TextNumber;
        QString text;          // the string box
        QString search;        // the search box (mode Replace)
        int start = 1;
        int digits = 0;        // 0 "Auto", else 1-4
        QString extension;     // the extension box as typed
        int special = 0;       // the special conversion entry (mode Special)
    };

    static QStringList modeNames();
    static QStringList specialNames();
    static QStringList digitNames();     // "Auto", "1" ... "4"

    // The start number box: every "," removed (the spin writes thousands separators), then a
    // whole number of 0 or more; nothing otherwise.
    static std::optional<int> F_ParseStart(const QString& text);
    // The digits "Auto" gives for `count` files starting at `start`: with a = count + start,
    // 1 up to 10, 2 up to 100, else 3 (also beyond 1000: longer numbers keep their length).
    static int F_AutoDigits(qsizetype count, int start);
    // True when the chosen digits are too few for the numbers (fewer than "Auto" would give).
    static bool F_DigitsTooFew(const Options& options, qsizetype count);
    // `number` padded on the left with "0" to `digits` characters; never cut.
    static QString F_Number(int number, int digits);

    // The new name of the file at list position `index` of `count`.
    static QString F_NewName(const Options& options, const ReNameItem& item, qsizetype index, qsizetype count);
    // Special conversion `entry` of a name, the characters a name may not hold made wide.
    static QString F_SpecialName(int entry, const ReNameItem& item);
    // Base name and extension as the path rules split them (an undotted name has no base).
    static QString F_Base(const QString& name);
    static QString F_Extension(const QString& name);

private:
    static QString joined(const QString& part, const QString& extension);
};
