/*
 * Sorts the rename list by one of eight entries taken in pairs: entry / 2 picks the key (name,
 * extension, size or time) and entry % 2 reverses the order. F_Sort builds each key once and pairs
 * it with the item's index. It stable-sorts those pairs and then copies the items out in the new
 * order.
 */
#include "tools/rename/ReNameSort.h"

#include "common/clsFileDate.h"
#include "platform/FileTimes.h"
#include "tools/rename/ReNameNaming.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

QStringList ReNameSort::names()
{
    return {u"ファイル名でソート"_s, u"ファイル名でソート(逆)"_s, u"拡張子でソート"_s, u"拡張子でソート(逆)"_s,
            u"サイズでソート"_s, u"サイズでソート(逆)"_s, u"更新時間でソート"_s, u"更新時間でソート(逆)"_s};
}

QString ReNameSort::F_Key(int entry, const QByteArray& folderNative, const ReNameItem& item)
{
    // Entry 5 gives 5 / 2 = 2, size, and 5 % 2 = 1, reversed.
    switch (entry / 2) {
    case 0: return item.name;
    case 1: return ReNameNaming::F_Extension(item.name);
    default: break;
    }
    FileTimes::Stamps stamps;
    const bool read = FileTimes::F_Read(folderNative + item.raw, stamps);
    if (entry / 2 == 2)
        return QString::number(read ? stamps.size : 0).rightJustified(14, u'0');
    return read ? clsFileDate::F_StampText(stamps.written) : clsFileDate::F_StampText(0);
}

QList<ReNameItem> ReNameSort::F_Sort(int entry, const QByteArray& folderNative, const QList<ReNameItem>& items)
{
    struct Keyed {
        QString key;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i)
        keyed.push_back({F_Key(entry, folderNative, items.at(i)), i});
    std::stable_sort(keyed.begin(), keyed.end(), [&items](const Keyed& a, const Keyed& b) {
        const int c = a.key.compare(b.key, Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        return items.at(a.index).name.compare(items.at(b.index).name, Qt::CaseInsensitive) < 0;
    });
    // The reversal comes after the sort, so ties broken by name come out reversed as well.
    if (entry % 2 == 1)
        std::reverse(keyed.begin(), keyed.end());
    QList<ReNameItem> sorted;
    sorted.reserve(items.size());
    for (const Keyed& k : keyed)
        sorted.append(items.at(k.index));
    return sorted;
}
