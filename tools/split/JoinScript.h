#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The two scripts written beside the pieces that join them back into the source's name when run
// in the pieces' folder: a Windows command script and a POSIX shell script.
class JoinScript {
public:
    // Why no Windows script can be written for these names, empty when one can: a double quote
    // or a control character (a line break among them) would break out of the quoted names and
    // run commands of their own, and "\ : * ? < > |" or a character code page 932 lacks cannot
    // name a file there.
    static QString F_BatRefusal(const QString& sourceName, const QStringList& pieceNames);
    // One line per piece, CR LF ends, in code page 932; "%" doubled, since the command
    // interpreter expands it even inside quotes. Empty when F_BatRefusal refuses.
    //   COPY /B "<piece 1>" "<name>"
    //   COPY /B "<name>"+"<piece k>" "<name>"      for k = 2 … N
    static QByteArray F_BatText(const QString& sourceName, const QStringList& pieceNames);
    // UTF-8 with LF ends: joins the pieces with cat into a temporary file in the same folder and
    // renames it to the name only when every piece was read, so a missing piece never leaves a
    // half file under the real name. Names are single-quoted and start with "./", so no name is
    // read as an option or expanded.
    static QByteArray F_ShText(const QString& sourceName, const QStringList& pieceNames);
    // A name as one single-quoted shell word starting with "./".
    static QString F_ShellWord(const QString& name);
};
