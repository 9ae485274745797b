// The editor's edit commands, line moves and whole-text operations.
#include "tools/text/frmText.h"

#include "common/clsTextBoxEX.h"
#include "common/SharedServices.h"
#include "platform/IPrompt.h"
#include "tools/text/LineNumbers.h"
#include "tools/text/TextAreaEdit.h"
#include "tools/text/TextBytes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// An input box answer as a whole number: its leading number rounded half to even, 0 for an
// empty answer, a cancel or no number at all.
int answerNumber(const clsString& strings, const std::optional<QString>& answer)
{
    if (!answer)
        return 0;
    const double value = std::nearbyint(strings.F_StrToNumber(answer->trimmed()));
    if (!std::isfinite(value))
        return 0;
    return int(qBound(double(std::numeric_limits<int>::min()), value, double(std::numeric_limits<int>::max())));
}

}  // namespace

QString frmText::selectedText() const
{
    return TextAreaEdit::selectedText(activeEditor());
}

bool frmText::areaEditable() const
{
    return !activeEditor()->isReadOnly();
}

bool frmText::areaKeyEvent(QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+Z reaches the document's own undo instead of the area's (which keeps none).
    if (event->type() == QEvent::ShortcutOverride)
        return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
    // Shift+Enter would put a line separator (U+2028) into the text, which looks like a line
    // break but is saved as a character code page 932 cannot hold: it is an ordinary break.
    if (event->type() == QEvent::KeyPress && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & Qt::ShiftModifier) && areaEditable()) {
        QTextCursor cursor = activeEditor()->textCursor();
        cursor.insertBlock();
        activeEditor()->setTextCursor(cursor);
        activeEditor()->ensureCursorVisible();
        return true;
    }
    return false;
}

void frmText::S_Undo()
{
    const QString undo = m_doc.undoText();
    if (undo != m_doc.text())
        setAreaText(undo);
    focusArea();
}

void frmText::S_Cut()
{
    activeEditor()->cut();
    focusArea();
}

void frmText::S_Copy()
{
    activeEditor()->copy();
    focusArea();
}

void frmText::S_Paste()
{
    activeEditor()->paste();
    focusArea();
}

void frmText::S_Delete()
{
    if (areaEditable()) {
        QTextCursor cursor = activeEditor()->textCursor();
        // Without a selection the character after the caret goes; a line break is one
        // character here, so the CR LF it stands for goes as a pair.
        if (cursor.hasSelection())
            cursor.removeSelectedText();
        else
            cursor.deleteChar();
        activeEditor()->setTextCursor(cursor);
    }
    focusArea();
}

void frmText::S_AddCut()
{
    S_AddCopy();
    if (areaEditable()) {
        QTextCursor cursor = activeEditor()->textCursor();
        cursor.removeSelectedText();
        activeEditor()->setTextCursor(cursor);
    }
    focusArea();
}

void frmText::S_AddCopy()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString joined = clipboard->text() + selectedText();
    clipboard->clear();
    clipboard->setText(joined);
    focusArea();
}

void frmText::S_SelectAll()
{
    activeEditor()->selectAll();
    focusArea();
}

void frmText::S_GoToLine()
{
    const std::optional<QString> answer = m_prompt.input(this, u"行No入力"_s, u"移動する行を入力して下さい"_s, u"1"_s);
    m_textBoxEx->F_TB_GoToLine(activeEditor(), answerNumber(m_services.string, answer));
    focusArea();
}

void frmText::S_GoToTop()
{
    m_textBoxEx->F_TB_GoToLine(activeEditor(), 1);
    focusArea();
}

void frmText::S_GoToEnd()
{
    m_textBoxEx->F_TB_GoToLine(activeEditor(), m_textBoxEx->F_TB_GetLineNo(activeEditor(), true));
    focusArea();
}

void frmText::S_WrapByBytes()
{
    if (!CheckSizeLimit(u"改行後の"_s))
        return;
    int bytes = 0;
    do {
        const std::optional<QString> answer =
            m_prompt.input(this, u"改行バイト数を入力してください\r\n範囲（10 ～ 500）の整数"_s,
                           u"改行バイト数入力"_s, u"50"_s);
        bytes = answerNumber(m_services.string, answer);
        if (bytes == 0)
            return;
    } while (bytes < 10 || bytes > 500);
    const QString wrapped = TextBytes::F_WrapText(m_doc.text(), bytes);
    if (wrapped != m_doc.text())
        setAreaText(wrapped);
    focusArea();
}

void frmText::S_AddLineNumbers()
{
    if (!CheckSizeLimit(u"行番号追加後の"_s))
        return;
    setAreaText(LineNumbers::F_Number(m_doc.text()));
    focusArea();
}
