#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// One step of a mouse run: wait so many tenths of a second after the step before, put the
// pointer at (x, y) and send the events of its kind.
struct MouseStep {
    int wait = 0;  // tenths of a second
    int x = 0;
    int y = 0;
    int kind = 0;  // index into kindTexts()

    bool operator==(const MouseStep&) const = default;

    // The action texts in the order of the drop-down; a kind is an index into them.
    static const QStringList& kindTexts();
    static bool validKind(int kind) { return kind >= 0 && kind < kindTexts().size(); }
    // Fields that still fit the fixed positions of the list line.
    bool fitsListLine() const;

    // "0005.1秒後に座標(0100 , 0200)で00(左クリック)を実行": the text the list shows and the
    // form a run reads its steps back from.
    QString F_ListLine() const;
    // The step at the fixed character positions of a list line; nothing when the line is not
    // one (a run skips such a line rather than firing a step made of blanks).
    static std::optional<MouseStep> F_FromListLine(QStringView line);

    // A line of a script file: "0005.1", TAB, X, TAB, Y, TAB, kind.
    QString F_FileLine() const;
    // Blank lines, lines without four TAB-separated fields, numbers that do not convert, a kind
    // outside the list and values that would not fit a list line give nothing.
    static std::optional<MouseStep> F_FromFileLine(QStringView line);
};
