#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class IPrompt;
class modMain;
class QCheckBox;
class QKeyEvent;
class QPushButton;
class QLabel;
class QPlainTextEdit;

// The find and replace dialog ("検索と置換"), modeless, kept above the editor that owns it. It
// keeps no document state: every button reads the text area's text and selection as they are
// at that moment, so typing in the editor, a new document or a swapped text area in between is
// simply what the next press works on.
//
// How the editor wires it:
//   - make it once with the editor window as parent (it then stays above the editor) and the
//     visible text area; call S_SetTextArea() whenever the wrap toggle swaps the area;
//   - "検索または置換(&F)" (Ctrl+F) calls S_FormLoad(strFindText, strReplaceText): a dialog that
//     is not showing fills its boxes and case box and appears beside the editor; one already
//     showing is only raised;
//   - closedWith() hands the two strings back when the dialog closes in any way; the editor
//     keeps them as strFindText/strReplaceText for F3 and the next S_FormLoad;
//   - the dialog closes itself when the editor window is closed or hidden by the program;
//   - edited() follows every change the dialog makes, with the text as it was before. Each
//     change is one undo step of the area and fires its textChanged once.
// The case switch is the blnMatchCase of the modMain handed in, set the moment the box is clicked.
class frmTextRep : public QDialog {
    Q_OBJECT
public:
    frmTextRep(IPrompt& prompt, modMain& main, QPlainTextEdit* textArea, QWidget* editor);

    void S_FormLoad(const QString& findText, const QString& replaceText);
    void S_SetTextArea(QPlainTextEdit* textArea);

    QString findText() const;
    QString replaceText() const;

    void S_FindNext();
    void S_ReplaceNext();
    void S_ReplaceAll();

    void done(int result) override;

Q_SIGNALS:
    void closedWith(const QString& findText, const QString& replaceText);
    void edited(const QString& textBefore);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* makeBox(const QString& name, const QString& tip);
    // The button whose access key (Alt+letter) the key is, if any.
    QPushButton* accessButton(const QKeyEvent* key) const;
    QLabel* makeMark(int index);
    bool areaIsWritable() const;
    void showMarks();

    IPrompt& m_prompt;
    modMain& m_main;
    QPointer<QPlainTextEdit> m_area;
    QPointer<QWidget> m_editor;
    QPlainTextEdit* m_txtFind;
    QPlainTextEdit* m_txtReplace;
    QLabel* m_lblCrLf[2];
    QCheckBox* m_chkMatchCase;
    QList<QPushButton*> m_accessButtons;
};
