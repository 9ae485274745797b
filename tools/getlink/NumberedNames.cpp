/*
 * Turns the number boxes' texts into numbers and builds the name list. It checks the source, the
 * range and the name parts in that order, and returns the first refusal met.
 */
#include "tools/getlink/NumberedNames.h"

#include "common/clsString.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

QString numberText(int number, const NumberedNames::Request& request)
{
    if (request.target == NumberedNames::Target::Extension)
        return u"%1"_s.arg(number, 3, 10, QChar(u'0'));
    if (request.form == NumberedNames::Form::Plain)
        return QString::number(number);
    // Two digits are used only when the end box held exactly two characters: end "10" gives "08",
    // while "5" or "100" give "008". A number wider than the padding is never cut.
    const int width = request.endDigitsTyped == 2 ? 2 : 3;
    return u"%1"_s.arg(number, width, 10, QChar(u'0'));
}

}  // namespace

int NumberedNames::F_Number(const QString& boxText)
{
    QString digits;
    for (const QChar c : boxText) {
        if (c.isDigit())
            digits += c;
    }
    // Digits are gathered from anywhere in the text before the first three are taken: "1a2" gives
    // 12, and "1234" gives 123.
    return digits.isEmpty() ? 0 : digits.left(3).toInt();
}

QString NumberedNames::F_ClampBoxText(const QString& boxText)
{
    return boxText.size() > 3 ? u"999"_s : boxText;
}

NumberedNames::Result NumberedNames::F_Make(const clsString& strings, const Request& request)
{
    Result result;
    if (blank(request.source)) {
        result.refusal = refusalEmpty();
        return result;
    }
    if (F_RangeInvalid(request.start, request.end)) {
        result.refusal = refusalRange();
        return result;
    }
    const QString name = strings.F_GetNoExtension(request.source);
    const QString extension = strings.F_GetExtension(request.source);
    if (blank(name) || blank(extension)) {
        result.refusal = refusalParts();
        return result;
    }
    // Both ends are included: 8 to 10 with source "A.lzh" and end typed as "10" gives A08.lzh,
    // A09.lzh and A10.lzh.
    for (int i = request.start; i <= request.end; ++i) {
        if (request.target == Target::Extension)
            result.text += name + u'.' + numberText(i, request) + u"\r\n"_s;
        else
            result.text += name + numberText(i, request) + u'.' + extension + u"\r\n"_s;
    }
    return result;
}

int NumberedNames::F_Percent(int number, int end)
{
    if (end <= 0)
        return 100;
    // Example: number 5 with end 10 gives 50.
    return int(std::lround(double(number) / double(end) * 100.0));
}

QString NumberedNames::refusalEmpty()
{
    return u"テキストが空です"_s;
}

QString NumberedNames::refusalRange()
{
    return u"連続数の設定が不正です。"_s;
}

QString NumberedNames::refusalParts()
{
    return u"ファイル名、または拡張子が入っていません。"_s;
}
