#pragma once

#include "catalogs/CatalogLayout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// One record of a catalog, kept as the bytes it has in the file so that a record read and
// written back, or exported, is the same byte for byte whatever its texts hold.
class CatalogRecord {
public:
    // A record with every text blank and every flag off.
    explicit CatalogRecord(const CatalogLayout& layout);
    // `bytes` must be exactly one record long.
    static CatalogRecord fromBytes(const CatalogLayout& layout, QByteArrayView bytes);

    const CatalogLayout& layout() const { return *m_layout; }
    const QByteArray& bytes() const { return m_bytes; }

    // The field's bytes, and the same without the blanks around them.
    QByteArrayView fieldBytes(int field) const;
    QByteArray trimmedBytes(int field) const;
    // The field's text with its padding, as the sort and the search see it. A double-byte
    // character cut at the field's end (older files cut by bytes) is left out.
    QString text(int field) const;
    // The text without the blanks around it, as the window shows it.
    QString shownText(int field) const;
    bool isBlank(int field) const { return trimmedBytes(field).isEmpty(); }
    // A list field's entry: the index of its text in the list, 0 (blank) when it is none of them.
    int listIndex(int field) const;
    qint16 flag(int field) const;

    // Stores a text padded with blanks and cut to the field's bytes, never inside a double-byte
    // character. Empty on success, else why the text cannot be stored (nothing is changed).
    QString setText(int field, const QString& text);
    void setFlag(int field, qint16 value);

    // The number of bytes `text` takes in the file, or -1 with `badCharacter` set when code
    // page 932 cannot hold one of its characters.
    static qsizetype F_StoredLength(const QString& text, QString* badCharacter = nullptr);

private:
    const CatalogLayout* m_layout;
    QByteArray m_bytes;
};
