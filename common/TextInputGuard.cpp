/*
 * Limits entered text by its code page 932 bytes and by input type. Keys and input-method commits
 * are caught in eventFilter before the box sees them. Other insertions are found afterwards by
 * comparing the box text with m_text, through validate for a line edit or onDocumentChange for a
 * plain text edit. Every path calls admit, which converts case, refuses non-digits and cuts the
 * run with leftBytes to what still fits.
 */
#include "common/TextInputGuard.h"

#include "platform/Cp932.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

constexpr char16_t kParagraphSeparator = 0x2029;   // a line break inside a QTextDocument

// QTextDocument's raw text uses U+2029 between paragraphs and U+2028 for soft breaks, so both
// count as breaks.
bool isLineBreak(char32_t c)
{
    return c == U'\n' || c == U'\r' || c == 0x2028 || c == kParagraphSeparator;
}

bool isAsciiDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

qsizetype codePointLength(QStringView text, qsizetype i)
{
    // A surrogate without its partner is stepped over as one unit, so the loops that use this
    // always advance.
    return (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        ? 2
        : 1;
}

char32_t codePointAt(QStringView text, qsizetype i)
{
    return codePointLength(text, i) == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                         : char32_t(text[i].unicode());
}

qsizetype charBytes(char32_t c)
{
    return isLineBreak(c) ? 2 : Cp932::charByteWidth(c);
}

// The longest leading part of `text` within `budget` bytes, never splitting a character.
QString leftBytes(QStringView text, qsizetype budget)
{
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // Bytes are added before the check, so a character that would overshoot is left out: a
        // budget of 3 over "12345" keeps "123".
        used += charBytes(codePointAt(text, i));
        if (used > budget)
            break;
        i += codePointLength(text, i);
    }
    return text.left(i).toString();
}

bool onlyDigitsAndBreaks(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); i += codePointLength(text, i)) {
        const char32_t c = codePointAt(text, i);
        if (!isAsciiDigit(c) && !isLineBreak(c))
            return false;
    }
    return true;
}

// Key text that inserts characters, as opposed to editing keys (Backspace, Escape...).
bool insertsText(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        // A tab, and the paragraph separator sent for Return in a plain text edit, count as text;
        // other control characters do not.
        return c == u'\t' || c == QChar(kParagraphSeparator)
            || (c.unicode() >= 0x20 && c.unicode() != 0x7F);
    });
}

// Where `after` differs from `before` by one inserted run: its start and the run itself. A
// change that only removed text gives an empty run.
struct Insertion {
    qsizetype start = 0;
    qsizetype length = 0;
};

Insertion insertionBetween(QStringView before, QStringView after)
{
    // Example: before "abc", after "aXYbc": the prefix is 1, the suffix is capped at 3 - 1 = 2 and
    // matches "bc", giving start 1, length 2, the run "XY".
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // Capping the suffix at the shorter length minus the prefix keeps the two from overlapping:
    // "aa" to "aaa" gives start 2, length 1.
    while (suffix < shorter - prefix
           && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // Never split a surrogate pair between the kept and the inserted part.
    if (prefix > 0 && prefix < after.size() && after[prefix].isLowSurrogate())
        --prefix;
    if (suffix > 0 && suffix < after.size() && after[after.size() - suffix].isLowSurrogate())
        --suffix;
    return {prefix, after.size() - prefix - suffix};
}

} // namespace

TextInputGuard::TextInputGuard(QLineEdit* edit)
    : QValidator(edit), m_lineEdit(edit), m_text(edit->text())
{
    // Keeps m_text at the accepted text; validate runs before the change lands, so m_text there
    // still holds the previous text.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_text = text; });
    edit->setValidator(this);
    edit->installEventFilter(this);
}

TextInputGuard::TextInputGuard(QPlainTextEdit* edit)
    : QValidator(edit), m_plainEdit(edit), m_text(edit->document()->toRawText())
{
    // contentsChange fires after each edit, so a plain text edit is checked after the fact and
    // m_text is updated there.
    connect(edit->document(), &QTextDocument::contentsChange, this,
            &TextInputGuard::onDocumentChange);
    edit->installEventFilter(this);
}

TextInputGuard* TextInputGuard::of(QLineEdit* edit)
{
    // The guard is the edit's direct child through the QValidator parent, so it is found again
    // rather than made twice.
    if (auto* own = edit->findChild<TextInputGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return own;
    return new TextInputGuard(edit);
}

TextInputGuard* TextInputGuard::of(QPlainTextEdit* edit)
{
    if (auto* own = edit->findChild<TextInputGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return own;
    return new TextInputGuard(edit);
}

void TextInputGuard::setMaxBytes(int maxBytes)
{
    m_maxBytes = std::max(0, maxBytes);
}

void TextInputGuard::setInputType(InputType type)
{
    m_inputType = type;
}

std::optional<QString> TextInputGuard::admit(QStringView inserted, qsizetype restBytes,
                                             qsizetype maxBytes, InputType type)
{
    QString text = inserted.toString();
    switch (type) {
    case InputType::Digits:
        if (!onlyDigitsAndBreaks(text))
            return std::nullopt;
        break;
    case InputType::Lower: text = text.toLower(); break;
    case InputType::Upper: text = text.toUpper(); break;
    case InputType::Any: break;
    }
    // Example: a limit of 10 with 8 bytes elsewhere and "123" inserted leaves a budget of 2, so
    // "12" is admitted.
    if (maxBytes > 0 && restBytes + textBytes(text) > maxBytes)
        text = leftBytes(text, maxBytes - restBytes);
    if (text.isEmpty() && !inserted.isEmpty())
        return std::nullopt;
    return text;
}

qsizetype TextInputGuard::textBytes(QStringView text)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); i += codePointLength(text, i))
        bytes += charBytes(codePointAt(text, i));
    return bytes;
}

bool TextInputGuard::eventFilter(QObject* watched, QEvent* event)
{
    const bool ownBox = watched == m_lineEdit.data() || watched == m_plainEdit.data();
    if (ownBox && !boxIsReadOnly()) {
        if (event->type() == QEvent::KeyPress
            && refuseOrConvertKey(static_cast<QKeyEvent*>(event)))
            return true;
        if (event->type() == QEvent::InputMethod)
            admitInputMethod(static_cast<QInputMethodEvent*>(event));
    }
    return QValidator::eventFilter(watched, event);
}

// True when the key was refused or its converted text inserted instead.
bool TextInputGuard::refuseOrConvertKey(const QKeyEvent* event)
{
    // Shortcuts such as Ctrl+V pass; what they insert is checked later by validate or
    // onDocumentChange.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    QString text = event->text();
    // Return in a plain text edit inserts a paragraph break, so it is measured as one and counts
    // two bytes.
    if (m_plainEdit && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        text = QString(QChar(kParagraphSeparator));
    if (text.isEmpty() || !insertsText(text))
        return false;
    const std::optional<QString> admitted =
        admit(text, bytesOutsideSelection(), m_maxBytes, m_inputType);
    // Text admitted unchanged is left for the box to insert itself; converted text is inserted
    // here and the original key is swallowed.
    if (admitted == text)
        return false;
    if (admitted)
        insertAtCaret(*admitted);
    return true;
}

void TextInputGuard::admitInputMethod(QInputMethodEvent* event) const
{
    const QString commit = event->commitString();
    if (commit.isEmpty())
        return;
    const std::optional<QString> admitted =
        admit(commit, bytesOutsideSelection(), m_maxBytes, m_inputType);
    if (admitted == commit)
        return;
    // A refused commit becomes an empty commit string; the replacement range is kept as the event
    // gave it.
    event->setCommitString(admitted.value_or(QString()), event->replacementStart(),
                           event->replacementLength());
}

// What the rest of the text takes when typed text replaces the selection.
qsizetype TextInputGuard::bytesOutsideSelection() const
{
    const QString selected =
        m_lineEdit ? m_lineEdit->selectedText() : m_plainEdit->textCursor().selectedText();
    return textBytes(boxText()) - textBytes(selected);
}

void TextInputGuard::insertAtCaret(const QString& text)
{
    if (m_lineEdit)
        m_lineEdit->insert(text);
    else
        m_plainEdit->insertPlainText(text);
}

// An edit that leaves no undo step, or leaves redo steps behind, is the program setting the
// text or an undo/redo: inserting always leaves one undo step and none to redo.
bool TextInputGuard::lineEditIsTyping() const
{
    return m_lineEdit && m_lineEdit->isUndoAvailable() && !m_lineEdit->isRedoAvailable();
}

QValidator::State TextInputGuard::validate(QString& input, int& pos) const
{
    // Program-set text and undo/redo are accepted whole, so a longer loaded text stays uncut.
    if (!lineEditIsTyping())
        return Acceptable;
    const Insertion insertion = insertionBetween(m_text, input);
    if (insertion.length == 0)
        return Acceptable;
    const QStringView inserted = QStringView(input).mid(insertion.start, insertion.length);
    // restBytes is the rest of the new text, which already leaves out any selection the insertion
    // replaced.
    const qsizetype restBytes = textBytes(input) - textBytes(inserted);
    const std::optional<QString> admitted = admit(inserted, restBytes, m_maxBytes, m_inputType);
    if (!admitted)
        return Invalid;
    if (*admitted != inserted) {
        input.replace(insertion.start, insertion.length, *admitted);
        // The caret goes just after the admitted text, which may be shorter than what was
        // inserted.
        pos = int(insertion.start + admitted->size());
    }
    return Acceptable;
}

void TextInputGuard::onDocumentChange()
{
    // The guard's own correction edits fire contentsChange again and must not be checked a second
    // time.
    if (m_correcting)
        return;
    QTextDocument* doc = m_plainEdit->document();
    // m_text is updated even for program text, so the next comparison starts from what the
    // document holds.
    const QString before = std::exchange(m_text, doc->toRawText());
    // setPlainText fills the document with undo switched off; that is the program's text.
    if (!doc->isUndoRedoEnabled())
        return;
    const Insertion insertion = insertionBetween(before, m_text);
    if (insertion.length == 0)
        return;
    const QString inserted = m_text.mid(insertion.start, insertion.length);
    const qsizetype restBytes = textBytes(m_text) - textBytes(inserted);
    const QString admitted =
        admit(inserted, restBytes, m_maxBytes, m_inputType).value_or(QString());
    if (admitted == inserted)
        return;

    m_correcting = true;
    // The cursor selects exactly the inserted run and replaces it with the admitted text, or
    // removes it when nothing was admitted.
    QTextCursor cursor(doc);
    cursor.setPosition(int(insertion.start));
    cursor.setPosition(int(insertion.start + insertion.length), QTextCursor::KeepAnchor);
    if (admitted.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(admitted);
    // An undo of the correction alone would bring back the refused text.
    doc->clearUndoRedoStacks();
    m_correcting = false;
    // Read again after the correction, since the guarded edits did not update m_text.
    m_text = doc->toRawText();
}

QString TextInputGuard::boxText() const
{
    return m_lineEdit ? m_lineEdit->text() : m_plainEdit->document()->toRawText();
}

bool TextInputGuard::boxIsReadOnly() const
{
    return m_lineEdit ? m_lineEdit->isReadOnly() : m_plainEdit->isReadOnly();
}
