/*
 * Drives the schedule window through its commands and checks the day grid, the list, the month
 * data and the month file. The setting is a fresh temporary data folder, a clock that stands
 * still, a recording shell and a scripted prompt, all rebuilt per test in init(). Entry-dialog
 * replies are queued with answer() and handed out in order by the lambda that openWindow installs.
 * Message and file-dialog replies come from the prompt, and most checks read its last record. The
 * failure tests break the month file in several ways and expect both the window and the file to
 * stay as they were.
 */
#include "common/SharedServices.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "schedule/frmSchedule.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// The window on 12 June 2024 (a Wednesday; June 2024 starts on a Saturday), with a data folder
// of its own and a scripted entry dialog.
class tst_frmSchedule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void startShowsToday();
    void gridLinesUpWithButtonsAndList();
    void newEntryRepeatsAndMarks();
    void newEntryRepeatSkipsFullDays();
    void deleteActsOnTheLineShownAfterSorting();
    void updateRepeatsOnLaterDays();
    void deleteBeforeSelectedDay();
    void otherMonthSelectsTheFirst();
    void holidayLabel_data();
    void holidayLabel();
    void csvIsWrittenInCodePage932();
    void exportFailures_data();
    void exportFailures();
    void failedStore_data();
    void failedStore();
    void helpMissing();

private:
    // Day cells are numbered row by row from the top left, so a date's cell is the weekday of the
    // month's first (Sunday as 0) plus the day minus one. In June 2024 the 1st is a Saturday, so
    // the 12th is 6 + 12 − 1 = 17.
    QLabel* cell(int index) const
    {
        return m_window->findChild<QLabel*>(u"lblDay(%1)"_s.arg(index));
    }
    QListWidget* list() const { return m_window->findChild<QListWidget*>(u"lstSchedule"_s); }
    // Queues one entry-dialog reply: the text, whether to repeat it, and the last day of the
    // repeat, inclusive. Replies are used first in, first out.
    void answer(const QString& line, bool loop = false, int loopEnd = 0)
    {
        m_answers.append({line, loop, loopEnd});
    }
    // Copies the row texts so that a later state can be compared with an earlier snapshot.
    QStringList shownLines() const
    {
        QStringList lines;
        for (int row = 0; row < list()->count(); ++row)
            lines.append(list()->item(row)->text());
        return lines;
    }
    QString monthFile() const { return m_dir->filePath(u"S202406.dat"_s); }
    // Checking isFile() first keeps open() away from a pipe, which would wait for a writer, and
    // from devices or folders. Any such path, like a missing file, yields an empty array.
    QByteArray monthBytes() const
    {
        QFile file(monthFile());
        return QFileInfo(monthFile()).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void openWindow(const QString& dataFolder)
    {
        // The window is destroyed first, so it is gone before the services it was given are
        // replaced.
        m_window.reset();
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock}, dataFolder, dataFolder);
        m_window = std::make_unique<frmSchedule>(*m_services);
        // Every line the dialog is shown goes into m_asked. With nothing queued, the dialog hands
        // the shown line back with no repeat, and the cancel cases rely on this.
        m_window->setInputDialog([this](const QString& line, const QString&) {
            m_asked.append(line);
            return m_answers.isEmpty() ? frmSchedule::InputResult{line, false, 0} : m_answers.takeFirst();
        });
    }

    // Recreated in init(), so each test writes into an empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    // Stays at 09:00 on the test day, because nothing here advances it.
    ManualClock m_clock{QDateTime(QDate(2024, 6, 12), QTime(9, 0))};
    std::unique_ptr<SharedServices> m_services;
    std::unique_ptr<frmSchedule> m_window;
    QList<frmSchedule::InputResult> m_answers;
    QStringList m_asked;
};

void tst_frmSchedule::init()
{
    // The previous folder is deleted when the pointer is replaced.
    m_dir = std::make_unique<QTemporaryDir>();
    // Clearing fails the test that queued any prompt answers it never used.
    m_prompt.clear();
    m_answers.clear();
    m_asked.clear();
    openWindow(m_dir->path() + u"/"_s);
}

// Only the window goes here; the folder, services and prompt are replaced by the next init().
void tst_frmSchedule::cleanup() { m_window.reset(); }

void tst_frmSchedule::startShowsToday()
{
    QCOMPARE(m_window->windowTitle(), u"こよみん  2024/06/12(水)"_s);
    QCOMPARE(m_window->yearMonthText(), u"2024年06月"_s);
    // Opening the window alone is expected to create the month file.
    QVERIFY(QFile::exists(m_dir->filePath(u"S202406.dat"_s)));
    // With June starting on a Saturday, cells 0–5 are blank, the 1st is cell 6, the 30th is cell
    // 35 and the selected 12th is cell 17.
    QCOMPARE(cell(5)->text(), QString());
    QCOMPARE(cell(6)->text(), u"1"_s);
    QCOMPARE(cell(35)->text(), u"30"_s);
    QCOMPARE(m_window->selectedDay(), 12);
    QCOMPARE(cell(17)->palette().color(QPalette::Window), QColor(150, 200, 255));
    QCOMPARE(m_window->findChild<QLabel*>(u"lblDate"_s)->text(), u"2024/06/12"_s);
}

void tst_frmSchedule::gridLinesUpWithButtonsAndList()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Returns the edge x in window coordinates. A missing widget gives -1 instead of dereferencing
    // null.
    const auto left = [this](const QString& name) {
        auto* widget = m_window->findChild<QWidget*>(name);
        return widget ? widget->mapTo(m_window.get(), QPoint(0, 0)).x() : -1;
    };
    const auto right = [this](const QString& name) {
        auto* widget = m_window->findChild<QWidget*>(name);
        return widget ? widget->mapTo(m_window.get(), QPoint(widget->width(), 0)).x() : -1;
    };
    // The grid has 42 cells (0–41). The first cell, the first weekday header and the list must
    // start where the previous-month button starts, and the last cell and the list must end where
    // the next-month button ends.
    QCOMPARE(left(u"lblDay(0)"_s), left(u"cmdPrev"_s));
    QCOMPARE(left(u"lblWeek(0)"_s), left(u"cmdPrev"_s));
    QCOMPARE(left(u"lstSchedule"_s), left(u"cmdPrev"_s));
    QCOMPARE(right(u"lblDay(41)"_s), right(u"cmdNext"_s));
    QCOMPARE(right(u"lstSchedule"_s), right(u"cmdNext"_s));
}

void tst_frmSchedule::newEntryRepeatsAndMarks()
{
    // Repeating from the selected 12th through the 14th puts the entry in slot 1 of each of the
    // three days.
    answer(u"08:30:00\t朝礼"_s, true, 14);
    m_window->S_New();
    // The list shows only the selected day, so a three-day repeat still gives one row.
    QCOMPARE(list()->count(), 1);
    for (int day : {12, 13, 14})
        QCOMPARE(m_window->month().slot(day, 1).text, u"朝礼"_s);
    QVERIFY(!m_window->month().hasEntries(15));
    // Days with entries get a "* " prefix: the 12th in cell 17 and the 14th in cell 19, while the
    // 15th in cell 20 stays bare.
    QCOMPARE(cell(17)->text(), u"* 12"_s);
    QCOMPARE(cell(19)->text(), u"* 14"_s);
    QCOMPARE(cell(20)->text(), u"15"_s);

    // Repeating up to the selected day itself stores the one entry only.
    answer(u"09:00:00\tx"_s, true, 12);
    m_window->S_New();
    // The 13th keeps only the entry from the first repeat.
    QCOMPARE(m_window->month().dayLines(13).size(), 1);

    // Cancel leaves everything as it was.
    m_window->S_New();
    // Two rows: the first entry and the 09:00 one. The unanswered dialog added nothing.
    QCOMPARE(list()->count(), 2);
}

void tst_frmSchedule::newEntryRepeatSkipsFullDays()
{
    m_window->S_SelectDay(13);
    // Eight entries at 10:00 through 17:00 fill the 13th.
    for (int i = 0; i < 8; ++i) {
        answer(u"1%1:00:00\tfull"_s.arg(i));
        m_window->S_New();
    }
    // A ninth attempt on the same day gets the limit message instead of an entry.
    m_window->S_New();
    QCOMPARE(m_prompt.last().text, u"同日に設定できるスケジュールの数は８個までです！"_s);
    m_window->S_SelectDay(12);
    answer(u"07:00:00\trepeat"_s, true, 14);
    m_window->S_New();
    // The repeat from the 12th skips the full 13th without failing and still lands on the 14th.
    QCOMPARE(m_window->month().dayLines(13).size(), 8);
    QVERIFY(!m_window->month().dayLines(13).join(u'|').contains(u"repeat"_s));
    QCOMPARE(m_window->month().slot(14, 1).text, u"repeat"_s);
}

void tst_frmSchedule::deleteActsOnTheLineShownAfterSorting()
{
    // Entries are stored out of time order.
    answer(u"15:00:00\t遅い"_s);
    m_window->S_New();
    answer(u"07:00:00\t早い"_s);
    m_window->S_New();
    // The list sorts by time, so row 0 is the entry stored second. Deleting row 0 must remove that
    // entry from the month, not the first one stored.
    QCOMPARE(list()->item(0)->text(), u"07:00:00\t早い"_s);
    list()->setCurrentRow(0);
    m_prompt.answerMessage(MsgAnswer::Ok);
    m_window->S_Delete();
    // The confirmation quotes the shown line followed by CRLF.
    QCOMPARE(m_prompt.last().text, u"07:00:00\t早い\r\nを削除します。"_s);
    QCOMPARE(m_window->month().dayLines(12), QStringList{u"15:00:00\t遅い"_s});
    QCOMPARE(list()->count(), 1);

    // Cancelled: nothing goes.
    list()->setCurrentRow(0);
    // No answer is queued, so the prompt replies with the cancel answer for the buttons it was
    // shown.
    m_window->S_Delete();
    QCOMPARE(m_window->month().dayLines(12).size(), 1);
}

void tst_frmSchedule::updateRepeatsOnLaterDays()
{
    answer(u"08:00:00\t会議"_s, true, 14);
    m_window->S_New();
    list()->setCurrentRow(0);
    // Updating the selected row with a repeat to the 13th rewrites the entry on the 12th and 13th.
    // The 14th lies outside the new range and keeps the old text.
    answer(u"10:00:00\t定例会議"_s, true, 13);
    m_window->S_Update();
    QCOMPARE(m_window->month().dayLines(12), QStringList{u"10:00:00\t定例会議"_s});
    QCOMPARE(m_window->month().dayLines(13), QStringList{u"10:00:00\t定例会議"_s});
    QCOMPARE(m_window->month().dayLines(14), QStringList{u"08:00:00\t会議"_s});
}

void tst_frmSchedule::deleteBeforeSelectedDay()
{
    // One entry each on the 3rd, the 11th and the 12th.
    for (int day : {3, 11, 12}) {
        m_window->S_SelectDay(day);
        answer(u"08:00:00\tx"_s);
        m_window->S_New();
    }
    m_window->S_SelectDay(12);
    m_prompt.answerMessage(MsgAnswer::Yes);
    m_window->S_DeleteBefore();
    QCOMPARE(m_prompt.last().text, u"本当に削除しても良いですか？"_s);
    // Only days strictly before the selected 12th are cleared.
    QVERIFY(!m_window->month().hasEntries(3));
    QVERIFY(!m_window->month().hasEntries(11));
    QVERIFY(m_window->month().hasEntries(12));
    // The 3rd's cell (6 + 3 − 1 = 8) loses its mark.
    QCOMPARE(cell(8)->text(), u"3"_s);
}

void tst_frmSchedule::otherMonthSelectsTheFirst()
{
    answer(u"08:00:00\tx"_s);
    m_window->S_New();
    m_window->S_MoveMonth(1);
    QCOMPARE(m_window->yearMonthText(), u"2024年07月"_s);
    // Another month opens with its 1st selected and an empty list.
    QCOMPARE(m_window->selectedDay(), 1);
    QCOMPARE(list()->count(), 0);
    m_window->S_MoveMonth(-1);
    // Coming back to June selects the 12th again, with its mark intact.
    QCOMPARE(m_window->selectedDay(), 12);
    QCOMPARE(cell(17)->text(), u"* 12"_s);
}

void tst_frmSchedule::holidayLabel_data()
{
    // months is an offset from June, day is the day in that month, and digits is the expected text
    // colour of that day's cell. The rows cover a holiday, a plain Saturday and a substitute day.
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("digits");
    QTest::newRow("marine day") << 1 << 15 << u"海の日"_s << QColor(255, 0, 0);
    QTest::newRow("ordinary Saturday") << 0 << 15 << QString() << QColor(0, 0, 255);
    QTest::newRow("substitute") << 2 << 12 << u"振替休日"_s << QColor(255, 0, 0);
}

void tst_frmSchedule::holidayLabel()
{
    QFETCH(int, months);
    QFETCH(int, day);
    QFETCH(QString, name);
    QFETCH(QColor, digits);
    m_window->S_MoveMonth(months);
    m_window->S_SelectDay(day);
    QCOMPARE(m_window->findChild<QLabel*>(u"lblHoliday"_s)->text(), name);
    const QDate shown = QDate(2024, 6 + months, day);
    // Same numbering as cell(): July 2024 starts on a Monday, so the 15th is cell 1 + 15 − 1 = 15.
    const int index = QDate(shown.year(), shown.month(), 1).dayOfWeek() % 7 + day - 1;
    QCOMPARE(cell(index)->palette().color(QPalette::WindowText), digits);
}

void tst_frmSchedule::csvIsWrittenInCodePage932()
{
    answer(u"08:00:00\t会議"_s);
    m_window->S_New();
    const QString target = m_dir->filePath(u"out"_s);
    // The chosen name has no extension, and the export is expected to add ".csv".
    m_prompt.answerFiles({target});
    m_window->S_ExportCsv();
    QCOMPARE(m_prompt.last().file.title, u"CSVに名前を付けて保存"_s);
    QCOMPARE(m_prompt.last().file.filters,
             (QStringList{u"CSVファイル (*.csv)"_s, u"*.csv"_s, u"すべてのファイル"_s, u"*.*"_s}));
    QFile file(target + u".csv"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The last record is compared as raw bytes in the named code page, not as UTF-8. Each field is
    // quoted, fields are comma-separated and the line ends in CRLF.
    QVERIFY(bytes.endsWith("\"2024/06/12\",\"(\x90\x85)\",\"08:00:00\",\"\x89\xEF\x8B\x63\"\r\n"));

    // A path inside a folder that does not exist makes the HTML export fail. Only the start of the
    // message is checked.
    m_prompt.answerFiles({u"/nonexistent-folder/cal.htm"_s});
    m_window->S_ExportHtml();
    QVERIFY(m_prompt.last().text.startsWith(u"ファイル保存失敗！\r\n\r\n"_s));
}

void tst_frmSchedule::exportFailures_data()
{
    // target is relative to the data folder. An empty reason is contained in any text, so those
    // rows check only the path.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk") << u"full.csv"_s << u"通常のファイルではありません"_s;
    QTest::newRow("folder") << u"folder.csv"_s << QString();
    QTest::newRow("missing folder") << u"nowhere/out.csv"_s << QString();
}

void tst_frmSchedule::exportFailures()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    // Both broken targets are made in every row, so whichever one a row names exists in its broken
    // form.
    QVERIFY(QFile::link(u"/dev/full"_s, m_dir->filePath(u"full.csv"_s)));
    QVERIFY(QDir().mkdir(m_dir->filePath(u"folder.csv"_s)));
    const QString path = m_dir->filePath(target);
    // The member-pointer loop runs both exports through identical checks. Each export needs its
    // own file answer queued first.
    for (void (frmSchedule::*command)() : {&frmSchedule::S_ExportCsv, &frmSchedule::S_ExportHtml}) {
        m_prompt.answerFiles({path});
        (m_window.get()->*command)();
        const QString text = m_prompt.last().text;
        QVERIFY2(text.startsWith(u"ファイル保存失敗！\r\n\r\n"_s + path + u"\r\n"_s), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
    }
}

// Whatever keeps the month file from being written, the user is told which file and why, and
// what the window shows is what the file holds.
void tst_frmSchedule::failedStore_data()
{
    // toldOnShow says whether reloading the month already reports the problem. When it is false,
    // the reason is expected only with the first failed write.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("toldOnShow");
    QTest::newRow("read-only file") << u"readOnly"_s << u"読み取り専用のファイルです。"_s << false;
    QTest::newRow("line break pasted") << u"lineBreak"_s << u"改行を含む値は書き込めません。"_s << false;
    QTest::newRow("full disk") << u"full"_s << u"通常のファイルではありません。"_s << true;
    QTest::newRow("fifo") << u"fifo"_s << u"通常のファイルではありません。"_s << true;
    QTest::newRow("folder") << u"folder"_s << u"フォルダです"_s << true;
    QTest::newRow("undecodable day") << u"undecodable"_s << u"シフトJISとして読めない文字"_s << true;
    QTest::newRow("data folder cannot be created") << u"noFolder"_s << u"データフォルダを作れませんでした。"_s << true;
}

void tst_frmSchedule::failedStore()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QFETCH(bool, toldOnShow);
    // An existing entry on the 12th gives file content and a cell mark to compare against later.
    answer(u"08:00:00\t既存"_s);
    m_window->S_New();
    QString file = monthFile();
    QString line = u"10:00:00\t新しい予定"_s;
    // Each kind stops the write in its own way: permissions, a line break in the typed text, an
    // appended day the reader must reject, or something other than a regular file in the file's
    // place.
    if (kind == u"readOnly") {
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
    } else if (kind == u"lineBreak") {
        line = u"10:00:00\t一行目\r\n二行目"_s;
    } else if (kind == u"undecodable") {
        QFile out(file);
        QVERIFY(out.open(QIODevice::Append));
        out.write("13_1T=09:00:00\r\n13_1=\x89\xEF\x81\r\n");
    } else {
        QVERIFY(QFile::remove(file));
        if (kind == u"full")
            QVERIFY(QFile::link(u"/dev/full"_s, file));
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else if (kind == u"folder")
            QVERIFY(QDir().mkdir(file));
    }
    // Setup records are dropped so that the count below covers only the reload.
    m_prompt.clear();
    if (kind == u"noFolder") {
        // A plain file sits where the new window's data folder would have to be created, so the
        // folder cannot be made. The path the message must name lies inside it.
        file = monthFile() + u"/data/S202406.dat"_s;
        QFile blocker(monthFile());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        openWindow(monthFile() + u"/data/"_s);
    } else {
        // Leaving the month and coming back makes the window read the file again.
        m_window->S_MoveMonth(1);
        m_window->S_MoveMonth(-1);
    }
    // The message must carry the file path between a blank line and a line break.
    const QString where = u"\r\n\r\n"_s + file + u"\r\n"_s;
    if (toldOnShow) {
        QCOMPARE(m_prompt.records().size(), 1);
        QVERIFY2(m_prompt.last().text.contains(where), qPrintable(m_prompt.last().text));
        QVERIFY2(m_prompt.last().text.contains(reason), qPrintable(m_prompt.last().text));
    } else {
        QVERIFY(m_prompt.records().isEmpty());
    }
    // Snapshot of what the window shows and what the file holds. After each failed change, both
    // must be unchanged.
    const QStringList shown = shownLines();
    const QByteArray bytes = monthBytes();
    const QString mark = cell(17)->text();

    m_prompt.clear();
    // A repeating new entry is the first write, and it must fail as a whole: nothing reaches the
    // 14th, the list and mark stay, and the file bytes stay.
    answer(line, true, 14);
    m_window->S_New();
    QCOMPARE(m_prompt.records().size(), 1);
    QVERIFY2(m_prompt.last().text.contains(where), qPrintable(m_prompt.last().text));
    QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
    // For kinds not reported on reload, this message is the first place the reason appears.
    if (!toldOnShow)
        QVERIFY2(m_prompt.last().text.contains(reason), qPrintable(m_prompt.last().text));
    // The dialog comes back with what was typed.
    QCOMPARE(m_asked.last(), line);
    QCOMPARE(shownLines(), shown);
    QCOMPARE(m_window->month().dayLines(12), shown);
    QCOMPARE(cell(17)->text(), mark);
    QVERIFY(!m_window->month().hasEntries(14));
    QCOMPARE(monthBytes(), bytes);

    // The other changes meet the same file (a line break is the typed text's fault alone).
    if (kind == u"lineBreak")
        return;
    // Delete is tried only when the reload left a row to select.
    if (!shown.isEmpty()) {
        m_prompt.clear();
        list()->setCurrentRow(0);
        m_prompt.answerMessage(MsgAnswer::Ok);
        m_window->S_Delete();
        QVERIFY(m_prompt.last().text.contains(where));
        QCOMPARE(shownLines(), shown);
    }
    m_prompt.clear();
    // Deleting everything before the 20th would take the 12th's entry, so the failure must leave
    // its mark and the file bytes.
    m_window->S_SelectDay(20);
    m_prompt.answerMessage(MsgAnswer::Yes);
    m_window->S_DeleteBefore();
    QVERIFY(m_prompt.last().text.contains(where));
    QCOMPARE(cell(17)->text(), mark);
    QCOMPARE(monthBytes(), bytes);
    // Cleared so that no records remain from this row.
    m_prompt.clear();
}

void tst_frmSchedule::helpMissing()
{
    // The action is found by object name and triggered as the menu would trigger it.
    QAction* help = m_window->findChild<QAction*>(u"mnuHelp"_s);
    QVERIFY(help);
    help->trigger();
    QCOMPARE(m_prompt.last().text, u"ヘルプファイルが見つかりません。"_s);
}

// A full application object is needed because these tests build and show widgets.
QTEST_MAIN(tst_frmSchedule)
#include "tst_frmSchedule.moc"
