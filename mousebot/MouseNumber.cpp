#include "mousebot/MouseNumber.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr double kLow = std::numeric_limits<qint16>::min();
constexpr double kHigh = std::numeric_limits<qint16>::max();

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value);  // the default rounding mode is half to even
    if (rounded < kLow || rounded > kHigh)
        return std::nullopt;
    return static_cast<int>(rounded);
}

int leadingNumber(QString text)
{
    text.remove(u',');
    static const QRegularExpression leading(u"^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"_s);
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return 0;
    const double value = match.captured(0).trimmed().toDouble();
    return static_cast<int>(std::nearbyint(std::clamp(value, kLow, kHigh)));
}

} // namespace

int MouseNumber::F_BoxNumber(const QString& text)
{
    if (const auto value = wholeNumber(text))
        return *value;
    return leadingNumber(text);
}
