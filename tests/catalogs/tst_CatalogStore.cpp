/*
 * Checks the record store against real files in a fresh temporary folder. The areas covered are:
 * creation with owner-only permissions, writes that overwrite the current record or append at the
 * new position, clamped navigation, deletion that closes the gap, sorting by a field, the heap
 * sort order on its own, searching from the current record, refusal of folders, pipes and devices,
 * and recovery from a cut-off last record. init() gives each test its own empty folder. filled()
 * builds a store through the same S_New/F_Write steps the windows use, and titles() reads the
 * whole file back in file order, whatever the current position.
 */
#include "catalogs/CatalogHeapSort.h"
#include "catalogs/CatalogStore.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The CD layout shared by every record and store built in these tests.
const CatalogLayout& cds() { return CatalogLayout::of(CatalogKind::CD); }

// Field 0 holds the genre, field 1 the title and field 2 the artist. The artist defaults to an
// empty string so callers that only care about titles can leave it out.
CatalogRecord cd(const QString& genre, const QString& title, const QString& artist = {})
{
    CatalogRecord record(cds());
    record.setText(0, genre);
    record.setText(1, title);
    record.setText(2, artist);
    return record;
}

// Yields an empty array when the file cannot be opened, so a missing file and an empty one compare
// the same.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_CatalogStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void newStoreIsEmptyAndPrivate_data();
    void newStoreIsEmptyAndPrivate();
    void writeAppendsOrOverwrites();
    void navigationStaysInRange();
    void deleteClosesUp_data();
    void deleteClosesUp();
    void deleteTouchesOnlyItsOwnFile();
    void sortOrdersByKey_data();
    void sortOrdersByKey();
    void heapSortMatchesAnOrderedList_data();
    void heapSortMatchesAnOrderedList();
    void searchFromTheCurrentRecord_data();
    void searchFromTheCurrentRecord();
    void unusableFilesAreRefused_data();
    void unusableFilesAreRefused();
    void partialRecordIsReplacedByAppend();

private:
    // A CD store holding records with these titles, genre "G".
    CatalogStore filled(const QStringList& titles)
    {
        // If F_Open reports an error, the store is handed back unfilled and the caller's own
        // checks then fail.
        CatalogStore store(cds(), m_dir->path());
        if (!store.F_Open().isEmpty())
            return store;
        for (const QString& title : titles) {
            // S_New moves one past the last record, so each F_Write appends rather than
            // overwriting the previous title.
            store.S_New();
            // A fixture that could not be written would make every later check meaningless.
            if (const QString error = store.F_Write(cd(u"G"_s, title)); !error.isEmpty())
                QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        }
        // Callers always start from record 1, whatever was written last.
        store.S_First();
        return store;
    }
    // Reads field 1 of every record through shownText. A title stored as a single space comes back
    // as an empty string, as the blank-keys sort row expects.
    QStringList titles(const CatalogStore& store)
    {
        QList<CatalogRecord> records;
        store.F_ReadAll(records);
        QStringList list;
        for (const CatalogRecord& record : records)
            list.append(record.shownText(1));
        return list;
    }

    // Replaced in init() before every test function, so no file from an earlier test is visible;
    // the previous folder goes away when the old QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_CatalogStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

// One row per kind, each with the file name its store is expected to use.
void tst_CatalogStore::newStoreIsEmptyAndPrivate_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::newRow("cards") << int(CatalogKind::Card) << u"Card.dat"_s;
    QTest::newRow("movies") << int(CatalogKind::Movie) << u"Movie.dat"_s;
    QTest::newRow("cds") << int(CatalogKind::CD) << u"Cd.dat"_s;
}

// The store points at a subfolder that does not exist yet, so F_Open has to create both the folder
// and an empty file.
void tst_CatalogStore::newStoreIsEmptyAndPrivate()
{
    QFETCH(int, kind);
    QFETCH(QString, file);
    const CatalogLayout& layout = CatalogLayout::of(CatalogKind(kind));
    CatalogStore store(layout, m_dir->path() + u"/sub"_s);
    QCOMPARE(store.F_Open(), QString());
    QCOMPARE(store.count(), 0);
    // Even an empty store reports position 1 of 1.
    QCOMPARE(store.positionText(), u"1 / 1"_s);
    const QString path = m_dir->filePath(u"sub/"_s + file);
    QCOMPARE(store.path(), path);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Masking with 07777 drops the file-type bits, leaving only the permission bits, which must be
    // read and write for the owner alone.
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
    QCOMPARE(st.st_size, off_t(0));

    CatalogRecord record(layout);
    record.setText(0, u"あ"_s);
    // After one write the file must hold exactly that record's bytes, and the permissions must not
    // widen.
    QCOMPARE(store.F_Write(record), QString());
    QCOMPARE(store.count(), 1);
    QCOMPARE(fileBytes(path), record.bytes());
    ::stat(QFile::encodeName(path).constData(), &st);
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
}

void tst_CatalogStore::writeAppendsOrOverwrites()
{
    CatalogStore store = filled({u"a"_s, u"b"_s, u"c"_s});
    QCOMPARE(store.count(), 3);
    // Moving to record 2 and writing replaces "b" in place, so the count stays at 3.
    store.S_Next();
    QCOMPARE(store.F_Write(cd(u"G"_s, u"B2"_s)), QString());
    QCOMPARE(titles(store), (QStringList{u"a"_s, u"B2"_s, u"c"_s}));
    QCOMPARE(store.count(), 3);

    store.S_New();
    // The new position is one past the count, which shows as 4 / 3 until something is written
    // there.
    QCOMPARE(store.positionText(), u"4 / 3"_s);
    CatalogRecord shown(cds());
    // Reading at the new position succeeds and yields a blank record rather than an error.
    QCOMPARE(store.F_Read(shown), QString());
    QVERIFY(shown.isBlank(0));
    QCOMPARE(store.F_Write(cd(u"G"_s, u"d"_s)), QString());
    QCOMPARE(store.count(), 4);
    QCOMPARE(store.positionText(), u"4 / 4"_s);
    // Four whole records are expected to fill 4 × 169 = 676 bytes, with nothing left over.
    QCOMPARE(fileBytes(store.path()).size(), 4 * 169);
}

void tst_CatalogStore::navigationStaysInRange()
{
    CatalogStore empty = filled({});
    // On an empty store neither Next nor Last moves away from position 1.
    empty.S_Next();
    QCOMPARE(empty.current(), 1);
    empty.S_Last();
    QCOMPARE(empty.current(), 1);

    CatalogStore store = filled({u"a"_s, u"b"_s, u"c"_s});
    store.S_Previous();
    QCOMPARE(store.current(), 1);
    store.S_Last();
    // S_Next stops at the last record; only S_New reaches the position after it.
    store.S_Next();
    QCOMPARE(store.current(), 3);
    store.S_New();
    // Previous from the new position lands on record 3, which must still read as "c".
    store.S_Previous();
    QCOMPARE(store.current(), 3);
    CatalogRecord record(cds());
    QCOMPARE(store.F_Read(record), QString());
    QCOMPARE(record.shownText(1), u"c"_s);
}

void tst_CatalogStore::deleteClosesUp_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("middle of three") << 2 << QStringList{u"a"_s, u"c"_s};
    QTest::newRow("first") << 1 << QStringList{u"b"_s, u"c"_s};
    QTest::newRow("last") << 3 << QStringList{u"a"_s, u"b"_s};
    // Position 4 is the new, unwritten position, so the delete there removes nothing and all three
    // titles remain.
    QTest::newRow("new position copies all") << 4 << QStringList{u"a"_s, u"b"_s, u"c"_s};
}

void tst_CatalogStore::deleteClosesUp()
{
    QFETCH(int, position);
    QFETCH(QStringList, left);
    CatalogStore store = filled({u"a"_s, u"b"_s, u"c"_s});
    // S_Next cannot go past record 3, so row 4 takes its third step with S_New. Trace: Next to 2,
    // Next to 3, New to 4.
    for (int i = 1; i < position; ++i)
        position > 3 && i == 3 ? store.S_New() : store.S_Next();
    QCOMPARE(store.current(), position);
    QCOMPARE(store.F_Delete(), QString());
    QCOMPARE(titles(store), left);
    QCOMPARE(store.count(), int(left.size()));
    // After every delete the store shows record 1 again.
    QCOMPARE(store.current(), 1);
    // Only the CD file may remain in the folder, so a delete must leave no extra file behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{u"Cd.dat"_s});
}

// The card and movie stores share the folder with the CD store, and each holds one blank record.
void tst_CatalogStore::deleteTouchesOnlyItsOwnFile()
{
    CatalogStore cards(CatalogLayout::of(CatalogKind::Card), m_dir->path());
    CatalogStore movies(CatalogLayout::of(CatalogKind::Movie), m_dir->path());
    QVERIFY(cards.F_Open().isEmpty() && movies.F_Open().isEmpty());
    QVERIFY(cards.F_Write(CatalogRecord(cards.layout())).isEmpty());
    QVERIFY(movies.F_Write(CatalogRecord(movies.layout())).isEmpty());
    const QByteArray cardBytes = fileBytes(cards.path());
    const QByteArray movieBytes = fileBytes(movies.path());
    CatalogStore store = filled({u"a"_s, u"b"_s});
    QCOMPARE(store.F_Delete(), QString());
    QCOMPARE(store.count(), 1);
    // Deleting from the CD store must leave the other two files byte for byte as they were.
    QCOMPARE(fileBytes(cards.path()), cardBytes);
    QCOMPARE(fileBytes(movies.path()), movieBytes);
}

void tst_CatalogStore::sortOrdersByKey_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("one record") << QStringList{u"x"_s} << QStringList{u"x"_s};
    // Keys order by character code rather than by case or reading. Upper-case "B" comes before
    // "a", and the hiragana "か" before the katakana "カ".
    QTest::newRow("case and kana by code") << QStringList{u"b"_s, u"カ"_s, u"B"_s, u"か"_s, u"a"_s}
                                           << QStringList{u"B"_s, u"a"_s, u"b"_s, u"か"_s, u"カ"_s};
    // "ab" still sorts ahead of "abc" once both keys are stored with their padding.
    QTest::newRow("padding counts: ab before abc") << QStringList{u"abc"_s, u"ab"_s} << QStringList{u"ab"_s, u"abc"_s};
    // Empty and blank titles go after every real key and keep their relative order; both read back
    // as empty strings.
    QTest::newRow("blank keys keep their order last") << QStringList{u"z"_s, QString(), u"y"_s, u" "_s}
                                                       << QStringList{u"y"_s, u"z"_s, QString(), QString()};
}

void tst_CatalogStore::sortOrdersByKey()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    CatalogStore store = filled(before);
    // The sort starts from the last record, so the check that current becomes 1 shows F_Sort
    // resets the position.
    store.S_Last();
    QCOMPARE(store.F_Sort(1), QString());
    QCOMPARE(titles(store), after);
    QCOMPARE(store.current(), 1);
    QCOMPARE(store.count(), int(before.size()));
}

void tst_CatalogStore::heapSortMatchesAnOrderedList_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("two reversed") << QStringList{u"b"_s, u"a"_s};
    QTest::newRow("three") << QStringList{u"b"_s, u"c"_s, u"a"_s};
    QTest::newRow("equal keys") << QStringList{u"a"_s, u"a"_s, u"b"_s, u"a"_s};
    // The fixed seed makes the 257 keys the same on every run, and the small ranges produce many
    // equal keys.
    QStringList random;
    QRandomGenerator generator(932);
    for (int i = 0; i < 257; ++i)
        random.append(QString::number(generator.bounded(100)) + QChar(u'ぁ' + generator.bounded(90)));
    QTest::newRow("257 random") << random;
}

void tst_CatalogStore::heapSortMatchesAnOrderedList()
{
    QFETCH(QStringList, keys);
    // F_Order returns indexes into keys in sorted order; it does not return the keys themselves.
    const QList<qsizetype> order = CatalogHeapSort::F_Order(keys);
    QCOMPARE(order.size(), keys.size());
    QStringList sorted;
    for (const qsizetype i : order)
        sorted.append(keys.at(i));
    QStringList expected = keys;
    // The expected order comes from std::sort on QString, which compares UTF-16 code units.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(sorted, expected);
    QList<qsizetype> indexes = order;
    std::sort(indexes.begin(), indexes.end());
    // Sorting the indexes and finding no adjacent pair shows that no index appears twice.
    QCOMPARE(std::adjacent_find(indexes.begin(), indexes.end()), indexes.end());
}

void tst_CatalogStore::searchFromTheCurrentRecord_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("key");
    // Records are counted from 1 and fields from 0.
    QTest::addColumn<int>("record");   // 0: no hit
    QTest::addColumn<int>("field");
    // A lower-case key finds "xABCx" in record 2, field 1, so matching ignores case and finds the
    // key inside a longer title.
    QTest::newRow("abc finds ABC") << 1 << u"abc"_s << 2 << 1;
    // Full-width lower-case letters find the full-width upper-case artist that the test writes
    // into record 3.
    QTest::newRow("full-width letters ignore case") << 1 << u"ｘｙ"_s << 3 << 2;
    QTest::newRow("the current record is searched too") << 2 << u"abc"_s << 2 << 1;
    QTest::newRow("earlier records are not") << 3 << u"abc"_s << 0 << 0;
    // Trailing blanks in the key still match "Q", because the stored title is followed by its
    // padding.
    QTest::newRow("the padding is searched") << 1 << u"Q  "_s << 1 << 1;
    // "G" is the genre of every record, and field 0 of record 1 is reached first.
    QTest::newRow("first searched field wins") << 1 << u"G"_s << 1 << 0;
    QTest::newRow("no hit") << 1 << u"zzz"_s << 0 << 0;
}

void tst_CatalogStore::searchFromTheCurrentRecord()
{
    QFETCH(int, from);
    QFETCH(QString, key);
    QFETCH(int, record);
    QFETCH(int, field);
    CatalogStore store = filled({u"Q"_s, u"xABCx"_s, u"t"_s});
    store.S_Last();
    // The third record is rewritten in place with an artist, so the full-width search row has
    // something to find.
    CatalogRecord third = cd(u"G"_s, u"t"_s, u"ＸＹ"_s);
    QVERIFY(store.F_Write(third).isEmpty());
    store.S_First();
    for (int i = 1; i < from; ++i)
        store.S_Next();
    std::optional<CatalogStore::Hit> hit;
    QCOMPARE(store.F_Find(key, hit), QString());
    QCOMPARE(hit.has_value(), record != 0);
    if (hit) {
        QCOMPARE(hit->record, record);
        QCOMPARE(hit->field, field);
    }
    // Finding a hit must not move the current record.
    QCOMPARE(store.current(), from);
}

void tst_CatalogStore::unusableFilesAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << u"folder"_s;
    QTest::newRow("a pipe") << u"pipe"_s;
    QTest::newRow("a device") << u"device"_s;
}

void tst_CatalogStore::unusableFilesAreRefused()
{
    QFETCH(QString, kind);
    const QString path = m_dir->filePath(u"Cd.dat"_s);
    // Whatever is created at the store's file path before the store is built determines how F_Open
    // fails. A folder, a named pipe or a symbolic link to /dev/zero is put there.
    if (kind == u"folder"_s)
        QVERIFY(QDir().mkdir(path));
    else if (kind == u"pipe"_s)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(u"/dev/zero"_s, path));
    CatalogStore store(cds(), m_dir->path());
    const QString error = store.F_Open();
    // The error text names the file, so the user can tell which path was refused.
    QVERIFY2(error.contains(u"Cd.dat"_s), qPrintable(error));
    QCOMPARE(store.count(), 0);
    // After a refused open, writing, reading everything and sorting must all report errors too.
    QVERIFY(!store.F_Write(cd(u"G"_s, u"t"_s)).isEmpty());
    QList<CatalogRecord> records;
    QVERIFY(!store.F_ReadAll(records).isEmpty());
    QVERIFY(!store.F_Sort(0).isEmpty());
    // The folder must survive, and in the other two cases no folder may appear in its place.
    QCOMPARE(QFileInfo(path).isDir(), kind == u"folder"_s);
}

// A copy cut off in the middle of a record leaves a partial one at the end: it is not counted
// and the next record takes its place.
void tst_CatalogStore::partialRecordIsReplacedByAppend()
{
    CatalogStore store = filled({u"a"_s});
    {
        QFile file(store.path());
        // Seven stray bytes are added after the one whole record, giving 169 + 7 = 176 bytes.
        QVERIFY(file.open(QIODevice::Append));
        file.write("partial");
    }
    QCOMPARE(store.F_Open(), QString());
    QCOMPARE(store.count(), 1);
    store.S_New();
    QCOMPARE(store.F_Write(cd(u"G"_s, u"b"_s)), QString());
    // The file ends at 2 × 169 = 338 bytes, so the new record starts where the stray bytes began
    // and overwrites them.
    QCOMPARE(fileBytes(store.path()).size(), 2 * 169);
    QCOMPARE(titles(store), (QStringList{u"a"_s, u"b"_s}));
}

// The store tests need no widgets, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(tst_CatalogStore)
#include "tst_CatalogStore.moc"
