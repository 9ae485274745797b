#include "common/TextInputGuard.h"

#include "platform/Cp932.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

bool isLineBreak(char32_t c)
{
    return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029;
}

bool isAsciiDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

qsizetype codePointLength(QStringView text, qsizetype i)
{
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

qsizetype commonPrefix(QStringView a, QStringView b)
{
    const qsizetype limit = std::min(a.size(), b.size());
    qsizetype n = 0;
    while (n < limit && a[n] == b[n])
        ++n;
    // Never end between the halves of a surrogate pair.
    if (n > 0 && n < limit && a[n - 1].isHighSurrogate())
        --n;
    return n;
}

qsizetype commonSuffix(QStringView a, QStringView b, qsizetype limit)
{
    qsizetype n = 0;
    while (n < limit && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    if (n > 0 && n < limit && a[a.size() - n].isLowSurrogate())
        --n;
    return n;
}

} // namespace

TextInputGuard::TextInputGuard(QLineEdit* edit)
    : QValidator(edit), m_lineEdit(edit), m_lineEditText(edit->text())
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_lineEditText = text;
    });
    edit->setValidator(this);
}

TextInputGuard::TextInputGuard(QPlainTextEdit* edit) : QValidator(edit), m_plainEdit(edit)
{
    connect(edit->document(), &QTextDocument::contentsChange, this,
            &TextInputGuard::onDocumentChange);
}

TextInputGuard* TextInputGuard::of(QLineEdit* edit)
{
    if (auto* own = qobject_cast<TextInputGuard*>(const_cast<QValidator*>(edit->validator())))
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

// An edit that leaves no undo step, or leaves redo steps behind, is the program setting the
// text or an undo/redo: typing, pasting and input methods always leave one undo step and none
// to redo.
bool TextInputGuard::lineEditIsTyping() const
{
    return m_lineEdit && m_lineEdit->isUndoAvailable() && !m_lineEdit->isRedoAvailable();
}

bool TextInputGuard::documentIsTyping() const
{
    // setPlainText runs with undo switched off, which tells it apart from typing.
    const QTextDocument* doc = m_plainEdit ? m_plainEdit->document() : nullptr;
    return doc && doc->isUndoRedoEnabled() && doc->availableUndoSteps() > 0
        && doc->availableRedoSteps() == 0;
}

QValidator::State TextInputGuard::validate(QString& input, int& pos) const
{
    if (!lineEditIsTyping())
        return Acceptable;
    const QString& before = m_lineEditText;
    const qsizetype prefix = commonPrefix(before, input);
    const qsizetype suffix =
        commonSuffix(before, input, std::min(before.size(), input.size()) - prefix);
    const QStringView inserted = QStringView(input).mid(prefix, input.size() - prefix - suffix);
    if (inserted.isEmpty())
        return Acceptable;

    const qsizetype restBytes = textBytes(input) - textBytes(inserted);
    const std::optional<QString> admitted = admit(inserted, restBytes, m_maxBytes, m_inputType);
    if (!admitted)
        return Invalid;
    if (*admitted != inserted) {
        input = input.left(prefix) + *admitted + input.right(suffix);
        pos = int(prefix + admitted->size());
    }
    return Acceptable;
}

void TextInputGuard::onDocumentChange(int position, int /*charsRemoved*/, int charsAdded)
{
    if (m_correcting || charsAdded <= 0 || !documentIsTyping())
        return;
    QTextDocument* doc = m_plainEdit->document();
    // The document counts a final paragraph mark no cursor can select.
    const int end = std::min(position + charsAdded, doc->characterCount() - 1);
    if (end <= position)
        return;
    QTextCursor cursor(doc);
    cursor.setPosition(position);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    const QString inserted = cursor.selectedText();

    const qsizetype restBytes = documentBytes() - textBytes(inserted);
    const QString admitted = admit(inserted, restBytes, m_maxBytes, m_inputType).value_or(QString());
    if (admitted == inserted)
        return;
    m_correcting = true;
    cursor.joinPreviousEditBlock();
    if (admitted.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(admitted);
    cursor.endEditBlock();
    m_correcting = false;
}

qsizetype TextInputGuard::documentBytes() const
{
    const QTextDocument* doc = m_plainEdit->document();
    qsizetype bytes = 2 * qsizetype(doc->blockCount() - 1);
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        bytes += textBytes(block.text());
    return bytes;
}
