#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

// Prints the editor's lines in character cells (see PrintLayout) in "ＭＳ 明朝" at the chosen
// size: the heading on the first page, then the lines, a new page whenever one is full.
class TextPrintJob {
public:
    // Empty when the document was printed, else why not.
    static QString F_Print(QPrinter& printer, const QString& heading, const QStringList& lines, int fontSize);
};
