#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class IPrompt;
class QComboBox;
class QListWidget;
class QPlainTextEdit;

// The emoticon dialog ("顔文字挿入"): a kind list, the faces of the chosen kind, and "挿入(&E)",
// which puts the chosen face in place of the text area's selection and leaves the dialog open
// for the next one. It holds on to the text area only while it is open.
class frmTextIns : public QDialog {
    Q_OBJECT
public:
    // Decides whether a face may go in (the editor's size question); every face may without one.
    using InsertGuard = std::function<bool(const QString& face)>;

    frmTextIns(QPlainTextEdit* textArea, IPrompt& prompt, QWidget* editor);

    // Opens the dialog on the text area, modally, centred on the editor; returns once it closes.
    static void S_FormLoad(QPlainTextEdit* textArea, IPrompt& prompt, QWidget* editor);

    void setInsertGuard(InsertGuard guard);

    // Fills the face list with kind `kind` and selects its first face.
    void S_SelectKind(int kind);
    // Inserts the selected face; warns when none is selected.
    void S_Insert();

    void done(int result) override;

Q_SIGNALS:
    // A face went in; the text area's text as it was before.
    void inserted(const QString& textBefore);

protected:
    void showEvent(QShowEvent* event) override;

private:
    IPrompt& m_prompt;
    QPointer<QPlainTextEdit> m_area;
    QPointer<QWidget> m_editor;
    InsertGuard m_guard;
    QComboBox* m_cboKind;
    QListWidget* m_lstText;
};
