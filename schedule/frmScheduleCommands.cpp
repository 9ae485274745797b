// The commands of frmSchedule that change or export entries.
#include "schedule/frmSchedule.h"

#include "common/SharedServices.h"

#include "common/clsFile.h"
#include "common/clsText.h"
#include "platform/IPrompt.h"
#include "schedule/ScheduleExport.h"
#include "schedule/frmInput.h"
#include "schedule/frmScheduleL.h"

#include <QDir>
#include <QListWidget>

using namespace Qt::StringLiterals;

// The commit is captured by reference; this is valid because F_ShowForm runs the dialog modally
// within this call. A false commit becomes the month's error text, which the dialog shows.
frmSchedule::InputResult frmSchedule::runInput(const QString& line, const Commit& commit)
{
    frmInput dialog(m_services.platform.promptRef(), this);
    dialog.setCommit([this, &commit](const QString& edited, bool loop, int loopEnd) {
        return commit(InputResult{edited, loop, loopEnd}) ? QString() : m_month.error();
    });
    InputResult result;
    // The dialog date is the selected day. When cancelled, the returned line is the one passed in
    // and the repeat fields are cleared.
    result.line = dialog.F_ShowForm(line, selectedDate());
    result.loop = dialog.loop();
    result.loopEnd = dialog.loopEnd();
    return result;
}

// Uses the real dialog unless a test hook is set, and in both cases leaves the last answer's
// repeat request in f_blnLoop and f_intLoopEnd.
void frmSchedule::editEntry(const QString& line, const Commit& commit)
{
    // A change that cannot be written is shown with its reason, and what the user typed stays
    // in the dialog to try again or to copy elsewhere: nothing is shown that the file lacks.
    const Commit committed = [this, &commit](const InputResult& input) {
        // The repeat fields are set before the commit, so the commit sees the answer that is being
        // stored.
        f_blnLoop = input.loop;
        f_intLoopEnd = input.loopEnd;
        const bool stored = commit(input);
        // The list and marks are redrawn after every attempt, including a failed one, so the
        // window shows what the month holds.
        fillDayList();
        updateMarks();
        return stored;
    };
    // With the real dialog, failed commits are retried inside the dialog, so one call settles the
    // whole command.
    if (!m_inputDialog) {
        const InputResult input = runInput(line, committed);
        f_blnLoop = input.loop;
        f_intLoopEnd = input.loopEnd;
        return;
    }
    // For example: shown "A", the hook answers "B", and the commit fails, so the error is shown
    // and "B" is offered next. If the hook then answers "B" again, the loop ends without
    // committing.
    for (QString shown = line;;) {
        const InputResult input = m_inputDialog(shown, selectedDate());
        f_blnLoop = input.loop;
        f_intLoopEnd = input.loopEnd;
        if (input.line == shown || committed(input))
            return;
        showMonthError();
        shown = input.line;
    }
}

void frmSchedule::S_New()
{
    // Without a selected day there is nothing to add to.
    if (m_selectedDay <= 0)
        return;
    // A day holds at most kSlots entries, and the message's limit of eight is shown before any
    // dialog opens.
    if (m_month.entryCount(m_selectedDay) >= ScheduleMonth::kSlots) {
        m_services.platform.promptRef().message(this, u"同日に設定できるスケジュールの数は８個までです！"_s, MsgIcon::Exclamation);
        return;
    }
    f_blnLoop = false;
    f_intLoopEnd = 0;
    // The day is captured by value, so the commit targets the day selected when the command began.
    const int day = m_selectedDay;
    // A new entry starts at midnight with empty text.
    editEntry(ScheduleMonth::F_EntryLine(u"00:00:00"_s, {}), [this, day](const InputResult& input) {
        return m_month.addEntry(day, input.line, input.loop ? input.loopEnd : 0);
    });
}

void frmSchedule::S_Update()
{
    // Rows follow dayLines order because fillDayList fills the list from it. A missing or stale
    // row returns without action.
    const int row = m_list->currentRow();
    const QStringList lines = m_month.dayLines(m_selectedDay);
    if (row < 0 || row >= lines.size())
        return;
    const QString old = lines.at(row);
    const int day = m_selectedDay;
    // The old line is compared to the answer, so OK without changes stores nothing and no repeat
    // is spread to later days.
    editEntry(old, [this, day, row, old](const InputResult& input) {
        // OK on an unchanged entry changes nothing, also not on later days.
        return input.line == old || m_month.updateEntry(day, row, input.line, input.loop ? input.loopEnd : 0);
    });
}

void frmSchedule::S_Delete()
{
    const int row = m_list->currentRow();
    const QStringList lines = m_month.dayLines(m_selectedDay);
    if (row < 0 || row >= lines.size())
        return;
    const QString line = lines.at(row);
    // Anything but OK, including closing the box, leaves the entry in place.
    if (m_services.platform.promptRef().message(this, line + u"\r\nを削除します。"_s, MsgIcon::Question, MsgButtons::OkCancel)
        != MsgAnswer::Ok)
        return;
    // The list and marks are refreshed before any error is shown, so they match the month even
    // when the removal failed.
    const bool removed = m_month.removeEntry(m_selectedDay, row);
    fillDayList();
    updateMarks();
    if (!removed)
        showMonthError();
}

void frmSchedule::S_DeleteBefore()
{
    if (m_selectedDay <= 0)
        return;
    if (m_services.platform.promptRef().message(this, u"本当に削除しても良いですか？"_s, MsgIcon::Question, MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    // Removes entries on days before the selected one; the marks are redrawn, and an error is
    // reported if the month could not be written.
    const bool purged = m_month.purgeBefore(m_selectedDay);
    updateMarks();
    if (!purged)
        showMonthError();
}

void frmSchedule::S_ShowList()
{
    if (!m_grid)
        return;
    // The list rows are built from the shown month's entries, and the dialog runs modally.
    frmScheduleL list(ScheduleExport::F_ListRows(m_grid->year(), m_grid->month(), m_month), this);
    list.exec();
}

void frmSchedule::exportText(const QStringList& filter, const QString& title, const QString& extension,
                             const QString& text)
{
    const clsFile& files = m_services.file;
    const QStringList chosen = files.F_GetFileDialog(false, this, filter, {}, title, extension, false);
    // No chosen path, or an empty first path, counts as cancelled.
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    const QString path = ScheduleExport::F_WithExtension(chosen.first(), extension);
    // The text is written as Cp932; a non-empty return is an error and is shown with the path in
    // native separators.
    const QString error = m_services.text.F_WriteText(path, text, false, false, TextEncoding::Cp932);
    if (!error.isEmpty())
        m_services.platform.promptRef().message(
            this, u"ファイル保存失敗！\r\n\r\n"_s + QDir::toNativeSeparators(path) + u"\r\n"_s + error,
            MsgIcon::Exclamation);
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
