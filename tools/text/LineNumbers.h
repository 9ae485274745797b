#pragma once

#include <QString>

// Puts the 1-based number of every line in front of it, zero-padded to the digits of the line
// count (at most 8) and followed by one blank; an empty text becomes "1". Lines are separated
// by "\n", and an empty last line is numbered too.
class LineNumbers {
public:
    static QString F_Number(const QString& text);
};
