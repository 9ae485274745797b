/*
 * Checks how DivisionPlan::F_Make turns a source file, an optional output folder, a keep-extension
 * flag and a piece size into a plan or a refusal text. Each case first creates a sparse source of
 * the wanted length in a shared temporary folder and then reads the plan back through count,
 * pieceLength, pieceName, piecePath, batPath and shPath. The three groups cover piece lengths at
 * the size limits, how names and folders are built, and refusing any output that would be the
 * source file under another name.
 */
#include "common/clsString.h"
#include "tools/split/DivisionPlan.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A file of the length asked for; sparse, so large ones cost nothing.
bool makeFile(const QString& path, qint64 length)
{
    // Only the length matters to F_Make, so resize sets it without writing data, and a file of
    // more than 4 GB costs no disk space.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(length);
}

}  // namespace

// Every case shares one temporary folder. Each case uses its own file name, or recreates the same
// file, so earlier cases do not change later ones.
class tst_DivisionPlan : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Passed to every F_Make call as its first argument.
    clsString m_strings;

    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }

private Q_SLOTS:
    void piecesAtTheEdges_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<qint64>("pieceSize");
        // An empty list with a non-empty refusal means F_Make must refuse. An empty refusal means
        // the list gives the expected length of each piece, in order.
        QTest::addColumn<QList<qint64>>("pieces");   // empty: refused
        QTest::addColumn<QString>("refusal");
        const QString small = u"このファイルは分割サイズよりも小さいファイルです。"_s;
        const QString tooMany = u"ファイルサイズが大きすぎます。\r\n(分割数が999を越えるものは作成できません)"_s;
        // 3000000 = 2 × 1457000 + 86000, so there are two full pieces and a short third one.
        QTest::newRow("3000000 at 1.44MB") << qint64(3000000) << qint64(1457000)
                                           << QList<qint64>{1457000, 1457000, 86000} << QString();
        // A file exactly one piece long is refused, the same as a smaller one. A file must be
        // strictly larger than the piece size to split.
        QTest::newRow("exactly one piece") << qint64(1457000) << qint64(1457000) << QList<qint64>{} << small;
        QTest::newRow("smaller than a piece") << qint64(10) << qint64(1457000) << QList<qint64>{} << small;
        // Zero length falls under the too-small refusal rather than giving a plan with no pieces.
        QTest::newRow("empty file") << qint64(0) << qint64(1048576) << QList<qint64>{} << small;
        // One byte past the size makes a second piece of length 1.
        QTest::newRow("one byte over") << qint64(1048577) << qint64(1048576) << QList<qint64>{1048576, 1} << QString();
        // An exact multiple gives no empty trailing piece.
        QTest::newRow("exact multiple") << qint64(3 * 1048576) << qint64(1048576)
                                        << QList<qint64>{1048576, 1048576, 1048576} << QString();
        QTest::newRow("two pieces and a byte") << qint64(2 * 5242880 + 1) << qint64(5242880)
                                               << QList<qint64>{5242880, 5242880, 1} << QString();
        // 999 pieces is the most allowed. 9990 / 10 gives exactly 999 full pieces.
        QList<qint64> limit(999, 10);
        QTest::newRow("999 pieces exactly") << qint64(9990) << qint64(10) << limit << QString();
        limit.last() = 1;
        // 9981 = 998 × 10 + 1, which is still 999 pieces with a last piece of one byte.
        QTest::newRow("999th piece one byte") << qint64(9981) << qint64(10) << limit << QString();
        // 9991 needs a 1000th piece, and that triggers the too-many refusal.
        QTest::newRow("1000 pieces") << qint64(9991) << qint64(10) << QList<qint64>{} << tooMany;
        // Past 4 GB: lengths are 64-bit all the way.
        QTest::newRow("over 4 GB") << qint64(5) * 1024 * 1024 * 1024 + 1 << qint64(99) * 1048576
                                   << QList<qint64>(51, qint64(99) * 1048576) + QList<qint64>{qint64(71) * 1048576 + 1}
                                   << QString();
    }
    void piecesAtTheEdges()
    {
        QFETCH(qint64, length);
        QFETCH(qint64, pieceSize);
        QFETCH(QList<qint64>, pieces);
        QFETCH(QString, refusal);
        const QString source = path(u"movie.avi"_s);
        QVERIFY(makeFile(source, length));
        // The folder is empty, so pieces go beside the source. The extension is kept, so names are
        // movie.avi.NNN.
        const DivisionPlan::Made made = DivisionPlan::F_Make(m_strings, source, {}, true, pieceSize);
        QCOMPARE(made.refusal, refusal);
        // A refused plan has nothing else to check.
        if (!refusal.isEmpty())
            return;
        QCOMPARE(made.plan.count, pieces.size());
        QList<qint64> lengths;
        // Pieces are numbered from 1 up to count inclusive.
        for (int k = 1; k <= made.plan.count; ++k)
            lengths.append(made.plan.pieceLength(k));
        QCOMPARE(lengths, pieces);
        // The last piece name uses a three-digit, zero-padded number, for example movie.avi.003.
        QCOMPARE(made.plan.pieceName(made.plan.count), u"movie.avi.%1"_s.arg(made.plan.count, 3, 10, QChar(u'0')));
    }

    // For a 25-byte source with 10-byte pieces, this gives the first piece name and both script
    // names, with or without the extension and beside the source or in a chosen folder.
    void namesAndFolders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("designated");
        QTest::addColumn<QString>("firstPiece");
        QTest::addColumn<QString>("bat");
        QTest::addColumn<QString>("sh");
        QTest::newRow("extension kept") << u"movie.avi"_s << true << false << u"movie.avi.001"_s << u"movie.avi.bat"_s
                                        << u"movie.avi.sh"_s;
        QTest::newRow("extension dropped") << u"movie.avi"_s << false << false << u"movie.001"_s << u"movie.bat"_s
                                           << u"movie.sh"_s;
        // Dropping the extension removes only the part after the last dot.
        QTest::newRow("last extension only") << u"a.tar.gz"_s << false << false << u"a.tar.001"_s << u"a.tar.bat"_s
                                             << u"a.tar.sh"_s;
        // Without a dot the name less its extension is empty, so the stem is "." alone.
        QTest::newRow("no dot, dropped") << u"README"_s << false << false << u".001"_s << u".bat"_s << u".sh"_s;
        QTest::newRow("no dot, kept") << u"README"_s << true << false << u"README.001"_s << u"README.bat"_s
                                      << u"README.sh"_s;
        // A non-ASCII name checks that names pass through unchanged when a designated folder is
        // used.
        QTest::newRow("designated folder") << u"日本語.txt"_s << true << true << u"日本語.txt.001"_s
                                           << u"日本語.txt.bat"_s << u"日本語.txt.sh"_s;
    }
    void namesAndFolders()
    {
        QFETCH(QString, name);
        QFETCH(bool, keep);
        QFETCH(bool, designated);
        QFETCH(QString, firstPiece);
        QFETCH(QString, bat);
        QFETCH(QString, sh);
        // mkpath succeeds when the folder already exists, so rows can repeat this on the shared
        // folder.
        QVERIFY(QDir(m_dir.path()).mkpath(u"in"_s));
        QVERIFY(QDir(m_dir.path()).mkpath(u"out"_s));
        const QString source = path(u"in/"_s + name);
        // 25 bytes at 10-byte pieces gives 10, 10 and 5, which is why count is expected to be 3.
        QVERIFY(makeFile(source, 25));
        // An empty folder string means the same folder as the source.
        const QString folder = designated ? path(u"out"_s) : QString();
        const DivisionPlan::Made made = DivisionPlan::F_Make(m_strings, source, folder, keep, 10);
        QCOMPARE(made.refusal, QString());
        const QString expectedFolder = path(designated ? u"out/"_s : u"in/"_s);
        // sourceName holds only the file name, not the path.
        QCOMPARE(made.plan.sourceName, name);
        QCOMPARE(made.plan.count, 3);
        QCOMPARE(made.plan.piecePath(1), expectedFolder + firstPiece);
        QCOMPARE(made.plan.batPath(), expectedFolder + bat);
        QCOMPARE(made.plan.shPath(), expectedFolder + sh);
    }

    // An output that is the source itself would be overwritten or deleted before it is read.
    void outputThatIsTheSourceIsRefused_data()
    {
        // A 35-byte source with 10-byte pieces has outputs .001 to .004 plus .bat and .sh. Each
        // row makes one of those names point at the source.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keep");
        // An alias that starts with '@' is made as a symbolic link under the rest of the name. Any
        // other non-empty alias is made as a hard link.
        QTest::addColumn<QString>("alias");   // a second name of the source in the folder, or empty
        QTest::addColumn<QString>("clash");
        // With the extension dropped, x.bat has the stem x, so its own .bat script would be x.bat.
        QTest::newRow("x.bat is its own script") << u"x.bat"_s << false << QString() << u"x.bat"_s;
        QTest::newRow("x.sh is its own script") << u"x.sh"_s << false << QString() << u"x.sh"_s;
        // With the extension dropped, data.001 has the stem data, so piece 1 would be data.001
        // itself.
        QTest::newRow("data.001 is its own first piece") << u"data.001"_s << false << QString() << u"data.001"_s;
        QTest::newRow("data.002 is its own second piece") << u"data.002"_s << false << QString() << u"data.002"_s;
        // The names differ, so only the file identity shows that f.bin.003 is the source. A name
        // comparison alone would miss it.
        QTest::newRow("hard link named as a piece") << u"f.bin"_s << true << u"f.bin.003"_s << u"f.bin.003"_s;
        QTest::newRow("symbolic link named as the script") << u"f.bin"_s << true << u"@f.bin.bat"_s << u"f.bin.bat"_s;
    }
    void outputThatIsTheSourceIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, keep);
        QFETCH(QString, alias);
        QFETCH(QString, clash);
        // Each row uses its own temporary folder, so the links made here do not affect other rows.
        const QTemporaryDir dir;
        const QString source = dir.path() + u'/' + name;
        QVERIFY(makeFile(source, 35));
        if (alias.startsWith(u'@'))
            QVERIFY(QFile::link(source, dir.path() + u'/' + alias.mid(1)));
        else if (!alias.isEmpty())
            QCOMPARE(::link(QFile::encodeName(source).constData(),
                            QFile::encodeName(dir.path() + u'/' + alias).constData()), 0);
        const DivisionPlan::Made made = DivisionPlan::F_Make(m_strings, source, {}, keep, 10);
        // The refusal names the full path of the clashing output, after a CRLF.
        QCOMPARE(made.refusal, u"作成するファイルの名前が元ファイルと同じになるため、分割できません。\r\n"_s
                                   + dir.path() + u'/' + clash);
        // A refused plan leaves the source at its original 35 bytes.
        QCOMPARE(QFileInfo(source).size(), qint64(35));
    }
};

// Only plain QObject tests run here, so no application object is created.
QTEST_APPLESS_MAIN(tst_DivisionPlan)
#include "tst_DivisionPlan.moc"
