#pragma once

#include <QString>
#include <QStringView>

// The editor's status field: "current line / line count 、 characters 文字".
class TextStatus {
public:
    // Characters of the text, line breaks not counted, a surrogate pair counted once.
    static qsizetype F_CharCount(QStringView text);
    // `currentLine` and `lineCount` count from 1.
    static QString F_StatusText(int currentLine, int lineCount, qsizetype characters);
};
