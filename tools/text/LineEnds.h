#pragma once

#include <QString>
#include <QStringView>

// How a text file ends its lines. The editor holds text with "\n" alone, as its text areas do;
// a file is saved back with the line ends it came with, new text with CR LF.
//
// CR CR LF is a line end of its own: it is what a CR LF file becomes after a second conversion
// on the way from another system, and reading it as a CR followed by a CR LF would put a blank
// line after every line and lengthen the file when it is saved.
enum class LineEnd { CrLf, Lf, Cr, CrCrLf };

class LineEnds {
public:
    // How many line breaks of each kind a text holds.
    struct Census {
        qsizetype crlf = 0;
        qsizetype lf = 0;
        qsizetype cr = 0;
        qsizetype crcrlf = 0;
        // More than one kind is used.
        bool mixed() const;
    };

    static Census F_Count(QStringView text);
    // The line end most lines of the text use; CR LF when it has no line break, or on a tie
    // (then LF before CR before CR CR LF).
    static LineEnd F_Detect(QStringView text);
    // Every line end (CR CR LF, CR LF, lone CR, lone LF) becomes "\n".
    static QString F_ToEditor(QStringView text);
    // Every "\n" becomes the line end.
    static QString F_ToDisk(const QString& text, LineEnd lineEnd);
    // Bytes one line break takes on disk.
    static int F_Width(LineEnd lineEnd);
    static QString F_Name(LineEnd lineEnd);   // "CRLF", "LF", "CR", "CRCRLF"

private:
    // The length of the line end starting at `i`, 0 when there is none.
    static qsizetype breakAt(QStringView text, qsizetype i);
};
