/*
 * Holds one fixed-length record as raw code page 932 bytes and reads and writes its fields in
 * place through the layout's offsets and widths. Texts are padded with blanks to the field width,
 * and flags are 16-bit little-endian numbers in their field's first two bytes. The record keeps a
 * pointer to its layout, so the layout must outlive it; those from CatalogLayout::of do.
 */
#include "catalogs/CatalogRecord.h"

#include "platform/Cp932.h"

#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

bool isLeadByte(uchar byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Trail bytes of code page 932 are 0x40 and above, so a 0x20 byte is always a blank of its own.
QByteArrayView trimBlanks(QByteArrayView bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && bytes.at(begin) == ' ')
        ++begin;
    while (end > begin && bytes.at(end - 1) == ' ')
        --end;
    return bytes.sliced(begin, end - begin);
}

// The longest start of `bytes` that fits `width` without splitting a double-byte character.
qsizetype cutAt(const QByteArray& bytes, qsizetype width)
{
    // Example: with width 3 and two double-byte characters, the first ends at 2 and the second
    // would end at 4, so 2 bytes are kept and padding fills the third.
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype next = at + (isLeadByte(uchar(bytes.at(at))) ? 2 : 1);
        if (next > width)
            break;
        at = next;
    }
    return qMin(at, bytes.size());
}

} // namespace

// A new record is all blanks, with each flag field set to 0.
CatalogRecord::CatalogRecord(const CatalogLayout& layout)
    : m_layout(&layout), m_bytes(layout.recordLength, ' ')
{
    for (int i = 0; i < layout.fields.size(); ++i) {
        if (layout.fields.at(i).type == CatalogField::Type::Flag)
            setFlag(i, 0);
    }
}

CatalogRecord CatalogRecord::fromBytes(const CatalogLayout& layout, QByteArrayView bytes)
{
    CatalogRecord record(layout);
    // Bytes of any other length are ignored, and the blank record is returned.
    if (bytes.size() == layout.recordLength)
        record.m_bytes = bytes.toByteArray();
    return record;
}

QByteArrayView CatalogRecord::fieldBytes(int field) const
{
    const CatalogField& f = m_layout->fields.at(field);
    return QByteArrayView(m_bytes).sliced(f.offset, f.width);
}

QByteArray CatalogRecord::trimmedBytes(int field) const
{
    return trimBlanks(fieldBytes(field)).toByteArray();
}

QString CatalogRecord::text(int field) const
{
    const QByteArrayView raw = fieldBytes(field);
    const Cp932::Decoded whole = Cp932::decode(raw);
    if (whole.ok)
        return whole.text;
    // A lead byte left alone before the padding is the first half of a character that did not
    // fit: show the text without it, still as wide as the field.
    QByteArrayView content = raw;
    while (!content.isEmpty() && content.back() == ' ')
        content.chop(1);
    // Example: a field of six bytes holding "ab", a lone lead byte and two blanks decodes "ab",
    // then gains four blanks to stay six characters wide.
    if (!content.isEmpty() && isLeadByte(uchar(content.back()))) {
        const Cp932::Decoded cut = Cp932::decode(content.chopped(1));
        if (cut.ok)
            return cut.text + QString(raw.size() - content.size() + 1, u' ');
    }
    // For any other failure, the decoder's result for the whole field is returned.
    return whole.text;
}

QString CatalogRecord::shownText(int field) const
{
    QString value = text(field);
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && value.at(begin) == u' ')
        ++begin;
    while (end > begin && value.at(end - 1) == u' ')
        --end;
    return value.mid(begin, end - begin);
}

int CatalogRecord::listIndex(int field) const
{
    const QString value = shownText(field);
    const qsizetype index = m_layout->fields.at(field).entries.indexOf(value);
    // A text that is not among the entries maps to 0, the blank entry.
    return index < 0 ? 0 : int(index);
}

qint16 CatalogRecord::flag(int field) const
{
    return qFromLittleEndian<qint16>(fieldBytes(field).data());
}

QString CatalogRecord::setText(int field, const QString& text)
{
    const CatalogField& f = m_layout->fields.at(field);
    const Cp932::Encoded encoded = Cp932::encode(text);
    if (!encoded.ok)
        return u"「%1」の「%2」は保存できない文字です。"_s.arg(f.caption, encoded.badCharacter);
    // A text that is too long is cut at a character boundary to fit the width rather than refused.
    const qsizetype used = cutAt(encoded.bytes, f.width);
    QByteArray stored = encoded.bytes.left(used);
    stored.append(QByteArray(f.width - used, ' '));
    m_bytes.replace(f.offset, f.width, stored);
    return {};
}

void CatalogRecord::setFlag(int field, qint16 value)
{
    const CatalogField& f = m_layout->fields.at(field);
    qToLittleEndian<qint16>(value, m_bytes.data() + f.offset);
}

// Returns -1, and the bad character, when the text cannot be encoded; otherwise its full byte
// count before any cutting.
qsizetype CatalogRecord::F_StoredLength(const QString& text, QString* badCharacter)
{
    const Cp932::Encoded encoded = Cp932::encode(text);
    if (!encoded.ok) {
        if (badCharacter)
            *badCharacter = encoded.badCharacter;
        return -1;
    }
    return encoded.bytes.size();
}
