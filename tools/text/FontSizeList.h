#pragma once

#include <QString>
#include <QStringList>

// The editor's font-size list: "フォントサイズ -  8" to "フォントサイズ - 20", the one-digit
// sizes padded with a second blank so that the size is always the last two characters.
class FontSizeList {
public:
    static constexpr int kDefaultSize = 9;

    static QStringList F_Entries();
    static QString F_Entry(int size);
    // The number formed by the entry's last two characters; 0 when they are no number.
    static int F_SizeOf(const QString& entry);
};
