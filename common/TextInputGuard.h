#pragma once

#include <QPointer>
#include <QString>
#include <QValidator>
#include <optional>

class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;

// Holds what the user enters into a text box to a byte limit (code page 932 bytes, a line break
// counted as the two bytes CR LF it takes on disk) and to an input type (digits only, or letters
// turned to lower or upper case).
//
// Keys and input-method text are checked before they reach the box, so a refused or converted
// key leaves the box's undo history as it was. Whatever else inserts text (paste, drop, the
// program's own insert calls) is checked after the fact: a line edit through this guard as its
// validator (replacing any other), a plain text edit through its document. An insertion refused
// there is taken out again; one that is cut to fit or converted is set right, which clears the
// box's undo history, since Qt cannot merge the correction into the user's own undo step.
//
// Text the program sets as a whole (setText, setPlainText) is never checked, so loading a longer
// text never cuts it; such a box only refuses further input. An undo that would bring such text
// back counts as input in a plain text edit, which cannot tell undo from insertion.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TextInputGuard(QLineEdit* edit);
    explicit TextInputGuard(QPlainTextEdit* edit);

    bool refuseOrConvertKey(const QKeyEvent* event);
    void admitInputMethod(QInputMethodEvent* event) const;
    qsizetype bytesOutsideSelection() const;
    void insertAtCaret(const QString& text);
    bool lineEditIsTyping() const;
    void onDocumentChange();
    QString boxText() const;
    bool boxIsReadOnly() const;

    QPointer<QLineEdit> m_lineEdit;
    QPointer<QPlainTextEdit> m_plainEdit;
    QString m_text;   // the box's text before the change being checked
    qsizetype m_maxBytes = 0;
    InputType m_inputType = InputType::Any;
    bool m_correcting = false;
};
