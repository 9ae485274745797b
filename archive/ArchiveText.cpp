#include "archive/ArchiveText.h"

namespace ArchiveText {

QString F_GetSizeText(qint64 bytes) { return QString::number(bytes); }
QStringList F_EntryDetailRows(const EntryInfo&) { return {}; }
QString F_RatioText(const EntryInfo&) { return {}; }
QString F_DateText(const EntryInfo&) { return {}; }
QString F_GetBinaryData(const QString&, int) { return {}; }
QString F_DumpHeader() { return {}; }
QStringList F_LogRows(const QString&) { return {}; }

} // namespace ArchiveText
