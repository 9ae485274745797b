// The commands of frmSchedule that change or export entries.
#include "schedule/frmSchedule.h"

#include "common/SharedServices.h"

#include "common/clsFile.h"
#include "common/clsText.h"
#include "platform/IPrompt.h"
#include "schedule/ScheduleExport.h"
#include "schedule/frmInput.h"
#include "schedule/frmScheduleL.h"

#include <QListWidget>

using namespace Qt::StringLiterals;

frmSchedule::InputResult frmSchedule::runInput(const QString& line)
{
    if (m_inputDialog)
        return m_inputDialog(line, selectedDate());
    frmInput dialog(m_services.platform.promptRef(), this);
    InputResult result;
    result.line = dialog.F_ShowForm(line, selectedDate());
    result.loop = dialog.loop();
    result.loopEnd = dialog.loopEnd();
    return result;
}

void frmSchedule::S_New()
{
    if (m_selectedDay <= 0)
        return;
    if (m_list->count() >= ScheduleMonth::kSlots) {
        m_services.platform.promptRef().message(this, u"同日に設定できるスケジュールの数は８個までです！"_s, MsgIcon::Exclamation);
        return;
    }
    f_blnLoop = false;
    f_intLoopEnd = 0;
    const QString empty = ScheduleMonth::F_EntryLine(u"00:00:00"_s, {});
    const InputResult input = runInput(empty);
    f_blnLoop = input.loop;
    f_intLoopEnd = input.loopEnd;
    if (input.line == empty)
        return;
    m_list->addItem(input.line);
    const QString time = ScheduleMonth::F_LineTime(input.line);
    const QString text = ScheduleMonth::F_LineText(input.line);
    m_month.setSlot(m_selectedDay, m_list->count(), time, text);
    if (f_blnLoop && f_intLoopEnd > m_selectedDay) {
        for (int day = m_selectedDay + 1; day <= f_intLoopEnd; ++day) {
            const int slot = m_month.firstFreeSlot(day);
            if (slot == 0)
                continue;
            m_month.setSlot(day, slot, time, text);
            m_month.saveDayFromMemory(day);
            updateMark(day);
        }
    }
    saveDayFromList();
}

void frmSchedule::S_Update()
{
    const int row = m_list->currentRow();
    if (row < 0 || m_selectedDay <= 0)
        return;
    const QString old = m_list->item(row)->text();
    const InputResult input = runInput(old);
    f_blnLoop = input.loop;
    f_intLoopEnd = input.loopEnd;
    if (input.line == old)
        return;
    const QString time = ScheduleMonth::F_LineTime(input.line);
    const QString text = ScheduleMonth::F_LineText(input.line);
    m_list->item(row)->setText(input.line);
    m_month.setSlot(m_selectedDay, row + 1, time, text);
    if (f_blnLoop) {
        for (int day = m_selectedDay + 1; day <= f_intLoopEnd; ++day) {
            for (int slot = 1; slot <= ScheduleMonth::kSlots; ++slot) {
                const ScheduleMonth::Slot& current = m_month.slot(day, slot);
                if (ScheduleMonth::F_EntryLine(current.time, current.text) == old)
                    m_month.setSlot(day, slot, time, text);
            }
            m_month.saveDayFromMemory(day);
            updateMark(day);
        }
    }
    saveDayFromList();
}

void frmSchedule::S_Delete()
{
    const int row = m_list->currentRow();
    if (row < 0 || m_selectedDay <= 0)
        return;
    const QString line = m_list->item(row)->text();
    if (m_services.platform.promptRef().message(this, line + u"\r\nを削除します。"_s, MsgIcon::Question, MsgButtons::OkCancel)
        != MsgAnswer::Ok)
        return;
    delete m_list->takeItem(row);
    saveDayFromList();
}

void frmSchedule::S_DeleteBefore()
{
    if (m_selectedDay <= 0)
        return;
    if (m_services.platform.promptRef().message(this, u"本当に削除しても良いですか？"_s, MsgIcon::Question, MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    m_month.purgeBefore(m_selectedDay);
    for (int day = 1; day < m_selectedDay; ++day)
        updateMark(day);
}

void frmSchedule::S_ShowList()
{
    if (!m_grid)
        return;
    frmScheduleL list(ScheduleExport::F_ListRows(m_grid->year(), m_grid->month(), m_month), this);
    list.exec();
}

void frmSchedule::exportText(const QStringList& filter, const QString& title, const QString& extension,
                             const QString& text)
{
    const clsFile& files = m_services.file;
    const QStringList chosen = files.F_GetFileDialog(false, this, filter, {}, title, extension, false);
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    const QString path = ScheduleExport::F_WithExtension(chosen.first(), extension);
    const QString error = clsText().F_WriteText(path, text, false, false, TextEncoding::Cp932);
    if (!error.isEmpty())
        m_services.platform.promptRef().message(this, u"ファイル保存失敗！\r\n\r\n"_s + error, MsgIcon::Exclamation);
}

void frmSchedule::S_ExportCsv()
{
    if (!m_grid)
        return;
    exportText({u"CSVファイル (*.csv)"_s, u"*.csv"_s, u"すべてのファイル"_s, u"*.*"_s}, u"CSVに名前を付けて保存"_s,
               u"csv"_s, ScheduleExport::F_CsvText(m_grid->year(), m_grid->month(), m_month));
}

void frmSchedule::S_ExportHtml()
{
    if (!m_grid)
        return;
    exportText({u"HTMファイル (*.htm)"_s, u"*.htm"_s, u"HTMLファイル (*.html)"_s, u"*.html"_s, u"すべてのファイル"_s,
                u"*.*"_s},
               u"HTM(HTML)に名前を付けて保存"_s, u"htm"_s,
               ScheduleExport::F_HtmlText(m_grid->year(), m_grid->month(), m_month));
}
