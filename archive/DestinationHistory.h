#pragma once

#include <QString>
#include <QStringList>

// The destination drop-down's history in the settings file: keys "folder_0" (newest) to
// "folder_7" of section "Archive".
class DestinationHistory {
public:
    static constexpr int kKept = 8;

    // Non-empty entries in key order.
    static QStringList F_Load(const QString& settingsFile);
    // The list after choosing `path`: the same path (trimmed) found among the first nine entries
    // leaves its old place, the path goes on top, and only the newest kKept stay.
    static QStringList F_Pick(const QStringList& entries, const QString& path);
    // Writes the non-empty entries under their index; false with `error` when the file refused.
    static bool F_Save(const QString& settingsFile, const QStringList& entries, QString* error);
};
