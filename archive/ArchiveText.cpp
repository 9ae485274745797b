/*
 * Builds the texts the archive manager shows: size texts with fixed comma grouping, entry detail
 * rows, ratio and date cells, a hex dump of a file's first bytes and the rows of an error log.
 * Numbers go through the two local helpers and not QLocale, so the output does not change with the
 * user's locale. The functions keep no state and do not depend on each other's calls. Only the
 * dump reads the disk, through RegularFile.
 */
#include "archive/ArchiveText.h"

#include "platform/RegularFile.h"

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// "#,##0" and "#,##0.00" as the Japanese texts show them, whatever the user's locale.
QString grouped(qint64 value)
{
    // Grouping works on the magnitude, and the sign is put back afterwards. For 1234567 the digits
    // are "1234567", commas go in at 4 and then at 1, giving "1,234,567".
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return value < 0 ? u"-"_s + digits : digits;
}

QString groupedFraction(double value)
{
    // Two places, halves away from zero as the classic format did.
    const qint64 hundredths = qint64(value * 100.0 + 0.5);
    return grouped(hundredths / 100) + u'.' + QString::number(hundredths % 100).rightJustified(2, u'0');
}

} // namespace

namespace ArchiveText {

QString F_GetSizeText(qint64 bytes)
{
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = 1048576;
    constexpr qint64 kGiga = 1073741824;
    // Each unit boundary is inclusive, so exactly 1024 stays in bytes. 1536 falls to the next
    // branch: 1.5 becomes 150 hundredths and the text "1.50 KByte".
    if (bytes <= kKilo)
        return grouped(bytes) + u"Byte"_s;
    if (bytes <= kMega)
        return groupedFraction(double(bytes) / kKilo) + u" KByte"_s;
    if (bytes <= kGiga)
        return groupedFraction(double(bytes) / kMega) + u" MByte"_s;
    return groupedFraction(double(bytes) / kGiga) + u" GByte"_s;
}

QString F_RatioText(const EntryInfo& entry)
{
    // ratio is held in tenths of a percent: 125 gives "12" plus ".5", while 120 drops the fraction
    // and gives "12%".
    QString text = QString::number(entry.ratio / 10);
    if (entry.ratio % 10 != 0)
        text += u'.' + QString::number(entry.ratio % 10);
    return text + u'%';
}

QString F_DateText(const EntryInfo& entry)
{
    if (!entry.time.isValid())
        return {};
    return entry.time.toString(u"yyyy/MM/dd hh:mm:ss"_s);
}

QStringList F_EntryDetailRows(const EntryInfo& entry)
{
    QStringList rows;
    rows << u"ファイル名　　"_s + entry.name;
    rows << u"圧縮前サイズ　"_s + grouped(entry.originalSize) + u"バイト"_s;
    if (entry.compressedSize != 0) {
        rows << u"圧縮後サイズ　"_s + grouped(entry.compressedSize) + u"バイト"_s;
        rows << u"圧縮率　　　　"_s + F_RatioText(entry);
    }
    rows << u"属性　　　　　"_s + entry.attribute;
    rows << u"日付と時間　　"_s + F_DateText(entry);
    return rows;
}

QString F_GetBinaryData(const QString& path, int lastIndex)
{
    if (lastIndex < 0)
        return {};
    int fd = -1;
    const RegularFile::Result file = RegularFile::open(path, &fd);
    if (!file.ok())
        return {};
    // Bytes past the end of a short file count as 0.
    QByteArray bytes(lastIndex + 1, '\0');
    qsizetype got = 0;
    // read may return fewer bytes than asked, hence the loop. A return of 0 is the end of the file
    // and leaves the rest of the buffer at zero. An error closes the descriptor and gives an empty
    // text.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0) {
            ::close(fd);
            return {};
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);

    QString dump;
    QString hex;
    QString letters;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar byte = uchar(bytes[i]);
        hex += QString::number(byte, 16).toUpper().rightJustified(2, u'0') + u' ';
        // Only printable ASCII other than the space shows as itself; the space, control bytes and
        // bytes above 126 become a blank.
        letters += (byte >= 33 && byte <= 126) ? QChar(char16_t(byte)) : QChar(u' ');
        // A line is written after every sixteenth byte, with the offset of its first byte as eight
        // hex digits: byte 15 gives "00000000", byte 31 gives "00000010".
        if (i % 16 == 15) {
            dump += QString::number(i / 16 * 16, 16).toUpper().rightJustified(8, u'0') + u' ' + hex
                    + letters + u"\r\n"_s;
            hex.clear();
            letters.clear();
        }
    }
    return dump;
}

QString F_DumpHeader()
{
    return u"ADDRESS  +0 +1 +2 +3 +4 +5 +6 +7 +8 +9 +A +B +C +D +E +F 0123456789ABCDEF"_s;
}

QStringList F_LogRows(const QString& errorLog)
{
    if (!errorLog.contains(u"\r\n"_s))
        return {};
    return errorLog.split(u"\r\n"_s);
}

} // namespace ArchiveText
