#pragma once

#include <QDialog>

class QPlainTextEdit;

// Shows one section of the help file, read-only; Esc ends the program.
class frmHelp : public QDialog {
    Q_OBJECT
public:
    explicit frmHelp(const QString& text, QWidget* parent = nullptr);

    static QString caption();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* m_txtHelp;
};
