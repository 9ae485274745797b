#pragma once

#include "platform/TextCodec.h"

#include <QString>

// Reads and writes whole text files for the text tools; one instance serves the whole process.
//
// Every member reports failure as a message text (empty on success) that callers show as a
// warning. I/O failures read "<errno>\r\n<description>".
//
// Encodings travel with the text: a read says which encoding it found (UTF-8 with or without a
// byte-order mark, else code page 932) and a write is told which one to use, so a file is saved
// back as it came.
//
// A file whose bytes do not decode cleanly (an invalid sequence, a lead byte cut off at the end)
// is still read, since the user may want to look at it, but ReadInfo::damaged is set: writing that
// text back would silently change the bytes the decoder could not read, so a caller that may save
// over the file must pass a ReadInfo and ask the user before doing so.
class clsText {
public:
    struct ReadInfo {
        TextEncoding encoding = TextEncoding::Cp932;
        bool damaged = false;
        QByteArray bytes;   // the file as it is on disk, for writing it back unchanged
    };

    // Files larger than this many bytes on disk are refused unless `allowLarge` is set.
    static constexpr qint64 kSizeLimit = 65536;

    // The whole file decoded. Errors leave the result empty: a missing file (folders count as
    // missing) gives path + "が見つかりません", a pipe or device "「path」は通常のファイルではありません。"
    // (it is never opened for reading), an oversized one "ファイルサイズが大きすぎます\r\n".
    // Even `allowLarge` reads no more than 64 MiB. Use the result only when `error` is empty.
    QString F_GetTextB(const QString& path, bool allowLarge, QString& error,
                       ReadInfo* info = nullptr) const;
    // Same contract as F_GetTextB.
    QString F_GetTextA(const QString& path, bool allowLarge, QString& error,
                       ReadInfo* info = nullptr) const;

    // Replaces the file with the text (or adds it at the end with `append`, creating a missing
    // file), followed by CR LF when `lineEnd` is set; line ends inside the text are the caller's.
    // Returns empty on success, else:
    //  - "「path」は通常のファイルではありません。" for a pipe or a device, which is never opened;
    //  - "読取専用ファイルです。" when the file's mode has no write bit at all (even for root);
    //  - "「c」は<encoding>で保存できません。" naming the first character the encoding cannot
    //    hold; the caller may offer to save as UTF-8 instead;
    //  - the I/O error.
    // Nothing is written in the first three cases, and a regular file is replaced through a
    // temporary file and a rename, in append mode too, so a failed write leaves the old file
    // whole. A new UTF-8 (BOM) file gets the mark; text appended to a non-empty file does not.
    QString F_WriteText(const QString& path, const QString& text, bool append, bool lineEnd,
                        TextEncoding encoding = TextEncoding::Cp932) const;

private:
    QString readWhole(const QString& path, bool allowLarge, QString& error, ReadInfo* info) const;
};
