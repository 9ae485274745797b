#pragma once

#include <QDialog>

class QListWidget;

// The month list: every entry of the shown month, one row each; Esc closes it.
class frmScheduleL : public QDialog {
    Q_OBJECT
public:
    frmScheduleL(const QStringList& rows, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* m_list = nullptr;
};
