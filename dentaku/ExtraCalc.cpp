/*
 * Runs the extra tools on the typed text. It converts between decimal and hexadecimal, octal and
 * binary, and tests whether a number is prime or a year is a leap year. Each operation first
 * checks the text with NumberText or a pattern, then returns a Result. The Result holds either the
 * answer text or a refusal message; refused() fills only the message, so ok() is false. Decimal
 * input is rounded half to even before any whole-number work.
 */
#include "dentaku/ExtraCalc.h"

#include "dentaku/NumberText.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// notANumber is given when the text is not a number, and badValue when the number is out of range.
const QString notANumber = u"正しい数字を入れて下さい！"_s;
const QString badValue = u"正しい値を入れて下さい！"_s;

ExtraCalc::Result refused(const QString& message)
{
    return {QString(), message};
}

// The value rounded to a 32-bit integer (halves to even), or false when it does not fit.
bool toInt32(const QString& text, qint32& value)
{
    const double rounded = NumberText::F_RoundEven(NumberText::F_Read(text));
    // Written as !(in range) so that a NaN, which fails both comparisons, is also refused.
    if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
        return false;
    value = static_cast<qint32>(rounded);
    return true;
}

// Negative values are shown in 32-bit two's complement, as hexadecimal text is read back.
ExtraCalc::Result toBase(const QString& text, int base)
{
    if (!NumberText::F_IsNumber(text))
        return refused(notANumber);
    qint32 value = 0;
    if (!toInt32(text, value))
        return refused(badValue);
    // The cast to quint32 shows negatives in two's complement. For example, -1 becomes "FFFFFFFF"
    // in base 16 and "37777777777" in base 8.
    return {QString::number(static_cast<quint32>(value), base).toUpper(), {}};
}

}  // namespace

ExtraCalc::Result ExtraCalc::F_ToHex(const QString& text)
{
    return toBase(text, 16);
}

ExtraCalc::Result ExtraCalc::F_ToOctal(const QString& text)
{
    return toBase(text, 8);
}

ExtraCalc::Result ExtraCalc::F_ToBinary(const QString& text)
{
    if (!NumberText::F_IsNumber(text))
        return refused(notANumber);
    qint32 value = 0;
    if (!toInt32(text, value))
        return refused(badValue);
    // A negative value gives an empty answer and an empty message, so ok() holds and nothing is
    // shown.
    if (value < 0)
        return {};
    return {QString::number(value, 2), {}};
}

ExtraCalc::Result ExtraCalc::F_FromHex(const QString& text)
{
    // One to eight hex digits, with optional surrounding whitespace, always fit in 32 bits, so
    // toUInt below cannot overflow.
    static const QRegularExpression hex(u"^\\s*[0-9A-Fa-f]{1,8}\\s*$"_s);
    if (!hex.match(text).hasMatch())
        return refused(badValue);
    const quint32 value = text.trimmed().toUInt(nullptr, 16);
    // Read as signed, the hex is the reverse of F_ToHex: "FFFFFFFF" gives -1, and "80000000" gives
    // -2147483648.
    return {QString::number(static_cast<qint32>(value)), {}};
}

ExtraCalc::Result ExtraCalc::F_Prime(const QString& text)
{
    if (!NumberText::F_IsNumber(text))
        return refused(notANumber);
    const double value = NumberText::F_Read(text);
    // 0 and 1 are refused outright, but 1.4 passes this test and rounds to 1 below, which is
    // reported as not prime.
    if (value == 0 || value == 1)
        return refused(notANumber);
    // Divisors are tried as exact integers; beyond 2^53 a double no longer holds them.
    if (std::abs(value) > 9007199254740992.0)
        return refused(badValue);
    const double m = NumberText::F_RoundEven(value);
    // Negative numbers and anything that rounds below 2 are reported as not prime. For example,
    // 0.5 rounds to 0.
    if (m < 2)
        return {u"これは素数じゃないよ"_s, {}};
    const auto whole = static_cast<quint64>(m);
    // Trial division up to the square root. For whole = 91, divisor 7 divides it before the loop
    // reaches 10, since 10 × 10 > 91.
    for (quint64 divisor = 2; divisor * divisor <= whole; ++divisor)
        if (whole % divisor == 0)
            return {u"これは素数じゃないよ"_s, {}};
    return {u"これは素数だよ"_s, {}};
}

ExtraCalc::Result ExtraCalc::F_LeapYear(const QString& text)
{
    if (!NumberText::F_IsNumber(text) || NumberText::F_Read(text) == 0)
        return refused(notANumber);
    const double year = NumberText::F_RoundEven(NumberText::F_Read(text));
    if (!std::isfinite(year))
        return refused(badValue);
    // Applies the Gregorian rule. 2000 is a leap year by the 400 test. 1900 passes the 4 test but
    // fails the 100 test, so it is not. For negative years, fmod gives -0, which still compares
    // equal to 0.
    const bool leap = std::fmod(year, 400) == 0 || (std::fmod(year, 4) == 0 && std::fmod(year, 100) != 0);
    return {leap ? u"その年はうるう年だぜ！"_s : u"その年はうるう年じゃない！"_s, {}};
}
