/*
 * Writes doubles as decimal text with at most 15 significant digits and reads such text back.
 * F_Format gets the digits and exponent from Qt's 'e' format, drops trailing zeros, and then
 * writes fixed or exponent form. F_FormatRounded writes ten fixed decimals and falls back to
 * F_Format when more than 15 significant digits would show. F_Read and F_IsNumber match the same
 * number pattern.
 */
#include "dentaku/NumberText.h"

#include <QRegularExpression>
#include <cfenv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace NumberText {

namespace {

const QString numberPattern = u"[+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?"_s;

QString exponentForm(const QString& digits, int exponent)
{
    // The exponent has at least two digits: digits "125" with exponent -5 give "1.25E-05".
    QString text = digits.left(1);
    if (digits.size() > 1)
        text += u'.' + digits.mid(1);
    text += u'E' + QString(exponent < 0 ? u'-' : u'+');
    return text + QString::number(std::abs(exponent)).rightJustified(2, u'0');
}

QString fixedForm(const QString& digits, int exponent)
{
    // Digits "125" give "0.00125" at exponent -3, "12.5" at 1 and "12500" at 4, where the whole
    // part is padded with zeros.
    if (exponent < 0)
        return u"0."_s + QString(-exponent - 1, u'0') + digits;
    const QString whole = digits.left(exponent + 1).leftJustified(exponent + 1, u'0');
    const QString fraction = digits.mid(exponent + 1);
    return fraction.isEmpty() ? whole : whole + u'.' + fraction;
}

// Digits from the first non-zero one on, zeros before the point included.
qsizetype significantDigits(const QString& fixed)
{
    qsizetype count = 0;
    for (const QChar c : fixed) {
        if (c.isDigit() && (count > 0 || c != u'0'))
            ++count;
    }
    return count;
}

}  // namespace

QString F_Format(double value)
{
    // Zero, infinities and NaN all come out as "0".
    if (value == 0 || !std::isfinite(value))
        return u"0"_s;
    // 'e' with 14 decimals rounds to exactly 15 significant digits, exponent included.
    const QString scientific = QString::number(std::abs(value), 'e', 14);
    const qsizetype ePos = scientific.indexOf(u'e');
    QString digits = scientific.left(ePos).remove(u'.');
    const int exponent = scientific.mid(ePos + 1).toInt();
    // For 0.5 the 'e' text is "5.00000000000000e-01", so the digits "500000000000000" shrink to
    // "5" and fixedForm at exponent -1 gives "0.5".
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    const QString body = (exponent >= 15 || exponent < -4) ? exponentForm(digits, exponent)
                                                           : fixedForm(digits, exponent);
    return value < 0 ? u'-' + body : body;
}

QString F_FormatRounded(double value)
{
    QString text = QString::number(value, 'f', 10);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A small negative value rounds to "-0.0000000000", which the stripping above turns into "-0".
    if (text == u"-0"_s)
        return u"0"_s;
    // Ten decimals on a large value would show digits a double does not hold.
    return significantDigits(text) > 15 ? F_Format(value) : text;
}

double F_Read(const QString& text)
{
    static const QRegularExpression leading(u"^\\s*("_s + numberPattern + u')');
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return 0;
    QString number = match.captured(1);
    // The pattern accepts a bare trailing point such as "3."; it is removed before conversion.
    if (number.endsWith(u'.'))
        number.chop(1);
    return number.toDouble();
}

bool F_IsNumber(const QString& text)
{
    static const QRegularExpression whole(u"^\\s*"_s + numberPattern + u"\\s*$"_s);
    return whole.match(text).hasMatch();
}

double F_RoundEven(double value)
{
    // nearbyint follows the current rounding mode, which by default sends halves to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

}  // namespace NumberText
