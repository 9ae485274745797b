#include "mousebot/MouseNumber.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_MouseNumber : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boxNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("digits") << u"120"_s << 120;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("half rounds to even") << u"2.5"_s << 2;
        QTest::newRow("fraction rounds") << u"2.6"_s << 3;
        QTest::newRow("thousands separator") << u"1,200"_s << 1200;
        QTest::newRow("leading number of a text") << u"12#3"_s << 12;
        QTest::newRow("no leading number") << u"$5"_s << 0;
        QTest::newRow("past 16 bits") << u"40000"_s << 32767;
    }
    void boxNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(MouseNumber::F_BoxNumber(text), number);
    }
};

QTEST_GUILESS_MAIN(tst_MouseNumber)
#include "tst_MouseNumber.moc"
