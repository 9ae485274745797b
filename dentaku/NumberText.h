#pragma once

#include <QString>

// Numbers as the calculator shows and reads them: decimal text with at most 15 significant
// digits, so every result can be typed back in and gives the same value.
namespace NumberText {

inline constexpr double Pi = 3.14159265358979;
inline constexpr double E = 2.71828182845905;

// General form: up to 15 significant digits, "." as the point, no separators; exponent form
// ("1.12589990684262E+15", "1E-05") from 1E+15 up and below 1E-04.
QString F_Format(double value);
// At most ten decimals, rounded, no trailing zeros or point ("0.5", "1"); "-0" shows as "0".
// A value that would need more than 15 significant digits that way takes the general form.
QString F_FormatRounded(double value);
// The longest leading decimal number of the text (sign, digits, one point, optional exponent);
// 0 when the text does not start with one.
double F_Read(const QString& text);
// True when the whole text, blanks around it aside, is one decimal number.
bool F_IsNumber(const QString& text);
// Halves to even, as the calculator rounds everywhere.
double F_RoundEven(double value);

}  // namespace NumberText
