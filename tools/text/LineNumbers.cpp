/*
 * Splits the text at "\n" and rebuilds it with a zero-padded number and a blank in front of each
 * line, reserving room for the added characters first.
 */
#include "tools/text/LineNumbers.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString LineNumbers::F_Number(const QString& text)
{
    if (text.isEmpty())
        return u"1"_s;
    const QStringList lines = text.split(u'\n');
    const int digits = qMin(8, int(QString::number(lines.size()).size()));
    QString out;
    out.reserve(text.size() + lines.size() * (digits + 2));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out.append(u'\n');
        out.append(QString::number(i + 1).rightJustified(digits, u'0'));
        out.append(u' ');
        out.append(lines.at(i));
    }
    return out;
}
