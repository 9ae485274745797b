#include "mousebot/MouseStep.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxField = 9999;

std::optional<int> digitsAt(QStringView line, qsizetype from, qsizetype count)
{
    const QStringView part = line.mid(from, count);
    if (part.size() != count)
        return std::nullopt;
    for (QChar c : part) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return part.toInt();
}

QString fourDigits(int value)
{
    return u"%1"_s.arg(value, 4, 10, QChar(u'0'));
}

} // namespace

const QStringList& MouseStep::kindTexts()
{
    static const QStringList texts{
        u"左クリック"_s, u"左ドラッグ開始"_s, u"左ドラッグ終了"_s,
        u"右クリック"_s, u"右ドラッグ開始"_s, u"右ドラッグ終了"_s,
        u"中クリック"_s, u"中ドラッグ開始"_s, u"中ドラッグ終了"_s,
        u"移動のみ"_s, u"ダブルクリック"_s,
    };
    return texts;
}

bool MouseStep::fitsListLine() const
{
    return wait >= 0 && wait / 10 <= kMaxField && x >= 0 && x <= kMaxField && y >= 0 && y <= kMaxField
        && validKind(kind);
}

QString MouseStep::F_ListLine() const
{
    return fourDigits(wait / 10) + u'.' + QString::number(wait % 10) + u"秒後に座標("_s + fourDigits(x)
        + u" , "_s + fourDigits(y) + u")で"_s + u"%1"_s.arg(kind, 2, 10, QChar(u'0')) + u'('
        + kindTexts().value(kind) + u")を実行"_s;
}

std::optional<MouseStep> MouseStep::F_FromListLine(QStringView line)
{
    // 1-based positions: seconds 1-4, tenths 6, X 13-16, Y 20-23, kind 26-27.
    const auto seconds = digitsAt(line, 0, 4);
    const auto tenths = digitsAt(line, 5, 1);
    const auto x = digitsAt(line, 12, 4);
    const auto y = digitsAt(line, 19, 4);
    const auto kind = digitsAt(line, 25, 2);
    if (!seconds || !tenths || !x || !y || !kind || !validKind(*kind))
        return std::nullopt;
    return MouseStep{*tenths + 10 * *seconds, *x, *y, *kind};
}

QString MouseStep::F_FileLine() const
{
    return fourDigits(wait / 10) + u'.' + QString::number(wait % 10) + u'\t' + QString::number(x) + u'\t'
        + QString::number(y) + u'\t' + QString::number(kind);
}

std::optional<MouseStep> MouseStep::F_FromFileLine(QStringView line)
{
    const QList<QStringView> fields = line.split(u'\t');
    if (fields.size() != 4)
        return std::nullopt;
    const QStringView time = fields[0];
    if (time.size() < 5)
        return std::nullopt;
    bool okSeconds = false;
    bool okTenths = false;
    bool okX = false;
    bool okY = false;
    bool okKind = false;
    const int seconds = time.left(4).trimmed().toInt(&okSeconds);
    const int tenths = time.right(1).toInt(&okTenths);
    MouseStep step{0, fields[1].trimmed().toInt(&okX), fields[2].trimmed().toInt(&okY),
                   fields[3].trimmed().toInt(&okKind)};
    if (!okSeconds || !okTenths || !okX || !okY || !okKind || seconds < 0 || tenths < 0)
        return std::nullopt;
    step.wait = tenths + 10 * seconds;
    if (!step.fitsListLine())
        return std::nullopt;
    return step;
}
