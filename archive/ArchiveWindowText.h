#pragma once

#include <QString>
#include <QStringList>

class ArchiverSet;

// Texts of the archive manager's windows that follow from its state alone.
namespace ArchiveWindowText {

// The file box pattern of the filter buttons: archives, split pieces, programs; `all` wins over
// the others, and nothing ticked lists nothing.
QString F_FilterPattern(bool archives, bool splitPieces, bool programs, bool all);
// "解凍・結合先 [<root>] 空容量 = <size>", or "解凍・結合先" when the free space is unknown (< 0).
QString F_DestinationCaption(const QString& root, qint64 freeBytes);
// "つつみや　<n>個のファイル選択中", or "つつみや" when nothing is selected.
QString F_SelectionCaption(int selected);
// One row per library of the back-end list, "なし" for the absent ones.
QStringList F_BackendRows(const ArchiverSet& set);

} // namespace ArchiveWindowText
