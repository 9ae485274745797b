#pragma once

#include <QString>
#include <QStringList>

// The extension filter's catalogue of common file types and its rules for typed patterns.
class ExtensionCatalogue {
public:
    // Each entry: the pattern padded with blanks to five characters, one blank, a description.
    static QStringList entries();
    // The pattern of an entry: its first six characters, trimmed.
    static QString F_PatternOf(const QString& entry);
    // A typed pattern is "*." and at least one more character, with no further ".".
    static bool F_IsValidPattern(const QString& trimmed);
    // The first entry whose extension starts with the letter (A-Z, either case); -1 when none.
    static int F_IndexForLetter(const QStringList& entries, QChar letter);
};
