/*
 * Builds the entries for sizes 8 to 20 through F_Entry, and reads a size back from an entry's last
 * two characters, as " 8" trimmed to "8" gives 8.
 */
#include "tools/text/FontSizeList.h"

using namespace Qt::StringLiterals;

QStringList FontSizeList::F_Entries()
{
    QStringList entries;
    for (int size = 8; size <= 20; ++size)
        entries.append(F_Entry(size));
    return entries;
}

QString FontSizeList::F_Entry(int size)
{
    return u"フォントサイズ - "_s + QString::number(size).rightJustified(2, u' ');
}

int FontSizeList::F_SizeOf(const QString& entry)
{
    bool ok = false;
    const int size = entry.right(2).trimmed().toInt(&ok);
    return ok ? size : 0;
}
