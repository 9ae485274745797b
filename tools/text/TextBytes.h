#pragma once

#include <QString>
#include <QStringView>

// Lengths of text in code page 932 bytes (one byte for ASCII and half-width katakana, two for
// any other character), and breaking lines at a byte count without ever splitting a two-byte
// character. Lines are separated by "\n", as the editor holds them.
class TextBytes {
public:
    static qsizetype F_ByteLength(QStringView text);
    // The longest leading part whose byte length, character by character, stays at most `n`.
    static QString F_LeftBytes(QStringView text, qsizetype n);
    // One line broken into pieces of at most `n` bytes, joined with "\n"; a line that fits stays
    // as it is. A character wider than `n` makes a piece of its own rather than no piece at all,
    // so every count ends.
    static QString F_WrapByBytes(QStringView line, qsizetype n);
    // Every line of the text wrapped as above.
    static QString F_WrapText(QStringView text, qsizetype n);
};
