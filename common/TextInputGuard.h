#pragma once

#include <QPointer>
#include <QString>
#include <QValidator>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

// Holds what the user enters into a text box to a byte limit (code page 932 bytes, a line break
// counted as the two bytes CR LF it takes on disk) and to an input type (digits only, or letters
// turned to lower or upper case).
//
// The rules apply to what the user types, pastes, drops or commits from an input method. Text
// the program sets as a whole (setText, setPlainText) and undo/redo are left alone, so loading a
// longer text never cuts it; a box already over its limit only refuses further input.
//
// A line edit gets the guard as its validator (replacing any other). A refused insertion is
// undone whole; an insertion that is cut to fit or converted is set back as text, which Qt does
// by clearing the line edit's undo history. A plain text edit is watched through its document:
// the correction joins the user's edit, so one undo takes back both.
class TextInputGuard final : public QValidator {
    Q_OBJECT
public:
    enum class InputType { Any, Digits, Lower, Upper };

    // The box's guard, made on first use.
    static TextInputGuard* of(QLineEdit* edit);
    static TextInputGuard* of(QPlainTextEdit* edit);

    void setMaxBytes(int maxBytes);   // 0 or below: no limit
    void setInputType(InputType type);

    State validate(QString& input, int& pos) const override;

    // What of `inserted` may enter a text whose other characters take `restBytes` bytes; empty
    // when it is refused whole (a non-digit in a digits box, or no whole character fits).
    static std::optional<QString> admit(QStringView inserted, qsizetype restBytes,
                                        qsizetype maxBytes, InputType type);
    // Bytes of a text in code page 932 with every line break as CR LF.
    static qsizetype textBytes(QStringView text);

private:
    explicit TextInputGuard(QLineEdit* edit);
    explicit TextInputGuard(QPlainTextEdit* edit);
    bool lineEditIsTyping() const;
    bool documentIsTyping() const;
    void onDocumentChange(int position, int charsRemoved, int charsAdded);
    qsizetype documentBytes() const;

    QPointer<QLineEdit> m_lineEdit;
    QPointer<QPlainTextEdit> m_plainEdit;
    QString m_lineEditText;   // the line edit's text before the change being validated
    qsizetype m_maxBytes = 0;
    InputType m_inputType = InputType::Any;
    bool m_correcting = false;
};
