/*
 * Exercises ScheduleMonth, which keeps one month's schedule in a SYYYYMM.dat file with a
 * [Schedule] section. Loading creates a missing file, each add, update, remove and purge writes
 * the file, and a fresh object loading the same path reads back what was written. Each test gets
 * its own temporary folder from init. writeFixture puts hand-made file contents in place before a
 * load, and fileBytes reads the raw file so the encoding and the unchanged-file promises can be
 * checked. Failure cases check the error() text and that neither memory nor the file changes.
 */
#include "common/modINI.h"
#include "platform/Cp932.h"
#include "schedule/ScheduleMonth.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

class tst_ScheduleMonth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void fileName();
    void entryLine_data();
    void entryLine();
    void missingFileIsCreatedEmpty();
    void fileModes();
    void roundTrip_data();
    void roundTrip();
    void fileIsCodePage932();
    void addSortsLikeTheList();
    void addRefusesANinthEntry();
    void repeats();
    void untouchedEntriesKeepTheirText_data();
    void untouchedEntriesKeepTheirText();
    void updateAndRemove();
    void purgeBefore();
    void unreadableFile_data();
    void unreadableFile();
    void failedWrite_data();
    void failedWrite();

private:
    // Every test works on the October 2004 month file in its own folder.
    QString path() const { return m_dir->filePath(u"S200410.dat"_s); }
    void writeFixture(const QByteArray& body) const
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The section header with CRLF is written first and the body follows unchanged. A failing
        // QVERIFY here only returns from this helper.
        file.write("[Schedule]\r\n" + body);
    }
    // The QString overload converts lossily to code page 932, so characters it cannot hold are
    // replaced before they reach the file.
    void writeFixture(const QString& body) const { writeFixture(Cp932::fromUnicodeLossy(body)); }
    QByteArray fileBytes() const
    {
        QFile file(path());
        // Gives an empty array when the path cannot be opened, for example when it is a folder.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_ScheduleMonth::init() { m_dir = std::make_unique<QTemporaryDir>(); }

void tst_ScheduleMonth::fileName()
{
    // The month is zero-padded to two digits.
    QCOMPARE(ScheduleMonth::F_MonthFileName(2004, 10), u"S200410.dat"_s);
    QCOMPARE(ScheduleMonth::F_MonthFileName(2026, 1), u"S202601.dat"_s);
}

void tst_ScheduleMonth::entryLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("time and text") << u"09:30:00\t会議"_s << u"09:30:00"_s << u"会議"_s;
    // Without a tab the whole line is text and the time defaults to 00:00:00. That is why the
    // check below expects F_EntryLine to give such a line back with that time in front.
    QTest::newRow("no tab") << u"会議"_s << u"00:00:00"_s << u"会議"_s;
    // Only the first tab separates time from text; later tabs belong to the text.
    QTest::newRow("tab in text") << u"10:00:00\ta\tb"_s << u"10:00:00"_s << u"a\tb"_s;
    QTest::newRow("empty text") << u"00:00:00\t"_s << u"00:00:00"_s << QString();
}

void tst_ScheduleMonth::entryLine()
{
    QFETCH(QString, line);
    QFETCH(QString, time);
    QFETCH(QString, text);
    QCOMPARE(ScheduleMonth::F_LineTime(line), time);
    QCOMPARE(ScheduleMonth::F_LineText(line), text);
    QCOMPARE(ScheduleMonth::F_EntryLine(time, text), line.contains(u'\t') ? line : u"00:00:00\t"_s + line);
}

void tst_ScheduleMonth::missingFileIsCreatedEmpty()
{
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    const auto keys = modINI::F_ReadSection(u"Schedule"_s, path());
    // 31 days × 8 slots × 2 keys (the time key ending in T and the text key) = 496. The first and
    // last keys show the order: by day, then by slot, with the time key before the text key.
    QCOMPARE(keys.size(), 496);
    QCOMPARE(keys.first().first, u"01_1T"_s);
    QCOMPARE(keys.last().first, u"31_8"_s);
    for (const auto& pair : keys)
        QVERIFY(pair.second.isEmpty());
}

void tst_ScheduleMonth::fileModes()
{
    const auto modeOf = [](const QString& file) {
        // Keeps the permission bits, including setuid, setgid and sticky, and gives -1 when stat
        // fails.
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    // A new month file, whether shown first or first written by a change, is its owner's only.
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    QCOMPARE(modeOf(path()), 0600);
    const QString folder = m_dir->filePath(u"later"_s);
    const QString later = folder + u"/S200411.dat"_s;
    // A plain file where the folder should be makes creating later/S200411.dat fail. The month's
    // first write then happens in addEntry, once a real folder is in place.
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A failed create does not lock the month: the addEntry below still writes, unlike after a
    // failed read in unreadableFile.
    QVERIFY(!month.F_Load(later));
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(month.addEntry(1, u"09:00:00\tx"_s));
    QCOMPARE(modeOf(later), 0600);

    // One the user shared on purpose stays shared.
    QVERIFY(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(month.F_Load(path()));
    QVERIFY(month.addEntry(2, u"09:00:00\tx"_s));
    QCOMPARE(modeOf(path()), 0644);
}

void tst_ScheduleMonth::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("japanese") << u"歯医者　～予約～"_s << u"歯医者　～予約～"_s;
    QTest::newRow("inner tabs and blanks") << u"a\t b  c"_s << u"a\t b  c"_s;
    // Blanks and tabs at both ends are trimmed, but full-width blanks are kept, as the next row
    // shows.
    QTest::newRow("surrounding blanks go") << u"  打合せ\t"_s << u"打合せ"_s;
    QTest::newRow("full-width blanks stay") << u"　先頭全角　"_s << u"　先頭全角　"_s;
    // One enclosing pair of double quotes is removed after trimming. So a tab inside the quotes
    // survives, and the single quotes of a second, inner pair stay.
    QTest::newRow("one pair of quotes goes") << u"\"引用\""_s << u"引用"_s;
    QTest::newRow("tab inside the quotes stays") << u"\"\t引用\""_s << u"\t引用"_s;
    QTest::newRow("inner quotes stay") << u"a \"b\" c"_s << u"a \"b\" c"_s;
    QTest::newRow("second pair of quotes stays") << u"\"'引用'\""_s << u"'引用'"_s;
    // A text containing '=' reads back whole from the key=value file.
    QTest::newRow("equals sign") << u"x=1"_s << u"x=1"_s;
}

void tst_ScheduleMonth::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    QVERIFY(month.addEntry(5, ScheduleMonth::F_EntryLine(u"09:00:00"_s, text)));
    // Slots are numbered from 1, and the first entry of an empty day lands in slot 1.
    QCOMPARE(month.slot(5, 1).text, stored);
    ScheduleMonth again;
    QVERIFY(again.F_Load(path()));
    QCOMPARE(again.slot(5, 1).time, u"09:00:00"_s);
    QCOMPARE(again.slot(5, 1).text, stored);
    // hasEntries is true only for a day that holds an entry.
    QVERIFY(again.hasEntries(5));
    QVERIFY(!again.hasEntries(6));
}

void tst_ScheduleMonth::fileIsCodePage932()
{
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    QVERIFY(month.addEntry(12, u"08:00:00\t会議"_s));
    // The time key is written before the text key, lines end in CRLF, and the text is stored as
    // code page 932 bytes rather than UTF-8.
    QVERIFY(fileBytes().contains("12_1T=08:00:00\r\n12_1=\x89\xEF\x8B\x63\r\n"));
}

void tst_ScheduleMonth::addSortsLikeTheList()
{
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    for (const QString& line : {u"15:00:00\t遅"_s, u"07:00:00\t早"_s, u"12:00:00\t昼"_s})
        QVERIFY(month.addEntry(3, line));
    const QStringList shown{u"07:00:00\t早"_s, u"12:00:00\t昼"_s, u"15:00:00\t遅"_s};
    // The slots follow the list, so slot 2 is the line the user sees second.
    QCOMPARE(month.dayLines(3), shown);
    QCOMPARE(month.slot(3, 2).text, u"昼"_s);
    ScheduleMonth again;
    QVERIFY(again.F_Load(path()));
    QCOMPARE(again.dayLines(3), shown);
}

void tst_ScheduleMonth::addRefusesANinthEntry()
{
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    for (int i = 0; i < 8; ++i)
        QVERIFY(month.addEntry(1, u"0%1:00:00\tx"_s.arg(i)));
    // The ninth entry is refused with a message and nothing is written, so a reload still finds
    // eight.
    QVERIFY(!month.addEntry(1, u"09:00:00\tx"_s));
    QCOMPARE(month.error(), u"同日に設定できるスケジュールの数は８個までです！"_s);
    ScheduleMonth again;
    QVERIFY(again.F_Load(path()));
    QCOMPARE(again.entryCount(1), 8);
    // 0 from firstFreeSlot means no slot is free.
    QCOMPARE(again.firstFreeSlot(1), 0);
}

void tst_ScheduleMonth::repeats()
{
    // The 3rd has an entry without a time, as files written by hand have; the 4th is full.
    QString body = u"03_1=豆まき\r\n"_s;
    for (int s = 1; s <= 8; ++s)
        body += u"04_%1T=10:00:00\r\n04_%1=full\r\n"_s.arg(s);
    writeFixture(body);
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    // The third argument is the last day of the repeat, inclusive, so the entry goes to days 2
    // through 5.
    QVERIFY(month.addEntry(2, u"08:30:00\t朝礼"_s, 5));
    QCOMPARE(month.dayLines(2), QStringList{u"08:30:00\t朝礼"_s});
    // An entry without a time key shows with an empty time before the tab and sorts ahead of timed
    // entries.
    QCOMPARE(month.dayLines(3), (QStringList{u"\t豆まき"_s, u"08:30:00\t朝礼"_s}));
    // A full day is skipped without failing the whole add, which still returns true.
    QVERIFY(!month.dayLines(4).contains(u"08:30:00\t朝礼"_s));
    QCOMPARE(month.dayLines(5), QStringList{u"08:30:00\t朝礼"_s});
    QVERIFY(!month.hasEntries(6));

    // The 0 is a position in the day's list, counted from 0, unlike the slot numbers counted from
    // 1. With repeat end 3, the copy on day 3 is replaced while day 5 keeps the old text.
    QVERIFY(month.updateEntry(2, 0, u"09:00:00\t全体朝礼"_s, 3));
    QCOMPARE(month.dayLines(3), (QStringList{u"\t豆まき"_s, u"09:00:00\t全体朝礼"_s}));
    QCOMPARE(month.dayLines(5), QStringList{u"08:30:00\t朝礼"_s});

    ScheduleMonth again;
    QVERIFY(again.F_Load(path()));
    // Every day in memory must match the reloaded file.
    for (int day = 1; day <= ScheduleMonth::kDays; ++day)
        QCOMPARE(again.dayLines(day), month.dayLines(day));
}

void tst_ScheduleMonth::untouchedEntriesKeepTheirText_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");
    // The value column is the raw file bytes; the text column is what loading them shows.
    QTest::newRow("leading full-width blank") << "\x81\x40\x90\xE6\x93\xAA"_ba << u"　先頭"_s;
    // Loading strips the enclosing double quotes once, leaving the single quotes.
    QTest::newRow("quoted twice") << "\"'x'\""_ba << u"'x'"_s;
    // 511 bytes is the longest text allowed, and it must come back uncut.
    QTest::newRow("511 bytes") << QByteArray(511, 'a') << QString(511, u'a');
}

void tst_ScheduleMonth::untouchedEntriesKeepTheirText()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    writeFixture("05_1T=23:00:00\r\n05_1=" + value + "\r\n");
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    QCOMPARE(month.slot(5, 1).text, text);
    // The new 08:00 entry sorts first, so the loaded entry moves to slot 2 and is rewritten. The
    // rewrite must not strip another pair of quotes, drop the leading blank or cut the length.
    QVERIFY(month.addEntry(5, u"08:00:00\t朝"_s));
    QCOMPARE(month.slot(5, 2).text, text);
    ScheduleMonth again;
    QVERIFY(again.F_Load(path()));
    QCOMPARE(again.dayLines(5), (QStringList{u"08:00:00\t朝"_s, u"23:00:00\t"_s + text}));
}

void tst_ScheduleMonth::updateAndRemove()
{
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    QVERIFY(month.addEntry(7, u"10:00:00\tb"_s));
    QVERIFY(month.addEntry(7, u"09:00:00\ta"_s));
    // After the two adds the list is [09:00 a, 10:00 b], so position 1 is b. It becomes c at 08:00
    // and the list is sorted again.
    QVERIFY(month.updateEntry(7, 1, u"08:00:00\tc"_s));
    QCOMPARE(month.dayLines(7), (QStringList{u"08:00:00\tc"_s, u"09:00:00\ta"_s}));
    QVERIFY(month.removeEntry(7, 0));
    QCOMPARE(month.dayLines(7), QStringList{u"09:00:00\ta"_s});
    // Slots close up after a removal, so slot 2 is empty once one entry is left.
    QCOMPARE(month.slot(7, 2).text, QString());
    // With one entry left, position 1 no longer exists, so the remove fails.
    QVERIFY(!month.removeEntry(7, 1));
    ScheduleMonth again;
    QVERIFY(again.F_Load(path()));
    QCOMPARE(again.dayLines(7), QStringList{u"09:00:00\ta"_s});
}

void tst_ScheduleMonth::purgeBefore()
{
    ScheduleMonth month;
    QVERIFY(month.F_Load(path()));
    for (int day : {1, 9, 10, 31})
        QVERIFY(month.addEntry(day, u"09:00:00\tx"_s));
    // Days before the 10th are cleared; the 10th itself and later days stay.
    QVERIFY(month.purgeBefore(10));
    ScheduleMonth again;
    QVERIFY(again.F_Load(path()));
    QVERIFY(!again.hasEntries(1));
    QVERIFY(!again.hasEntries(9));
    QVERIFY(again.hasEntries(10));
    QVERIFY(again.hasEntries(31));
}

// A month file that cannot be read is reported and never replaced by what little was read.
void tst_ScheduleMonth::unreadableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("folder") << u"folder"_s << u"フォルダです"_s << QStringList();
    QTest::newRow("fifo") << u"fifo"_s << u"通常のファイルではありません。"_s << QStringList();
    QTest::newRow("device") << u"device"_s << u"通常のファイルではありません。"_s << QStringList();
    QTest::newRow("over the size cap") << u"huge"_s << u"ファイルが大きすぎます"_s << QStringList();
    QTest::newRow("undecodable bytes") << u"undecodable"_s << u"シフトJISとして読めない文字"_s
                                       << QStringList{u"09:00:00\t会"_s + QChar(0xFFFD)};
}

void tst_ScheduleMonth::unreadableFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QFETCH(QStringList, shown);
    // Each kind puts something at the month path that cannot be read as a month file: a folder, a
    // FIFO, a symbolic link to /dev/full, a file longer than modINI::kMaxFileBytes, or a file
    // whose last byte cannot be decoded.
    if (kind == u"folder")
        QVERIFY(QDir().mkdir(path()));
    else if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0644), 0);
    else if (kind == u"device")
        QVERIFY(QFile::link(u"/dev/full"_s, path()));
    else if (kind == u"huge")
        writeFixture("01_1T=09:00:00\r\n01_1=x\r\n" + QByteArray(modINI::kMaxFileBytes, ';'));
    else
        writeFixture("01_1T=09:00:00\r\n01_1=\x89\xEF\x81\r\n"_ba);
    // Only a regular file has bytes to compare afterwards; the folder, FIFO and device cases keep
    // an empty array.
    const QByteArray before = QFileInfo(path()).isFile() ? fileBytes() : QByteArray();

    ScheduleMonth month;
    QVERIFY(!month.F_Load(path()));
    QVERIFY2(month.error().startsWith(u"予定のファイルを読めませんでした。"_s), qPrintable(month.error()));
    QVERIFY2(month.error().contains(path()), qPrintable(month.error()));
    QVERIFY2(month.error().contains(reason), qPrintable(month.error()));
    // Only the undecodable file shows what was read, with a replacement character at the bad byte;
    // every other kind shows nothing.
    QCOMPARE(month.dayLines(1), shown);

    // After a failed read, writes are refused with a message of their own, and memory stays as it
    // was.
    QVERIFY(!month.addEntry(2, u"10:00:00\t新しい予定"_s));
    QVERIFY(month.error().startsWith(u"読めなかった予定のファイルは上書きしません。"_s));
    QVERIFY(!month.purgeBefore(5));
    QVERIFY(!month.hasEntries(2));
    QCOMPARE(month.dayLines(1), shown);
    // The file on disk must be exactly as before.
    if (!before.isEmpty())
        QCOMPARE(fileBytes(), before);
}

void tst_ScheduleMonth::failedWrite_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only file") << u"readOnly"_s << u"読み取り専用のファイルです。"_s;
    QTest::newRow("data folder cannot be created") << u"noFolder"_s << u"データフォルダを作れませんでした。"_s;
    QTest::newRow("line break") << u"lineBreak"_s << u"改行を含む値は書き込めません。"_s;
}

// A change that cannot be written leaves memory and file as they were and says why.
void tst_ScheduleMonth::failedWrite()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString file = path();
    QString line = u"10:00:00\t新しい予定"_s;
    writeFixture(u"01_1T=09:00:00\r\n01_1=元の予定\r\n"_s);
    if (kind == u"readOnly")
        QVERIFY(QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadGroup));
    else if (kind == u"noFolder")
        file = path() + u"/sub/S200410.dat"_s;
    else
        line = u"10:00:00\t一行目\n二行目"_s;
    const QByteArray before = fileBytes();

    ScheduleMonth month;
    if (kind == u"noFolder") {
        QVERIFY(!month.F_Load(file));
        QVERIFY(month.error().startsWith(u"予定のファイルを作れませんでした。"_s));
        QVERIFY(month.error().contains(reason));
    } else {
        QVERIFY(month.F_Load(file));
    }
    // The repeat runs to day 3, so day 2 would be written too. The check on day 2 below shows the
    // whole change is dropped, not just day 1.
    QVERIFY(!month.addEntry(1, line, 3));
    // The message is a fixed first line, a blank line, the file path on its own line, and then the
    // reason.
    QVERIFY2(month.error().startsWith(u"予定を保存できませんでした。\r\n\r\n"_s + file + u"\r\n"_s),
             qPrintable(month.error()));
    QVERIFY2(month.error().contains(reason), qPrintable(month.error()));
    // In the noFolder case nothing was loaded, so day 1 is empty.
    QCOMPARE(month.dayLines(1), kind == u"noFolder" ? QStringList() : QStringList{u"09:00:00\t元の予定"_s});
    QVERIFY(!month.hasEntries(2));
    QCOMPARE(fileBytes(), before);
    // The noFolder case must leave no file behind.
    QVERIFY(!QFileInfo::exists(file) || kind != u"noFolder");
}

QTEST_GUILESS_MAIN(tst_ScheduleMonth)
#include "tst_ScheduleMonth.moc"
