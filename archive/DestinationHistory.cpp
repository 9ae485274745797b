/*
 * Loads, reorders and saves the destination history through modINI, with one key per index in a
 * single section. F_Pick only works on the list in memory, so a caller loads, picks and then
 * saves.
 */
#include "archive/DestinationHistory.h"

#include "common/modINI.h"

using namespace Qt::StringLiterals;

namespace {
const QString kSection = u"Archive"_s;
QString key(int index) { return u"folder_"_s + QString::number(index); }
} // namespace

QStringList DestinationHistory::F_Load(const QString& settingsFile)
{
    QStringList entries;
    for (int i = 0; i < kKept; ++i) {
        const QString value = modINI::F_ReadIni(kSection, key(i), QString(), settingsFile);
        if (!value.isEmpty())
            entries << value;
    }
    return entries;
}

QStringList DestinationHistory::F_Pick(const QStringList& entries, const QString& path)
{
    const QString chosen = path.trimmed();
    QStringList out = entries;
    // Only the first nine entries are searched, and a duplicate further down is not removed here.
    // The cut to kKept below still drops anything past the eighth.
    for (int i = 0; i < qMin<qsizetype>(out.size(), 9); ++i) {
        if (out.at(i).trimmed() == chosen) {
            out.removeAt(i);
            break;
        }
    }
    out.prepend(chosen);
    return out.mid(0, kKept);
}

bool DestinationHistory::F_Save(const QString& settingsFile, const QStringList& entries, QString* error)
{
    QList<QPair<QString, QString>> pairs;
    for (int i = 0; i < qMin<qsizetype>(entries.size(), kKept); ++i)
        if (!entries.at(i).isEmpty())
            pairs.append({key(int(i)), entries.at(i)});
    // With nothing to write, the file is left untouched and the save counts as done.
    if (pairs.isEmpty())
        return true;
    return modINI::F_WriteIniMany(kSection, pairs, settingsFile, error);
}
