/*
 * Checks DivisionSize::F_PieceSize, which maps a size-choice index and the text of a custom size
 * box to a piece length in bytes, an error text, and the trimmed box text. Indexes 0 to 5 pick
 * fixed sizes and ignore the box. Index 6 reads the box as a whole number of mebibytes from 1 to
 * 99, and any other index gets the not-a-number error.
 */
#include "tools/split/DivisionSize.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_DivisionSize : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pieceSize_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("box");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("error");
        // The expected trimmed box text. It is returned for every index, even when the box is not
        // used.
        QTest::addColumn<QString>("shown");
        const QString notNumber = u"指定の分割サイズが不正です。"_s;
        const QString natural = u"指定の分割サイズは99までの自然数(1, 2, ..., 99)を入力して下さい。"_s;
        const QString range = u"分割サイズは1～99までの値で設定して下さい！"_s;
        // Index 0 means 1457000 bytes, not a power-of-two size. The box text is still echoed back
        // trimmed.
        QTest::newRow("1.44MB ignores the box") << 0 << u"x"_s << qint64(1457000) << QString() << u"x"_s;
        QTest::newRow("1.25MB") << 1 << QString() << qint64(1250000) << QString() << QString();
        // The MB presets from 1.00 upward are mebibytes: 1048576 bytes each.
        QTest::newRow("1.00MB") << 2 << QString() << qint64(1048576) << QString() << QString();
        QTest::newRow("2.00MB") << 3 << QString() << qint64(2097152) << QString() << QString();
        QTest::newRow("5.00MB") << 4 << QString() << qint64(5242880) << QString() << QString();
        QTest::newRow("10.00MB") << 5 << QString() << qint64(10485760) << QString() << QString();
        // A custom value n gives n × 1048576 bytes, so 5 gives 5242880.
        QTest::newRow("custom 5") << 6 << u"5"_s << qint64(5242880) << QString() << u"5"_s;
        QTest::newRow("custom 1") << 6 << u"1"_s << qint64(1048576) << QString() << u"1"_s;
        // Leading blanks are trimmed before parsing. The trimmed text is also what comes back in
        // shown.
        QTest::newRow("custom 99 trimmed") << 6 << u" 99"_s << qint64(99 * 1048576) << QString() << u"99"_s;
        // A box holding only blanks trims to empty and gets its own error, with an empty trimmed
        // text.
        QTest::newRow("custom empty") << 6 << u"  "_s << qint64(0) << u"分割サイズを指定して下さい！"_s << QString();
        // 0, 100 and -5 all parse as integers and so reach the 1-to-99 range check.
        QTest::newRow("custom 0") << 6 << u"0"_s << qint64(0) << range << u"0"_s;
        QTest::newRow("custom 100") << 6 << u"100"_s << qint64(0) << range << u"100"_s;
        QTest::newRow("custom negative") << 6 << u"-5"_s << qint64(0) << range << u"-5"_s;
        // Decimals, including 5.0, get the whole-number error even when their value is a whole
        // number.
        QTest::newRow("custom 1.5") << 6 << u"1.5"_s << qint64(0) << natural << u"1.5"_s;
        QTest::newRow("custom 5.0") << 6 << u"5.0"_s << qint64(0) << natural << u"5.0"_s;
        // Text with letters gets the not-a-number error.
        QTest::newRow("custom letters") << 6 << u"5MB"_s << qint64(0) << notNumber << u"5MB"_s;
        // An index outside 0 to 6 gives the same not-a-number error, whatever the box holds.
        QTest::newRow("nothing checked") << -1 << u"5"_s << qint64(0) << notNumber << u"5"_s;
    }
    void pieceSize()
    {
        QFETCH(int, index);
        QFETCH(QString, box);
        QFETCH(qint64, bytes);
        QFETCH(QString, error);
        QFETCH(QString, shown);
        const DivisionSize::Result result = DivisionSize::F_PieceSize(index, box);
        // On any error, bytes is expected to be 0.
        QCOMPARE(result.bytes, bytes);
        QCOMPARE(result.error, error);
        QCOMPARE(result.trimmed, shown);
    }
};

// Only plain QObject tests run here, so no application object is created.
QTEST_APPLESS_MAIN(tst_DivisionSize)
#include "tst_DivisionSize.moc"
