#pragma once

#include "common/clsDTPicker.h"

#include <QDialog>

#include <functional>

class IPrompt;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The entry dialog: a time and a text for the selected day, and optionally a last day up to
// which the entry repeats in the same month.
class frmInput : public QDialog {
    Q_OBJECT
public:
    // Stores an accepted entry; the reason in Japanese when it could not, empty when it did.
    using Commit = std::function<QString(const QString& line, bool loop, int loopEnd)>;

    frmInput(IPrompt& prompt, QWidget* parent = nullptr);

    // Called on OK after the checks; a failure is shown and the dialog stays open with
    // everything the user typed.
    void setCommit(Commit commit) { m_commit = std::move(commit); }

    // Shows the dialog modally; the edited entry line, or strDataLine when cancelled.
    QString F_ShowForm(const QString& strDataLine, const QString& strNowDate);
    // Fills the dialog for the line and date ("yyyy/mm/dd") without showing it.
    void S_Prepare(const QString& strDataLine, const QString& strNowDate);

    QString result() const { return m_result; }
    bool loop() const { return m_loop; }
    int loopEnd() const { return m_loopEnd; }

private:
    void buildUi();
    void S_LoopToggled(bool checked);
    void S_Ok();
    void S_Cancel();
    bool F_CheckText();
    bool F_CheckLoopEnd();
    int F_LastDay() const;

    IPrompt& m_prompt;
    Commit m_commit;
    clsDTPicker m_picker;
    QWidget* m_pickerHost = nullptr;
    QLineEdit* m_text = nullptr;
    QCheckBox* m_loopBox = nullptr;
    QLabel* m_year = nullptr;
    QLabel* m_month = nullptr;
    QLabel* m_day = nullptr;
    QLabel* m_endYear = nullptr;
    QLabel* m_endMonth = nullptr;
    QLineEdit* m_endDay = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QDate m_date;
    QString m_original;
    QString m_result;
    bool m_loop = false;
    int m_loopEnd = 0;
};
