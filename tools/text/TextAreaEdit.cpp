#include "tools/text/TextAreaEdit.h"

#include "platform/IPrompt.h"
#include "tools/text/TextSearch.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace TextAreaEdit {

namespace {

// The area keeps a line break as a paragraph separator. A line separator (U+2028) is a
// character of the text that the area merely shows as a break: it stays what it is, so that a
// file holding one is saved back as it was.
QString withLineFeeds(QString text)
{
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator)
            c = u'\n';
    return text;
}

}  // namespace

QString text(const QPlainTextEdit* area)
{
    // toPlainText() would turn no-break spaces into blanks, and a conversion would then rewrite
    // them without being asked to.
    return withLineFeeds(area->document()->toRawText());
}

QString selectedText(const QPlainTextEdit* area)
{
    return withLineFeeds(area->textCursor().selectedText());
}

qsizetype selectionStart(const QPlainTextEdit* area)
{
    return area->textCursor().selectionStart();
}

void replaceSelection(QPlainTextEdit* area, const QString& with, bool selectResult)
{
    QTextCursor cursor = area->textCursor();
    const int start = cursor.selectionStart();
    cursor.beginEditBlock();
    cursor.insertText(with);
    cursor.endEditBlock();
    if (selectResult) {
        const int end = cursor.position();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
    }
    area->setTextCursor(cursor);
}

void replaceText(QPlainTextEdit* area, const QString& text)
{
    const int caret = area->textCursor().position();
    QTextCursor cursor(area->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
    cursor.setPosition(std::min(caret, cursor.position()));
    area->setTextCursor(cursor);
}

void select(QPlainTextEdit* area, qsizetype start, qsizetype length)
{
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(int(start));
    cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
    area->setTextCursor(cursor);
    area->ensureCursorVisible();
}

bool findNext(const modMain& main, QPlainTextEdit* area, const QString& find, IPrompt& prompt, QObject* owner)
{
    QTextCursor cursor = area->textCursor();
    const int from = cursor.selectionEnd();
    cursor.setPosition(from);
    area->setTextCursor(cursor);
    const int at = TextSearch::findFrom(main, text(area), find, from);
    if (at < 0) {
        prompt.message(owner, TextSearch::notFoundMessage(find), MsgIcon::Information);
        return false;
    }
    select(area, at, find.size());
    return true;
}

}  // namespace TextAreaEdit
