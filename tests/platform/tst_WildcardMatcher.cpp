/*
 * Tests WildcardMatcher, which is built from a semicolon-separated list of glob patterns and
 * reports whether a file name matches any of them.
 */
#include "platform/WildcardMatcher.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_WildcardMatcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matches_data()
    {
        QTest::addColumn<QString>("patterns");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("expected");
        // *.* also matches names without a dot and names that start with a dot, so it acts as
        // match-all.
        QTest::newRow("star-dot-star matches a dotless name") << u"*.*"_s << u"Makefile"_s << true;
        QTest::newRow("star-dot-star matches a dot file") << u"*.*"_s << u".bashrc"_s << true;
        QTest::newRow("letters ignore case") << u"*.jpg"_s << u"IMG.JPG"_s << true;
        QTest::newRow("japanese name") << u"*.txt"_s << u"日記.txt"_s << true;
        QTest::newRow("other extension") << u"*.jpg"_s << u"a.png"_s << false;
        QTest::newRow("semicolon list, second hits") << u"*.jpg;*.png"_s << u"a.png"_s << true;
        // List items are trimmed, and matching ignores letter case.
        QTest::newRow("blanks around list items") << u" *.jpg ; *.png "_s << u"a.PNG"_s << true;
        QTest::newRow("question mark is one character") << u"a?.txt"_s << u"ab.txt"_s << true;
        QTest::newRow("question mark is not zero characters") << u"a?.txt"_s << u"a.txt"_s << false;
        // Only * and ? are special; dots, brackets and plus signs match themselves.
        QTest::newRow("regex characters are literal") << u"a+(1).txt"_s << u"a+(1).txt"_s << true;
        QTest::newRow("dot is literal") << u"a.txt"_s << u"abtxt"_s << false;
        // A pattern must cover the whole name, not just a prefix.
        QTest::newRow("whole name must match") << u"*.txt"_s << u"a.txt.bak"_s << false;
        // An empty pattern list matches every name.
        QTest::newRow("empty pattern matches all") << QString() << u"x"_s << true;
    }
    void matches()
    {
        QFETCH(QString, patterns);
        QFETCH(QString, name);
        QFETCH(bool, expected);
        QCOMPARE(WildcardMatcher(patterns).matches(name), expected);
    }
};

QTEST_APPLESS_MAIN(tst_WildcardMatcher)
#include "tst_WildcardMatcher.moc"
