#pragma once

#include <QString>

// What a number box holds: its text as a 16-bit whole number (a fraction rounded half to even),
// or, when the text is no such number, the leading number of the text with every "," taken out
// (0 when it starts with none), held to the 16-bit range.
class MouseNumber {
public:
    static int F_BoxNumber(const QString& text);
};
