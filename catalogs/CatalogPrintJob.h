#pragma once

#include "catalogs/CatalogPrintLayout.h"

#include <QList>
#include <QString>

class QPrinter;

// Puts laid-out catalog pages on paper in "ＭＳ 明朝" 12 pt, one character cell being 1/12 inch
// wide and 1/6 inch high, counted from the printable area's corner.
class CatalogPrintJob {
public:
    // Empty when printed, else why not.
    static QString F_Print(QPrinter& printer, const QList<CatalogPrintLayout::Page>& pages);
};
