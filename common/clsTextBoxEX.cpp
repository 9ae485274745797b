/*
 * Carries out the text-box extras on a QPlainTextEdit or QLineEdit. Line numbers come from the
 * document's blocks, and undo goes through the widget's own stack. Scrolling moves the scroll bars
 * directly, so the caret stays put. Input limits are handed to the TextInputGuard that
 * TextInputGuard::of attaches to the widget. Only go-to-line uses the prompt; every other member
 * reports through its return value alone.
 */
#include "common/clsTextBoxEX.h"

#include "common/TextInputGuard.h"
#include "common/clsString.h"
#include "platform/IPrompt.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The width cap that F_TB_GetLineText passes to F_LeftByte, counted in code page 932 bytes.
constexpr int kLineTextBytes = 128;

// Maps the numeric mode of F_TB_LimitInputType to a guard type; any mode other than 0, 1 or 2,
// negatives included, lifts the restriction (Any).
TextInputGuard::InputType inputTypeOf(int mode)
{
    switch (mode) {
    case 0: return TextInputGuard::InputType::Digits;
    case 1: return TextInputGuard::InputType::Lower;
    case 2: return TextInputGuard::InputType::Upper;
    default: return TextInputGuard::InputType::Any;
    }
}

} // namespace

clsTextBoxEX::clsTextBoxEX(IPrompt* prompt) : m_prompt(prompt)
{
}

int clsTextBoxEX::F_TB_GetLineNo(const QPlainTextEdit* edit, bool allLines,
                                 bool /*showError*/) const
{
    if (!edit)
        return -1;
    return allLines ? edit->document()->blockCount() : edit->textCursor().blockNumber();
}

int clsTextBoxEX::F_TB_GetLineNo(const QLineEdit* edit, bool allLines, bool /*showError*/) const
{
    if (!edit)
        return -1;
    return allLines ? 1 : 0;
}

bool clsTextBoxEX::F_TB_GoToLine(QPlainTextEdit* edit, int lineNo, bool /*showError*/) const
{
    if (!edit)
        return false;
    QString problem;
    // Both range checks run before the prompt is shown, so one message names whichever applies;
    // without a prompt the call still returns false, silently.
    if (lineNo < 1)
        problem = u"値が不正です！"_s;
    else if (lineNo > edit->document()->blockCount())
        problem = u"テキストの最大行を超えています！"_s;
    if (!problem.isEmpty()) {
        if (m_prompt)
            m_prompt->message(edit, problem, MsgIcon::Information, MsgButtons::Ok);
        return false;
    }
    QTextCursor cursor(edit->document()->findBlockByNumber(lineNo - 1));
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
    return true;
}

bool clsTextBoxEX::F_TB_UnDo(QPlainTextEdit* edit, bool /*showError*/) const
{
    if (!edit || !edit->document()->isUndoAvailable())
        return false;
    edit->undo();
    return true;
}

bool clsTextBoxEX::F_TB_UnDo(QLineEdit* edit, bool /*showError*/) const
{
    if (!edit || !edit->isUndoAvailable())
        return false;
    edit->undo();
    return true;
}

bool clsTextBoxEX::F_TB_LimitMaxByte(QPlainTextEdit* edit, int maxBytes, bool /*showError*/) const
{
    if (!edit)
        return false;
    // A plain text edit has no character limit of its own to lift.
    TextInputGuard::of(edit)->setMaxBytes(maxBytes);
    return true;
}

bool clsTextBoxEX::F_TB_LimitMaxByte(QLineEdit* edit, int maxBytes, bool /*showError*/) const
{
    if (!edit)
        return false;
    // The character limit would cut in before the byte limit for half-width text.
    edit->setMaxLength(std::numeric_limits<int>::max());
    TextInputGuard::of(edit)->setMaxBytes(maxBytes);
    return true;
}

bool clsTextBoxEX::F_TB_LimitInputType(QPlainTextEdit* edit, int mode, bool /*showError*/) const
{
    if (!edit)
        return false;
    TextInputGuard::of(edit)->setInputType(inputTypeOf(mode));
    return true;
}

bool clsTextBoxEX::F_TB_LimitInputType(QLineEdit* edit, int mode, bool /*showError*/) const
{
    if (!edit)
        return false;
    TextInputGuard::of(edit)->setInputType(inputTypeOf(mode));
    return true;
}

bool clsTextBoxEX::F_TB_Scroll(QPlainTextEdit* edit, int count, bool vertical,
                               bool /*showError*/) const
{
    if (!edit)
        return false;
    // A plain text edit scrolls vertically in lines and horizontally in pixels.
    QScrollBar* bar = vertical ? edit->verticalScrollBar() : edit->horizontalScrollBar();
    // Horizontal steps are pixels: with an average character width of 7, a count of 3 moves the
    // bar 21 pixels.
    const int step = vertical ? 1 : edit->fontMetrics().averageCharWidth();
    // The sum is taken in 64 bits and clamped to the bar's range, so a huge count cannot overflow
    // int and simply stops at the end.
    const qint64 target = qint64(bar->value()) + qint64(count) * step;
    bar->setValue(int(qBound(qint64(bar->minimum()), target, qint64(bar->maximum()))));
    return true;
}

bool clsTextBoxEX::F_TB_ScrollPage(QPlainTextEdit* edit, bool down, bool /*showError*/) const
{
    if (!edit)
        return false;
    // Moves by the scroll bar's own page step and stays inside its range, leaving the caret where
    // it was.
    edit->verticalScrollBar()->triggerAction(down ? QAbstractSlider::SliderPageStepAdd
                                                  : QAbstractSlider::SliderPageStepSub);
    return true;
}

QString clsTextBoxEX::F_TB_GetLineText(const QPlainTextEdit* edit, int lineNo,
                                       bool /*showError*/) const
{
    if (!edit || lineNo < 0)
        return {};
    const QTextBlock block = edit->document()->findBlockByNumber(lineNo);
    if (!block.isValid())
        return {};
    // A fresh clsString with no prompt is enough here, since only the short/long path helpers ever
    // warn.
    return clsString().F_LeftByte(block.text(), kLineTextBytes);
}
