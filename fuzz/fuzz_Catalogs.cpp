// Arbitrary bytes as the records of each catalog: reading, showing, exporting, laying out for
// print and sorting must never crash, a record keeps its length whatever is stored in it, and
// the sort gives its keys in order.
#include "catalogs/CatalogCsv.h"
#include "catalogs/CatalogHeapSort.h"
#include "catalogs/CatalogPrintLayout.h"
#include "catalogs/CatalogRecord.h"

#include <QByteArrayView>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void fuzzLayout(const CatalogLayout& layout, QByteArrayView data)
{
    QList<CatalogRecord> records;
    for (qsizetype at = 0; at + layout.recordLength <= data.size() && records.size() < 64; at += layout.recordLength)
        records.append(CatalogRecord::fromBytes(layout, data.sliced(at, layout.recordLength)));
    if (records.isEmpty() && !data.isEmpty()) {
        // Short inputs still reach the fields: they fill the start of a blank record.
        QByteArray bytes = CatalogRecord(layout).bytes();
        bytes.replace(0, data.size(), data.toByteArray());
        records.append(CatalogRecord::fromBytes(layout, bytes.left(layout.recordLength)));
    }
    QList<QString> keys;
    for (CatalogRecord& record : records) {
        for (int field = 0; field < layout.fields.size(); ++field) {
            const CatalogField& f = layout.fields.at(field);
            if (f.type == CatalogField::Type::Flag) {
                record.setFlag(field, record.flag(field));
                continue;
            }
            const QString text = record.text(field);
            check(record.listIndex(field) >= 0);
            // A text shown can be stored again unless it holds what no code page 932 byte gives.
            CatalogRecord copy = record;
            if (copy.setText(field, record.shownText(field)).isEmpty())
                check(copy.bytes().size() == layout.recordLength);
            // Text typed by the user, here the raw bytes read as Latin-1 and doubled, is cut
            // at a character and padded to the field.
            if (copy.setText(field, text + QString::fromLatin1(record.fieldBytes(field))).isEmpty())
                check(copy.bytes().size() == layout.recordLength && copy.text(field).size() <= f.width);
        }
        keys.append(record.text(layout.sortKeys.first().field));
        check(CatalogCsv::F_Line(record).endsWith("\r\n"));
    }
    const QList<qsizetype> order = CatalogHeapSort::F_Order(keys);
    check(order.size() == keys.size());
    for (qsizetype i = 1; i < order.size(); ++i)
        check(QString::compare(keys.at(order.at(i - 1)), keys.at(order.at(i))) <= 0);
    const QList<bool> options(CatalogPrintLayout::kOptionCount, !data.isEmpty() && (data.at(0) & 1));
    for (const CatalogPrintLayout::Page& page : CatalogPrintLayout::F_Pages(layout.kind, records, options)) {
        for (const CatalogPrintLayout::Item& item : page)
            check(item.row >= 5 && item.row <= 62);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const CatalogKind kind : {CatalogKind::Card, CatalogKind::Movie, CatalogKind::CD})
        fuzzLayout(CatalogLayout::of(kind), bytes);
    return 0;
}
