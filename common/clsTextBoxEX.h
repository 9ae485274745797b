#pragma once

#include <QString>

class IPrompt;
class QLineEdit;
class QPlainTextEdit;

// Text-box extras for the window that owns the box. Lines are the lines of the text (the
// blocks of a QPlainTextEdit), not the rows a wrapped line takes on screen. A text-box call
// cannot fail in Qt, so the show-error flags have nothing to report; they stay for the callers.
class clsTextBoxEX {
public:
    // The prompt shows the go-to-line messages.
    explicit clsTextBoxEX(IPrompt* prompt);

    // With `allLines` the number of lines, else the 0-based line of the caret; -1 for nullptr.
    // A line edit has one line.
    int F_TB_GetLineNo(const QPlainTextEdit* edit, bool allLines, bool showError = true) const;
    int F_TB_GetLineNo(const QLineEdit* edit, bool allLines, bool showError = true) const;
    // Line `lineNo` counts from 1. Below 1 shows "値が不正です！", beyond the last line
    // "テキストの最大行を超えています！" (information icon, nothing moves); otherwise the caret
    // goes to the start of the line, which is scrolled into view. True when it moved.
    bool F_TB_GoToLine(QPlainTextEdit* edit, int lineNo, bool showError = true) const;
    // Undoes the last edit; false when there was nothing to undo.
    bool F_TB_UnDo(QPlainTextEdit* edit, bool showError = true) const;
    bool F_TB_UnDo(QLineEdit* edit, bool showError = true) const;
    // Lifts the box's own character limit and holds user input to `maxBytes` bytes of code
    // page 932 (0 or below: no limit); see TextInputGuard for what counts as input.
    bool F_TB_LimitMaxByte(QPlainTextEdit* edit, int maxBytes, bool showError = true) const;
    bool F_TB_LimitMaxByte(QLineEdit* edit, int maxBytes, bool showError = true) const;
    // Replaces the box's input type: 0 digits only, 1 lower case, 2 upper case, other: none.
    bool F_TB_LimitInputType(QPlainTextEdit* edit, int mode, bool showError = true) const;
    bool F_TB_LimitInputType(QLineEdit* edit, int mode, bool showError = true) const;
    // Scrolls by `count` lines (vertical) or average character widths (horizontal) without
    // moving the caret; a negative count scrolls up or left.
    bool F_TB_Scroll(QPlainTextEdit* edit, int count, bool vertical, bool showError = true) const;
    // One page down or up without moving the caret.
    bool F_TB_ScrollPage(QPlainTextEdit* edit, bool down, bool showError = true) const;
    // The text of the 0-based line `lineNo`, cut to at most 128 code page 932 bytes at a whole
    // character; empty when the line is empty or does not exist.
    QString F_TB_GetLineText(const QPlainTextEdit* edit, int lineNo, bool showError = true) const;

private:
    IPrompt* m_prompt;
};
