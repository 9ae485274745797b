#pragma once

#include "schedule/CalendarGrid.h"
#include "schedule/ScheduleMonth.h"

#include <QMainWindow>

#include <functional>
#include <optional>

struct SharedServices;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;

// The monthly scheduler window: the month grid with its marks and holidays, the selected
// day's entries, and the commands that change or export them.
class frmSchedule : public QMainWindow {
    Q_OBJECT
public:
    // The entry dialog as the window uses it: the edited line (the given one when cancelled),
    // with the repeat request and its last day.
    struct InputResult {
        QString line;
        bool loop = false;
        int loopEnd = 0;
    };
    using InputDialog = std::function<InputResult(const QString& line, const QString& date)>;
    // Stores what the dialog gave; false when it could not be written (the month tells why).
    using Commit = std::function<bool(const InputResult& input)>;

    explicit frmSchedule(SharedServices& services, QWidget* parent = nullptr);

    // Tests answer the entry dialog without showing it. As the dialog stays open over a change
    // that cannot be written, the answer is asked for again with the typed line; the same line
    // coming back ends the command.
    void setInputDialog(InputDialog dialog) { m_inputDialog = std::move(dialog); }

    void S_ShowMonth();
    void S_SelectDay(int day);
    void S_MoveMonth(int delta);

    void S_New();
    void S_Update();
    void S_Delete();
    void S_DeleteBefore();
    void S_ShowList();
    void S_ExportCsv();
    void S_ExportHtml();

    int selectedDay() const { return m_selectedDay; }
    const ScheduleMonth& month() const { return m_month; }
    QString yearMonthText() const;

    bool f_blnLoop = false;
    int f_intLoopEnd = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void buildMenus();
    QWidget* buildCalendar();
    void paintCell(int cell, const QColor& background);
    void colourDigits(int cell);
    void updateMarks();
    void fillDayList();
    void showMonthError();
    void editEntry(const QString& line, const Commit& commit);
    InputResult runInput(const QString& line, const Commit& commit);
    QString selectedDate() const;
    QDate today() const;
    void exportText(const QStringList& filter, const QString& title, const QString& extension,
                    const QString& text);

    SharedServices& m_services;
    ScheduleMonth m_month;
    std::optional<CalendarGrid> m_grid;
    int m_offset = 0;
    int m_selectedDay = 0;
    InputDialog m_inputDialog;

    QLabel* m_yearMonth = nullptr;
    QList<QLabel*> m_cells;
    QLabel* m_date = nullptr;
    QLabel* m_holiday = nullptr;
    QListWidget* m_list = nullptr;
    QMenu* m_editMenu = nullptr;
};
