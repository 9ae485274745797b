#include "mousebot/MouseScript.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_MouseScript : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void serializesInListOrderWithCrLf()
    {
        const QList<MouseStep> steps{{51, 100, 200, 0}, {20, 15, 7, 10}};
        QCOMPARE(MouseScript::F_Serialize(steps), QByteArray("0005.1\t100\t200\t0\r\n0002.0\t15\t7\t10\r\n"));
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<MouseStep>>("steps");
        QTest::newRow("one valid line among foreign ones")
            << QByteArray("\x83\x4A\x81\x5B\x83\x5C\x83\x8B\r\n\r\nhello\r\n0001.5\t3\t4\t6\r\n1\t2\t3\r\n")
            << QList<MouseStep>{{15, 3, 4, 6}};
        QTest::newRow("LF only, no last line end")
            << QByteArray("0000.1\t0\t0\t9\n0001.0\t1\t1\t1") << QList<MouseStep>{{1, 0, 0, 9}, {10, 1, 1, 1}};
        QTest::newRow("nothing valid") << QByteArray("a\tb\tc\td\r\n") << QList<MouseStep>{};
        QTest::newRow("cut lead byte at the end") << QByteArray("0000.1\t0\t0\t9\r\n\x83") << QList<MouseStep>{{1, 0, 0, 9}};
    }
    void parse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<MouseStep>, steps);
        QCOMPARE(MouseScript::F_Parse(bytes), steps);
    }

    void saveThenLoadGivesTheSteps()
    {
        const QList<MouseStep> steps{{99999, 9999, 0, 10}, {1, 0, 9999, 5}};
        const QString path = m_dir.filePath(u"round.mb"_s);
        QCOMPARE(MouseScript::F_Save(path, steps), QString());
        const MouseScript::Loaded loaded = MouseScript::F_Load(path);
        QCOMPARE(loaded.error, QString());
        QCOMPARE(loaded.steps, steps);
    }

    void failuresCarryNumberAndReason_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("save");
        QTest::newRow("load a missing file") << u"missing.mb"_s << false;
        QTest::newRow("load a folder") << u"."_s << false;
        QTest::newRow("save into a missing folder") << u"no/such/x.mb"_s << true;
    }
    void failuresCarryNumberAndReason()
    {
        QFETCH(QString, path);
        QFETCH(bool, save);
        const QString full = m_dir.filePath(path);
        const QString error = save ? MouseScript::F_Save(full, {{1, 1, 1, 1}}) : MouseScript::F_Load(full).error;
        QVERIFY2(!error.isEmpty(), qPrintable(path));
        if (save)
            QVERIFY(!QFile::exists(full));
    }
};

QTEST_GUILESS_MAIN(tst_MouseScript)
#include "tst_MouseScript.moc"
