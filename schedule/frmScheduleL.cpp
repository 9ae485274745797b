/*
 * Shows the given rows in a borderless list; each time the dialog is shown, the first row becomes
 * current and the list takes focus, so arrow keys and Esc work at once.
 */
#include "schedule/frmScheduleL.h"

#include <QListWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmScheduleL::frmScheduleL(const QStringList& rows, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"frmScheduleL"_s);
    setWindowTitle(u"スケジュール一覧(ESC キーで終了)"_s);
    m_list = new QListWidget(this);
    m_list->setObjectName(u"lstSchedule"_s);
    m_list->addItems(rows);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    resize(560, 400);
}

void frmScheduleL::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_list->setFocus();
}
