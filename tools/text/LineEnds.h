#pragma once

#include <QString>
#include <QStringView>

// How a text file ends its lines. The editor holds text with "\n" alone, as its text areas do;
// a file is saved back with the line ends it came with, new text with CR LF.
enum class LineEnd { CrLf, Lf, Cr };

class LineEnds {
public:
    // The line end most lines of the text use; CR LF when it has no line break, or on a tie.
    static LineEnd F_Detect(QStringView text);
    // Every CR LF, lone CR and lone LF becomes "\n".
    static QString F_ToEditor(QStringView text);
    // Every "\n" becomes the line end.
    static QString F_ToDisk(const QString& text, LineEnd lineEnd);
    // Bytes one line break takes on disk.
    static int F_Width(LineEnd lineEnd) { return lineEnd == LineEnd::CrLf ? 2 : 1; }
    static QString F_Name(LineEnd lineEnd);   // "CRLF", "LF", "CR"
};
