/*
 * Shows one month as a grid of day cells, with the selected day's entries and holiday name
 * underneath. The shown month is derived from the clock's today plus m_offset. S_ShowMonth loads
 * that month's file into m_month, rebuilds m_grid, redraws captions and digit colours, and selects
 * a day. Clicks on cells reach eventFilter, which selects the clicked day; S_SelectDay then
 * refreshes the date, list and holiday labels. The menus' edit and export commands read and change
 * the same m_month, m_grid and m_selectedDay, then redraw through fillDayList and updateMarks.
 */
#include "schedule/frmSchedule.h"

#include "common/SharedServices.h"

#include "platform/IClock.h"
#include "platform/IPrompt.h"
#include "schedule/modHoliday.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// kWhite is every unselected cell's background; kSelected marks the one selected day.
const QColor kWhite(255, 255, 255);
const QColor kSelected(150, 200, 255);

// Maps the grid's colour for a cell to a text colour; any value other than Red or Blue is drawn
// black.
QColor digitColour(CalendarGrid::DigitColor colour)
{
    switch (colour) {
    case CalendarGrid::DigitColor::Red: return QColor(255, 0, 0);
    case CalendarGrid::DigitColor::Blue: return QColor(0, 0, 255);
    default: return QColor(0, 0, 0);
    }
}

} // namespace

frmSchedule::frmSchedule(SharedServices& services, QWidget* parent)
    : QMainWindow(parent), m_services(services)
{
    setObjectName(u"frmSchedule"_s);
    buildUi();
    buildMenus();
    // The title shows the date at construction time and is not changed when the month is moved.
    const QDate now = today();
    setWindowTitle(u"こよみん  "_s + now.toString(u"yyyy/MM/dd"_s) + CalendarGrid::F_WeekdayText(now));
    S_ShowMonth();
}

QDate frmSchedule::today() const
{
    // Today comes from the platform clock in the services, and every month offset is counted from
    // it.
    return m_services.platform.clockRef().now().date();
}

void frmSchedule::buildUi()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* header = new QHBoxLayout;
    auto* previous = new QPushButton(u"<<"_s, central);
    previous->setObjectName(u"cmdPrev"_s);
    m_yearMonth = new QLabel(central);
    m_yearMonth->setObjectName(u"lblYM"_s);
    m_yearMonth->setAlignment(Qt::AlignCenter);
    QFont big = m_yearMonth->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    m_yearMonth->setFont(big);
    auto* next = new QPushButton(u">>"_s, central);
    next->setObjectName(u"cmdNext"_s);
    header->addWidget(previous);
    header->addWidget(m_yearMonth, 1);
    header->addWidget(next);
    layout->addLayout(header);
    layout->addWidget(buildCalendar());

    auto* footer = new QHBoxLayout;
    m_date = new QLabel(central);
    m_date->setObjectName(u"lblDate"_s);
    m_holiday = new QLabel(central);
    m_holiday->setObjectName(u"lblHoliday"_s);
    m_holiday->setStyleSheet(u"color: rgb(255, 0, 0);"_s);
    footer->addWidget(m_date);
    footer->addWidget(m_holiday, 1);
    layout->addLayout(footer);

    m_list = new QListWidget(central);
    m_list->setObjectName(u"lstSchedule"_s);
    // The context menu is the window's edit menu. The request position is in viewport coordinates
    // for a list widget, so it is mapped from the viewport to global.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setMinimumHeight(130);
    layout->addWidget(m_list);
    setCentralWidget(central);

    connect(previous, &QPushButton::clicked, this, [this] { S_MoveMonth(-1); });
    connect(next, &QPushButton::clicked, this, [this] { S_MoveMonth(1); });
    // A double-click edits the current row through the same path as the Update menu command.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { S_Update(); });
    // A click puts the full entry line in the list's tooltip, so lines too wide for the list can
    // still be read.
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_list->setToolTip(item->text()); });
    connect(m_list, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_editMenu->exec(m_list->viewport()->mapToGlobal(at)); });
    resize(460, 520);
}

QWidget* frmSchedule::buildCalendar()
{
    auto* calendar = new QWidget(this);
    auto* grid = new QGridLayout(calendar);
    // The window's layout already keeps the margin: the grid lines up with the buttons and list.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    // The header starts with Sunday, which is shown red, while Saturday in the last column is
    // blue.
    static const char16_t* const names[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
    for (int column = 0; column < 7; ++column) {
        auto* label = new QLabel(QString::fromUtf16(names[column]), calendar);
        label->setObjectName(u"lblWeek(%1)"_s.arg(column));
        label->setAlignment(Qt::AlignCenter);
        if (column == 0)
            label->setStyleSheet(u"color: rgb(255, 0, 0);"_s);
        else if (column == 6)
            label->setStyleSheet(u"color: rgb(0, 0, 255);"_s);
        grid->addWidget(label, 0, column);
    }
    // Day cells fill grid rows from 1 downward, seven per row; for example cell 9 goes to row 2,
    // column 2.
    for (int cell = 0; cell < CalendarGrid::kCells; ++cell) {
        auto* label = new QLabel(calendar);
        label->setObjectName(u"lblDay(%1)"_s.arg(cell));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // Without auto-fill a label does not paint its Window colour, so paintCell's background
        // would not show.
        label->setAutoFillBackground(true);
        label->setMinimumSize(52, 34);
        // Presses on every cell are routed to this window's eventFilter, which turns them into day
        // selections.
        label->installEventFilter(this);
        grid->addWidget(label, 1 + cell / 7, cell % 7);
        m_cells.append(label);
    }
    return calendar;
}

void frmSchedule::buildMenus()
{
    QMenu* file = menuBar()->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"mnuFile"_s);
    // Creates a named menu action with its shortcut and connects it to a member slot; an empty key
    // sequence means no shortcut.
    const auto add = [this](QMenu* menu, const QString& name, const QString& text, const QKeySequence& key,
                            void (frmSchedule::*slot)()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(file, u"mnuList"_s, u"月の予定を一覧表示(&L)"_s, QKeySequence(u"Ctrl+L"_s), &frmSchedule::S_ShowList);
    add(file, u"mnuCSV"_s, u"月の予定をCSV化(&C)"_s, QKeySequence(u"Ctrl+C"_s), &frmSchedule::S_ExportCsv);
    add(file, u"mnuHTML"_s, u"カレンダーをHTML出力(&H)"_s, QKeySequence(u"Ctrl+H"_s), &frmSchedule::S_ExportHtml);
    file->addSeparator();
    QAction* exit = file->addAction(u"終了(&X)"_s);
    exit->setObjectName(u"mnuExit"_s);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    m_editMenu = menuBar()->addMenu(u"スケジュールの編集(&E)"_s);
    m_editMenu->setObjectName(u"mnuEdit"_s);
    add(m_editMenu, u"mnuNew"_s, u"新規(&N)"_s, QKeySequence(u"Ctrl+N"_s), &frmSchedule::S_New);
    add(m_editMenu, u"mnuUpdate"_s, u"変更(&U)"_s, QKeySequence(u"Ctrl+U"_s), &frmSchedule::S_Update);
    add(m_editMenu, u"mnuDelete"_s, u"削除(&D)"_s, QKeySequence(Qt::Key_Delete), &frmSchedule::S_Delete);
    m_editMenu->addSeparator();
    add(m_editMenu, u"mnuDeleteBefore"_s, u"選択日より前の予定を削除"_s, {}, &frmSchedule::S_DeleteBefore);

    QAction* help = menuBar()->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(help, &QAction::triggered, this, [this] { m_services.main.S_OpenHelp(u"[L]"_s, this); });
}

QString frmSchedule::yearMonthText() const { return m_yearMonth->text(); }

void frmSchedule::S_ShowMonth()
{
    // Every cell is cleared and painted white before the new month is drawn, so nothing from the
    // previous month remains.
    for (int cell = 0; cell < CalendarGrid::kCells; ++cell) {
        m_cells[cell]->clear();
        paintCell(cell, kWhite);
    }
    const QDate now = today();
    // Counting from the 1st avoids month-end clamping. For example, from 2024/01/31 with offset 1
    // this gives 2024/02/01, and from there the day is chosen.
    const QDate shown = QDate(now.year(), now.month(), 1).addMonths(m_offset);
    m_yearMonth->setText(shown.toString(u"yyyy年MM月"_s));
    // A failed load does not stop the redraw. The grid, marks and selection are drawn from
    // whatever m_month holds, and the error is shown at the end.
    const bool loaded =
        m_month.F_Load(m_services.dataFolder + ScheduleMonth::F_MonthFileName(shown.year(), shown.month()));
    m_grid.emplace(shown.year(), shown.month());
    updateMarks();
    for (int cell = 0; cell < CalendarGrid::kCells; ++cell)
        colourDigits(cell);
    // The current month opens on today's day, and any other month opens on its 1st.
    S_SelectDay(m_offset == 0 ? now.day() : 1);
    if (!loaded)
        showMonthError();
}

// Only the Window role changes, so the digit colour set by colourDigits is kept.
void frmSchedule::paintCell(int cell, const QColor& background)
{
    QPalette palette = m_cells[cell]->palette();
    palette.setColor(QPalette::Window, background);
    m_cells[cell]->setPalette(palette);
}

void frmSchedule::colourDigits(int cell)
{
    QPalette palette = m_cells[cell]->palette();
    palette.setColor(QPalette::WindowText, digitColour(m_grid->colorAt(cell)));
    m_cells[cell]->setPalette(palette);
}

void frmSchedule::updateMarks()
{
    if (!m_grid)
        return;
    for (int cell = 0; cell < CalendarGrid::kCells; ++cell) {
        const int day = m_grid->dayAt(cell);
        m_cells[cell]->setText(CalendarGrid::F_CellCaption(day, m_month.hasEntries(day)));
    }
}

void frmSchedule::S_SelectDay(int day)
{
    // cellOf gives a negative index for a day not in the shown grid, and then the selection stays
    // as it was.
    const int cell = m_grid ? m_grid->cellOf(day) : -1;
    if (cell < 0)
        return;
    // All cells are repainted white first, so exactly one cell carries the selected colour.
    for (int other = 0; other < CalendarGrid::kCells; ++other)
        paintCell(other, kWhite);
    paintCell(cell, kSelected);
    m_selectedDay = day;
    m_date->setText(selectedDate());
    fillDayList();
    // The holiday label is empty on ordinary days.
    m_holiday->setText(modHoliday::F_GetHolidayName(QDate(m_grid->year(), m_grid->month(), day)));
}

QString frmSchedule::selectedDate() const
{
    // Before any grid exists there is no month to form a date from, so the result is an empty
    // string.
    return m_grid ? QDate(m_grid->year(), m_grid->month(), m_selectedDay).toString(u"yyyy/MM/dd"_s) : QString();
}

void frmSchedule::fillDayList()
{
    m_list->clear();
    m_list->addItems(m_month.dayLines(m_selectedDay));
}

void frmSchedule::showMonthError()
{
    m_services.platform.promptRef().message(this, m_month.error(), MsgIcon::Exclamation);
}

void frmSchedule::S_MoveMonth(int delta)
{
    m_date->clear();
    m_offset += delta;
    S_ShowMonth();
}

bool frmSchedule::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // indexOf gives -1 for objects that are not day cells. Blank cells with no day fall
        // through to normal handling; a press on a day is consumed once it is selected.
        const auto index = m_cells.indexOf(qobject_cast<QLabel*>(watched));
        if (index >= 0 && m_grid && m_grid->dayAt(int(index)) > 0) {
            S_SelectDay(m_grid->dayAt(int(index)));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
