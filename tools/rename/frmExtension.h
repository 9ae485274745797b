#pragma once

#include <QDialog>

class IPrompt;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// "拡張子選択画面": assembles a file pattern list such as *.jpg;*.gif from a catalogue of common
// file types or typed patterns. Modal, fixed, centred on its owner.
//
// Object names: "cboExtension" (catalogue), "txtExtension" (pattern box), "lstExtension",
// "cmdAdd(0)" (from the catalogue), "cmdAdd(1)" (from the box), "cmdDelete", "cmdClear",
// "cmdOK", "cmdCancel".
class frmExtension : public QDialog {
    Q_OBJECT
public:
    frmExtension(IPrompt& prompt, QWidget* parent = nullptr);

    // Shows the dialog modal for the current pattern and returns the new one (the given one
    // when cancelled or closed).
    QString F_GetExtension(const QString& current);
    // What F_GetExtension does before showing the dialog, and the result it returns after.
    void S_Prepare(const QString& current);
    QString result() const { return m_result; }

    void S_AddFromCatalogue();
    void S_AddFromBox();
    void S_Delete();
    void S_Clear();
    void S_Apply();
    // The pattern box check: trims the box, and warns and keeps the focus there when the
    // pattern is not of the form *.aaa; true when it is.
    bool F_CheckBox();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addPattern(const QString& pattern);
    QPushButton* button(const QString& caption, const QString& name, const QString& tip, void (frmExtension::*run)());

    IPrompt& m_prompt;
    QComboBox* m_catalogue;
    QLineEdit* m_box;
    QListWidget* m_list;
    QPushButton* m_cancel = nullptr;
    QString m_result;
    bool m_checking = false;
};
