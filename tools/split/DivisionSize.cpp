/*
 * Turns the checked size option into a piece size in bytes: a fixed entry gives its listed size,
 * and the custom entry parses the size box. The trimmed box text comes back in the result so the
 * caller can show it.
 */
#include "tools/split/DivisionSize.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

const QList<DivisionSize::Entry>& DivisionSize::entries()
{
    // Built once on first use; an entry's position is the index F_PieceSize receives, with the
    // custom entry at kCustomIndex.
    static const QList<Entry> list = {
        {u"1.44MB"_s, u"1.44MB(&A)"_s, 1457000},
        {u"1.25MB"_s, u"1.25MB(&B)"_s, 1250000},
        {u"1.00MB"_s, u"1.00MB(&C)"_s, 1048576},
        {u"2.00MB"_s, u"2.00MB(&D)"_s, 2097152},
        {u"5.00MB"_s, u"5.00MB(&E)"_s, 5242880},
        {u"10.00MB"_s, u"10.00MB(&F)"_s, 10485760},
        {u"任意のサイズ"_s, u"任意のサイズ(MB)(&F)"_s, 0},
    };
    return list;
}

DivisionSize::Result DivisionSize::F_PieceSize(int index, const QString& sizeBoxText)
{
    Result result;
    result.trimmed = sizeBoxText;
    // Covers -1 for no checked entry; the box text is returned unchanged.
    if (index < 0 || index >= entries().size())
        return {0, u"指定の分割サイズが不正です。"_s, sizeBoxText};
    if (index != kCustomIndex) {
        result.bytes = entries().at(index).bytes;
        return result;
    }
    result.trimmed = sizeBoxText.trimmed();
    const QString& text = result.trimmed;
    if (text.isEmpty()) {
        result.error = u"分割サイズを指定して下さい！"_s;
        return result;
    }
    // Numeric as a number reader would take it: "1.5" and "1e1" are numbers, "5MB" is not.
    bool numeric = false;
    // Parsed with the C locale, so the decimal mark is "." whatever the system locale.
    const double value = QLocale::c().toDouble(text, &numeric);
    if (!numeric || !std::isfinite(value)) {
        result.error = u"指定の分割サイズが不正です。"_s;
        return result;
    }
    // Any decimal point is refused before the value is checked, so even "2.0" gets the
    // whole-number message.
    if (text.contains(u'.')) {
        result.error = u"指定の分割サイズは99までの自然数(1, 2, ..., 99)を入力して下さい。"_s;
        return result;
    }
    // "1e1" reaches here as 10 and is accepted; "0" and "100" fail the range.
    if (value != std::floor(value) || value < 1 || value > kMaxMegabytes) {
        result.error = u"分割サイズは1～99までの値で設定して下さい！"_s;
        return result;
    }
    // Whole megabytes of 1048576 bytes: 10 gives 10485760.
    result.bytes = qint64(value) * kMegabyte;
    return result;
}
