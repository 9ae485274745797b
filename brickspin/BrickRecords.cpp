/*
 * Reads and writes the records as text keys in one INI section through modINI. F_Read fills a
 * BrickRecords, parsing each number with F_ParseNumber and falling back key by key. F_Write writes
 * every name and score in one call, creating the folder first.
 */
#include "brickspin/BrickRecords.h"

#include "common/modINI.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>

using namespace Qt::StringLiterals;

QString BrickRecords::F_DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/hakoniwa/BRKSPN.ini"_s;
}

// Keeps an optional sign, digits and at most one point, stopping at the first other character. For
// example, "12.5x" reads 12.5 and rounds to 12, while "13.5" rounds to 14.
std::optional<qint16> BrickRecords::F_ParseNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    QString number;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        number += t[i++];
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            number += c;
        } else if (c == u'.' && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    // Text with no leading number, such as "abc", gives 0 rather than no value.
    if (!ok)
        return qint16(0);
    const double rounded = std::nearbyint(value);  // the default rounding mode is half to even
    // A number outside 16 bits gives no value, so the caller's fallback applies.
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

BrickRecords BrickRecords::F_Read(const QString& path)
{
    BrickRecords r;
    // A missing key reads as the fallback's own text, and an out-of-range number also falls back.
    const auto number = [&path](const QString& key, qint16 fallback) {
        const QString text = modINI::F_ReadIni(kSection, key, QString::number(fallback), path);
        return F_ParseNumber(text).value_or(fallback);
    };
    // The highest stage is capped at 10; lower values are kept as read.
    r.maxStage = std::min<int>(number(u"MAXSTAGE"_s, 0), 10);
    r.bestTotal = number(u"g_intRankScoreT"_s, 0);
    r.bestTotalName = modINI::F_ReadIni(kSection, u"g_strRankNameT"_s, kNobody, path);
    for (int stage = 1; stage <= 10; ++stage) {
        const auto i = static_cast<size_t>(stage - 1);
        r.stageName[i] = modINI::F_ReadIni(kSection, u"g_strRankName_%1"_s.arg(stage), kNobody, path);
        r.stageBest[i] = number(u"g_intRankScore_%1"_s.arg(stage), 0);
    }
    return r;
}

bool BrickRecords::F_Write(const QString& path, std::optional<int> newMaxStage, QString* error) const
{
    QList<QPair<QString, QString>> pairs;
    pairs.append({u"g_intRankScoreT"_s, QString::number(bestTotal)});
    pairs.append({u"g_strRankNameT"_s, bestTotalName});
    for (int stage = 1; stage <= 10; ++stage) {
        const auto i = static_cast<size_t>(stage - 1);
        pairs.append({u"g_strRankName_%1"_s.arg(stage), stageName[i]});
        pairs.append({u"g_intRankScore_%1"_s.arg(stage), QString::number(stageBest[i])});
    }
    // MAXSTAGE is only raised, never lowered or rewritten with the same value.
    if (newMaxStage && maxStage < *newMaxStage)
        pairs.append({u"MAXSTAGE"_s, QString::number(*newMaxStage)});
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = u"フォルダ「%1」を作れません。"_s.arg(folder);
        return false;
    }
    QString reason;
    if (modINI::F_WriteIniMany(kSection, pairs, path, &reason))
        return true;
    // The error gives the path, then a CRLF, then modINI's reason.
    if (error)
        *error = path + u"\r\n"_s + reason;
    return false;
}
