/*
 * Tests EntryName's three rules for names read from archives. F_Decode turns raw name bytes into
 * text, trying UTF-8 and code page 932. F_Clean turns a name into a relative path with '/'
 * separators or refuses it. F_LinkStaysInside decides whether a link's target, taken from the
 * link's folder, stays within the extracted tree. Each test is table-driven.
 */
#include "archive/EntryName.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_EntryName : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("name");
        QTest::newRow("ASCII") << QByteArray("a/b.txt") << u"a/b.txt"_s;
        QTest::newRow("UTF-8") << QByteArray("\xe8\xa1\xa8.txt") << u"表.txt"_s;
        // 0x5C is the second byte of 表 in code page 932, not a separator.
        QTest::newRow("code page 932") << QByteArray("\x95\x5c.txt") << u"表.txt"_s;
        // These bytes are not valid UTF-8 but must still decode to half-width kana.
        QTest::newRow("half-width kana") << QByteArray("\xb6\xc5") << u"ｶﾅ"_s;
    }
    void decode()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, name);
        QCOMPARE(EntryName::F_Decode(raw), name);
    }

    void clean_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << u"a/b.txt"_s << u"a/b.txt"_s << false;
        // Dot segments, repeated separators and a trailing slash vanish, and a name made only of
        // such parts cleans to an empty path without a refusal.
        QTest::newRow("dots and doubled slashes") << u"./a//./b/"_s << u"a/b"_s << false;
        QTest::newRow("backslashes separate") << u"a\\b\\c.txt"_s << u"a/b/c.txt"_s << false;
        QTest::newRow("only a dot") << u"./"_s << QString() << false;
        QTest::newRow("dots in a name are fine") << u"a/..b/c..txt"_s << u"a/..b/c..txt"_s << false;
        QTest::newRow("parent") << u"../x"_s << QString() << true;
        QTest::newRow("parent after a folder") << u"a/../../x"_s << QString() << true;
        // Any ".." segment is refused, even one that would stay inside; in these rows a refusal
        // always leaves the path empty.
        QTest::newRow("parent even when it stays inside") << u"a/../x"_s << QString() << true;
        QTest::newRow("parent by backslash") << u"..\\x"_s << QString() << true;
        QTest::newRow("absolute") << u"/etc/passwd"_s << QString() << true;
        QTest::newRow("absolute by backslash") << u"\\etc"_s << QString() << true;
    }
    void clean()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(bool, refused);
        const EntryName::Cleaned cleaned = EntryName::F_Clean(name);
        QCOMPARE(cleaned.path, path);
        // A refusal is signalled by non-empty refusal text, not by the path.
        QCOMPARE(!cleaned.refusal.isEmpty(), refused);
    }

    void linkTargets_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<bool>("inside");
        QTest::newRow("beside") << u"l"_s << QByteArray("ok.txt") << true;
        QTest::newRow("up from a folder") << u"d/l"_s << QByteArray("../ok.txt") << true;
        // From d/e, ../../d/./x climbs to the top and then resolves to d/x, which is inside.
        QTest::newRow("up and down") << u"d/e/l"_s << QByteArray("../../d/./x") << true;
        QTest::newRow("root") << u"l"_s << QByteArray("/") << false;
        QTest::newRow("absolute") << u"d/l"_s << QByteArray("/etc/passwd") << false;
        QTest::newRow("one up too many") << u"d/l"_s << QByteArray("../../x") << false;
        // From a link at the top, any ".." leaves the tree, so later steps cannot bring the target
        // back; an empty target is also refused.
        QTest::newRow("out and back in") << u"l"_s << QByteArray("../box/x") << false;
        QTest::newRow("empty") << u"l"_s << QByteArray() << false;
        // A broken lead byte must not hide the slash after it.
        QTest::newRow("broken lead byte") << u"d/l"_s << QByteArray("\x81/../../../x") << false;
    }
    void linkTargets()
    {
        QFETCH(QString, link);
        QFETCH(QByteArray, target);
        QFETCH(bool, inside);
        QCOMPARE(EntryName::F_LinkStaysInside(link, target), inside);
    }
};

QTEST_GUILESS_MAIN(tst_EntryName)
#include "tst_EntryName.moc"
