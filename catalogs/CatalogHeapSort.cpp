/*
 * Orders key indexes with a max-heap kept in a 1-based list. Each new entry is sifted up to build
 * the heap; then the root is repeatedly swapped to the end and the new root sifted down, leaving
 * ascending order. With no keys only slot 0 exists and the order is empty.
 */
#include "catalogs/CatalogHeapSort.h"

#include <utility>

namespace {

struct Entry {
    QString key;
    qsizetype index;
};

bool greater(const Entry& a, const Entry& b)
{
    return QString::compare(a.key, b.key, Qt::CaseSensitive) > 0;
}

} // namespace

QList<qsizetype> CatalogHeapSort::F_Order(const QList<QString>& keys)
{
    // Positions count from 1 so that the parent of p is p / 2; slot 0 is unused.
    const qsizetype n = keys.size();
    QList<Entry> heap(n + 1);
    for (qsizetype i = 0; i < n; ++i)
        heap[i + 1] = Entry{keys.at(i), i};

    for (qsizetype added = 2; added <= n; ++added) {
        for (qsizetype p = added; p > 1 && greater(heap.at(p), heap.at(p / 2)); p /= 2)
            std::swap(heap[p], heap[p / 2]);
    }
    // The loop stops with two items left; the check below orders positions 1 and 2.
    for (qsizetype last = n; last > 2; --last) {
        std::swap(heap[1], heap[last]);
        const qsizetype size = last - 1;
        qsizetype p = 1;
        while (2 * p <= size) {
            qsizetype child = 2 * p;
            if (child + 1 <= size && greater(heap.at(child + 1), heap.at(child)))
                ++child;
            if (!greater(heap.at(child), heap.at(p)))
                break;
            std::swap(heap[p], heap[child]);
            p = child;
        }
    }
    // Example: for keys {"b","a"}, building leaves b at the root and the loop is skipped, so this
    // swap gives the order {1, 0}.
    if (n >= 2 && greater(heap.at(1), heap.at(2)))
        std::swap(heap[1], heap[2]);

    QList<qsizetype> order;
    order.reserve(n);
    for (qsizetype i = 1; i <= n; ++i)
        order.append(heap.at(i).index);
    return order;
}
