#pragma once

#include "catalogs/CatalogRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

// Where each text of a catalog list goes on paper, in character cells (a column is 1/12 inch,
// a row 1/6 inch), and the texts of the window that chooses the optional items.
class CatalogPrintLayout {
public:
    static constexpr int kOptionCount = 6;

    struct Item {
        int row = 0;
        int column = 0;
        QString text;
        bool operator==(const Item&) const = default;
    };
    using Page = QList<Item>;

    // `options` holds the six check boxes; missing ones count as off. No records, no pages.
    static QList<Page> F_Pages(CatalogKind kind, const QList<CatalogRecord>& records, const QList<bool>& options);

    // The captions of the six boxes; an empty caption is a box the catalog does not show.
    static QStringList F_OptionCaptions(CatalogKind kind);
    static QString F_Caption(CatalogKind kind);
    static QString F_Information(CatalogKind kind);
    static QString F_Sample(CatalogKind kind);
};
