#include "help/HelpSection.h"

#include "tests/support/EndlessFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
QByteArray cp932Lines(const QStringList& lines, const char* end = "\r\n")
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();  // the fixture's texts are all ASCII
        bytes += end;
    }
    return bytes;
}
}  // namespace

class tst_HelpSection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startMarker_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("marker");
        QTest::newRow("upper-case") << QStringList{u"[D]"_s} << u"[D]"_s;
        QTest::newRow("lower-case") << QStringList{u"[d]"_s} << u"[D]"_s;
        QTest::newRow("rest ignored") << QStringList{u"[M]xyz"_s} << u"[M]"_s;
        QTest::newRow("blanks trimmed") << QStringList{u"  [b]  "_s} << u"[B]"_s;
        QTest::newRow("several arguments") << QStringList{u"[Q]"_s, u"more"_s} << u"[Q]"_s;
        QTest::newRow("empty") << QStringList{} << QString();
        QTest::newRow("only blanks") << QStringList{u"   "_s} << QString();
        QTest::newRow("one character") << QStringList{u"["_s} << u"["_s;
    }
    void startMarker()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, marker);
        QCOMPARE(HelpSection::F_StartMarker(arguments), marker);
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        const QByteArray plain = cp932Lines({u"[A]"_s, u"intro"_s, u"[B]"_s, u"backup 1"_s, u"backup 2"_s,
                                             u"[C]"_s, u"game"_s, u"[D]"_s, u"calc"_s});
        QTest::newRow("middle section") << plain << u"[B]"_s << u"backup 1\r\nbackup 2\r\n"_s << true;
        QTest::newRow("last section runs to the end") << plain << u"[D]"_s << u"calc\r\n"_s << true;
        QTest::newRow("missing marker") << plain << u"[M]"_s << QString() << true;
        QTest::newRow("empty section")
            << cp932Lines({u"[B]"_s, u"[C]"_s, u"x"_s}) << u"[B]"_s << QString() << true;
        QTest::newRow("trailing blank is no marker")
            << cp932Lines({u"[B] "_s, u"not this"_s, u"[B]"_s, u"this"_s, u"[C]"_s}) << u"[B]"_s
            << u"this\r\n"_s << true;
        QTest::newRow("other letters inside are text")
            << cp932Lines({u"[B]"_s, u"see"_s, u"[D]"_s, u"[A]"_s, u"[C]"_s}) << u"[B]"_s
            << u"see\r\n[D]\r\n[A]\r\n"_s << true;
        QTest::newRow("next letter before the marker stops reading")
            << cp932Lines({u"[C]"_s, u"[B]"_s, u"late"_s}) << u"[B]"_s << QString() << true;
        QTest::newRow("LF line ends") << cp932Lines({u"[B]"_s, u"one"_s, u"[C]"_s}, "\n") << u"[B]"_s
                                      << u"one\r\n"_s << true;
        QTest::newRow("blank lines kept")
            << cp932Lines({u"[B]"_s, u""_s, u"x"_s, u""_s, u"[C]"_s}) << u"[B]"_s << u"\r\nx\r\n\r\n"_s << true;
        QTest::newRow("marker on the last line is an error")
            << cp932Lines({u"[A]"_s, u"x"_s, u"[B]"_s}) << u"[B]"_s << QString() << false;
        QTest::newRow("one-character marker shows nothing") << plain << u"["_s << QString() << true;
        QTest::newRow("code page 932 text")
            << QByteArray("[B]\r\n\x83\x6f\x83\x62\x83\x4e\x83\x41\x83\x62\x83\x76\r\n[C]\r\n") << u"[B]"_s
            << u"バックアップ\r\n"_s << true;
    }
    void parse()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, marker);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        const HelpSection::Result r = HelpSection::F_Parse(file, marker);
        QCOMPARE(r.text, text);
        QCOMPARE(r.ok, ok);
    }

    void missingFileIsAnError()
    {
        QTemporaryDir dir;
        const HelpSection::Result r = HelpSection::F_Load(dir.path() + u"/HelpAll.txt"_s, u"[B]"_s);
        QVERIFY(!r.ok);
        QVERIFY(r.text.isEmpty());
    }

    void endlessFileIsAnError_data()
    {
        QTest::addColumn<EndlessFiles::Kind>("kind");
        QTest::newRow("pipe") << EndlessFiles::Kind::Pipe;
        QTest::newRow("link to /dev/zero") << EndlessFiles::Kind::Zero;
    }
    void endlessFileIsAnError()
    {
        QFETCH(EndlessFiles::Kind, kind);
        QTemporaryDir dir;
        const QString path = dir.path() + u"/HelpAll.txt"_s;
        QVERIFY(EndlessFiles::make(kind, path));
        HelpSection::Result r;
        QVERIFY(EndlessFiles::finishesWithin([&] { r = HelpSection::F_Load(path, u"[B]"_s); }));
        QVERIFY(!r.ok);
        QVERIFY(r.text.isEmpty());
        QVERIFY2(r.error.contains(path), qPrintable(r.error));
    }

    void loadsFromFile()
    {
        QTemporaryDir dir;
        QFile f(dir.path() + u"/HelpAll.txt"_s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(cp932Lines({u"[Q]"_s, u"mouse"_s, u"[R]"_s}));
        f.close();
        const HelpSection::Result r = HelpSection::F_Load(f.fileName(), u"[Q]"_s);
        QVERIFY(r.ok);
        QCOMPARE(r.text, u"mouse\r\n"_s);
    }
};

QTEST_APPLESS_MAIN(tst_HelpSection)
#include "tst_HelpSection.moc"
