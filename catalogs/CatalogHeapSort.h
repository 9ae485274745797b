#pragma once

#include <QList>
#include <QString>

// Orders the catalog's sort keys: a heap sort comparing by character code, so upper and lower
// case differ and hiragana come before katakana. It is not stable.
class CatalogHeapSort {
public:
    // The indexes of `keys` in ascending key order.
    static QList<qsizetype> F_Order(const QList<QString>& keys);
};
