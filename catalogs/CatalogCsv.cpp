#include "catalogs/CatalogCsv.h"

QByteArray CatalogCsv::F_Line(const CatalogRecord& record)
{
    // Built from the stored bytes, so a text comes out exactly as it is in the record file.
    QByteArray line;
    const QList<CatalogField>& fields = record.layout().fields;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line.append(',');
        if (fields.at(i).type == CatalogField::Type::Flag)
            line.append(QByteArray::number(record.flag(i)));
        else
            line.append('"').append(record.trimmedBytes(i)).append('"');
    }
    return line.append("\r\n");
}

QByteArray CatalogCsv::F_Bytes(const QList<CatalogRecord>& records)
{
    QByteArray bytes;
    for (const CatalogRecord& record : records)
        bytes.append(F_Line(record));
    return bytes;
}
