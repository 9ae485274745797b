#include "mousebot/MouseStep.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_MouseStep : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listLine_data()
    {
        QTest::addColumn<MouseStep>("step");
        QTest::addColumn<QString>("line");
        QTest::newRow("left click") << MouseStep{51, 100, 200, 0} << u"0005.1秒後に座標(0100 , 0200)で00(左クリック)を実行"_s;
        QTest::newRow("double click") << MouseStep{20, 15, 7, 10} << u"0002.0秒後に座標(0015 , 0007)で10(ダブルクリック)を実行"_s;
        QTest::newRow("widest") << MouseStep{99999, 9999, 9999, 9} << u"9999.9秒後に座標(9999 , 9999)で09(移動のみ)を実行"_s;
    }
    void listLine()
    {
        QFETCH(MouseStep, step);
        QFETCH(QString, line);
        QCOMPARE(step.F_ListLine(), line);
        QCOMPARE(MouseStep::F_FromListLine(line), std::optional<MouseStep>(step));
    }

    void notAListLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << QString();
        QTest::newRow("cut short") << u"0005.1秒後に座標(0100 , 0200)で0"_s;
        QTest::newRow("blank in the seconds") << u"00 5.1秒後に座標(0100 , 0200)で00(左クリック)を実行"_s;
        QTest::newRow("negative X") << u"0005.1秒後に座標(-100 , 0200)で00(左クリック)を実行"_s;
        QTest::newRow("kind 11") << u"0005.1秒後に座標(0100 , 0200)で11(左クリック)を実行"_s;
    }
    void notAListLine()
    {
        QFETCH(QString, line);
        QVERIFY(!MouseStep::F_FromListLine(line));
    }

    void fileLine()
    {
        QCOMPARE((MouseStep{20, 15, 7, 10}).F_FileLine(), u"0002.0\t15\t7\t10"_s);
    }

    void fromFileLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<std::optional<MouseStep>>("step");
        const std::optional<MouseStep> none;
        QTest::newRow("written form") << u"0005.1\t100\t200\t0"_s << std::optional(MouseStep{51, 100, 200, 0});
        QTest::newRow("tenths from the last character") << u"0012.34\t1\t2\t9"_s << std::optional(MouseStep{124, 1, 2, 9});
        QTest::newRow("blank fields around numbers") << u"0001.0\t 5\t6 \t3"_s << std::optional(MouseStep{10, 5, 6, 3});
        QTest::newRow("blank") << QString() << none;
        QTest::newRow("no TAB") << u"0005.1 100 200 0"_s << none;
        QTest::newRow("three fields") << u"0005.1\t100\t200"_s << none;
        QTest::newRow("five fields") << u"0005.1\t100\t200\t0\t0"_s << none;
        QTest::newRow("X not a number") << u"0005.1\tx\t200\t0"_s << none;
        QTest::newRow("tenths not a digit") << u"0005.a\t100\t200\t0"_s << none;
        QTest::newRow("time too short") << u"05.1\t100\t200\t0"_s << none;
        QTest::newRow("kind 11") << u"0005.1\t100\t200\t11"_s << none;
        QTest::newRow("kind -1") << u"0005.1\t100\t200\t-1"_s << none;
        QTest::newRow("negative Y") << u"0005.1\t100\t-5\t0"_s << none;
        QTest::newRow("X past four digits") << u"0005.1\t10000\t5\t0"_s << none;
    }
    void fromFileLine()
    {
        QFETCH(QString, line);
        QFETCH(std::optional<MouseStep>, step);
        QCOMPARE(MouseStep::F_FromFileLine(line), step);
    }
};

QTEST_GUILESS_MAIN(tst_MouseStep)
#include "tst_MouseStep.moc"
