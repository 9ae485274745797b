#pragma once

#include <QString>

class IPrompt;
class modMain;
class QObject;
class QPlainTextEdit;

// Reading and changing an editor's text area the way the conversions, insertions and the find
// dialog need it.
//
// Texts come back with every line break as LF (Qt keeps paragraph and line separators inside the
// document) and with no-break spaces kept, so offsets into them are the area's cursor positions.
// Each change is one step of the area's own undo history and fires its textChanged once.
namespace TextAreaEdit {

QString text(const QPlainTextEdit* area);
QString selectedText(const QPlainTextEdit* area);
qsizetype selectionStart(const QPlainTextEdit* area);

// Replaces the selection, or inserts at the caret when there is none. With `selectResult` the
// selection afterwards covers what was put in; otherwise the caret follows it.
void replaceSelection(QPlainTextEdit* area, const QString& with, bool selectResult);
// Replaces the whole text; the caret stays where it was, or at the end when that is gone.
void replaceText(QPlainTextEdit* area, const QString& text);
// Selects `length` characters from `start` and scrolls them into view.
void select(QPlainTextEdit* area, qsizetype start, qsizetype length);

// Find next: collapses the selection to its end, then selects the next occurrence of `find`
// after it. Not found (also for an empty `find` or text), it says so through the prompt, with
// `owner` as the message's window, and leaves the caret at the end of the former selection.
bool findNext(const modMain& main, QPlainTextEdit* area, const QString& find, IPrompt& prompt, QObject* owner);

}  // namespace TextAreaEdit
