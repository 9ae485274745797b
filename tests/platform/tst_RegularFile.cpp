/*
 * Tests RegularFile's read, open, inspect and message functions on a plain file of given bytes, a
 * named pipe, a link to /dev/zero, a folder, a link to itself and a name never created. Each read
 * row calls all three entry points on the same path. Their statuses must agree, except that open
 * and inspect report a file over the cap as Ok. Calls that could block on a pipe or run on an
 * endless device are wrapped in EndlessFiles::finishesWithin.
 */
#include "platform/RegularFile.h"

#include "tests/support/EndlessFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Lets Status serve as a QTest column type.
Q_DECLARE_METATYPE(RegularFile::Status)

namespace {

// A small cap, so the one-over row needs only 17 bytes.
constexpr qint64 kCap = 16;

} // namespace

class tst_RegularFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString pathOf(const QString& name) const { return m_dir.filePath(name); }

    // "file:<bytes>", "pipe", "zero", "folder", "loop" or "missing" at a fresh name.
    QString make(const QString& kind, const QByteArray& bytes = {})
    {
        // Shared by all rows, so every call gets a name not used before and never finds a leftover
        // pipe, folder or link.
        static int serial = 0;
        const QString path = pathOf(u"item%1"_s.arg(++serial));
        if (kind == u"file") {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return {};
        } else if (kind == u"pipe") {
            if (!EndlessFiles::make(EndlessFiles::Kind::Pipe, path))
                return {};
        } else if (kind == u"zero") {
            if (!EndlessFiles::make(EndlessFiles::Kind::Zero, path))
                return {};
        } else if (kind == u"folder") {
            if (!QDir().mkdir(path))
                return {};
        } else if (kind == u"loop") {
            // A link that points at its own path fails to open with ELOOP; missing and any other
            // kind fall through and return a name never created.
            if (!QFile::link(path, path))
                return {};
        }
        return path;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void read_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<RegularFile::Status>("status");
        QTest::addColumn<int>("error");
        using S = RegularFile::Status;
        QTest::newRow("regular") << u"file"_s << "abc"_ba << S::Ok << 0;
        QTest::newRow("empty") << u"file"_s << QByteArray() << S::Ok << 0;
        // The cap is inclusive: 16 bytes read as Ok, 17 as TooLarge. Only statuses that come from
        // a failing system call carry an errno.
        QTest::newRow("exactly the cap") << u"file"_s << QByteArray(kCap, 'x') << S::Ok << 0;
        QTest::newRow("one byte over") << u"file"_s << QByteArray(kCap + 1, 'x') << S::TooLarge << 0;
        QTest::newRow("missing") << u"missing"_s << QByteArray() << S::Missing << ENOENT;
        QTest::newRow("folder") << u"folder"_s << QByteArray() << S::Folder << 0;
        QTest::newRow("pipe") << u"pipe"_s << QByteArray() << S::NotRegular << 0;
        QTest::newRow("link to /dev/zero") << u"zero"_s << QByteArray() << S::NotRegular << 0;
        QTest::newRow("link loop") << u"loop"_s << QByteArray() << S::Failed << ELOOP;
    }
    void read()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(RegularFile::Status, status);
        QFETCH(int, error);
        const QString path = make(kind, bytes);
        QVERIFY(!path.isEmpty());

        RegularFile::Result got;
        QVERIFY(EndlessFiles::finishesWithin([&] { got = RegularFile::read(path, kCap); }));
        QCOMPARE(got.status, status);
        QCOMPARE(got.error, error);
        QCOMPARE(got.bytes, status == RegularFile::Status::Ok ? bytes : QByteArray());

        // Starts at -2 so that the check below sees whether open handed back a descriptor.
        int fd = -2;
        QVERIFY(EndlessFiles::finishesWithin([&] { got = RegularFile::open(path, &fd); }));
        // open() has no cap: the caller reads at most `size`.
        const RegularFile::Status opened = status == RegularFile::Status::TooLarge ? RegularFile::Status::Ok : status;
        QCOMPARE(got.status, opened);
        QCOMPARE(fd >= 0, opened == RegularFile::Status::Ok);
        if (fd >= 0) {
            QCOMPARE(got.size, qint64(bytes.size()));
            // The buffer is one byte longer than the content, so a read count equal to the content
            // size proves the descriptor sits at the start and no extra bytes follow.
            QByteArray back(bytes.size() + 1, '\0');
            QCOMPARE(::read(fd, back.data(), size_t(back.size())), ssize_t(bytes.size()));
            ::close(fd);
        }

        // inspect reads no bytes, so like open it cannot report TooLarge.
        got = RegularFile::inspect(path);
        QCOMPARE(got.status, opened);
        QCOMPARE(got.error, error);
    }

    // Files that tell no size (the proc kind) are read to their end, within the cap.
    void fileWithoutSize()
    {
        // The 1 << 20 = 1,048,576-byte cap leaves room for the whole file, while a cap of 8 must
        // end in TooLarge.
        const RegularFile::Result got = RegularFile::read(u"/proc/self/status"_s, 1 << 20);
        QCOMPARE(got.status, RegularFile::Status::Ok);
        QVERIFY(got.bytes.startsWith("Name:"));
        QCOMPARE(RegularFile::read(u"/proc/self/status"_s, 8).status, RegularFile::Status::TooLarge);
    }

    void message_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected"); // {path} stands for the path
        // The expected texts are Japanese; the too-large message must state the cap of 16.
        QTest::newRow("missing") << u"missing"_s << u"「{path}」が見つかりません。"_s;
        QTest::newRow("folder") << u"folder"_s << u"「{path}」はフォルダです。"_s;
        QTest::newRow("pipe") << u"pipe"_s << u"「{path}」は通常のファイルではありません。"_s;
        QTest::newRow("too large") << u"large"_s << u"「{path}」は大きすぎます（最大 16 バイト）。"_s;
        // For a failing system call, the message carries two more CR LF separated lines after the
        // first.
        QTest::newRow("link loop") << u"loop"_s << u"「{path}」を開けません。\r\n40\r\nシンボリックリンクが多すぎます"_s;
    }
    void message()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        // large is not a make() kind, so a 17-byte file is built for that row.
        const QString path = kind == u"large" ? make(u"file"_s, QByteArray(kCap + 1, 'x')) : make(kind);
        QVERIFY(!path.isEmpty());
        const RegularFile::Result got = RegularFile::read(path, kCap);
        QCOMPARE(RegularFile::message(path, got, kCap), expected.replace(u"{path}"_s, path));
    }
};

QTEST_GUILESS_MAIN(tst_RegularFile)
#include "tst_RegularFile.moc"
