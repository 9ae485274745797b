#pragma once

#include "catalogs/CatalogRecord.h"

#include <QByteArray>
#include <QList>

// The CSV form of a catalog: one line per record in code page 932, texts trimmed and quoted
// (a quote inside stays single, as older readers of these files expect), flags as numbers.
class CatalogCsv {
public:
    static QByteArray F_Line(const CatalogRecord& record);
    static QByteArray F_Bytes(const QList<CatalogRecord>& records);
};
