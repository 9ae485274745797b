#pragma once

#include "archive/clsArchiver.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The texts the archive manager shows for sizes, entries, dumps and logs.
namespace ArchiveText {

// 1024 → "1,024Byte", 1025 → "1.00 KByte", then " MByte", " GByte".
QString F_GetSizeText(qint64 bytes);
// "ファイル名　　<name>", "圧縮前サイズ　<size>バイト", … : the six rows of an entry's details;
// the compressed-size and ratio rows are left out when the compressed size is 0.
QStringList F_EntryDetailRows(const EntryInfo& entry);
// Entry table texts: ratio "12.5%", date and time "yyyy/MM/dd hh:mm:ss".
QString F_RatioText(const EntryInfo& entry);
QString F_DateText(const EntryInfo& entry);
// Hex dump of the first 128 bytes: 8 lines of address, 16 hex fields and 16 characters, CR LF.
// An unreadable file gives an empty text.
QString F_GetBinaryData(const QString& path, int lastIndex = 127);
QString F_DumpHeader();
// Rows an error log adds to the log list: split at every CR LF, empty pieces kept; no CR LF, none.
QStringList F_LogRows(const QString& errorLog);

} // namespace ArchiveText
