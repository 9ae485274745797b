#include "hub/OpenRequest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(OpenRequest::Kind)

class tst_OpenRequest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the fixture %s", qPrintable(path));
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A PNG signature with an IHDR chunk is enough for the type database.
        write(u"picture.png"_s, QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"));
        write(u"memo.txt"_s, "hello\r\n");
        // Code page 932 text without any name hint: "日本語" and a line end.
        write(u"memo"_s, "\x93\xfa\x96\x7b\x8c\xea\r\n");
        write(u"empty.zip"_s, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        write(u"old.lzh"_s, QByteArray("\x20\x00-lh5-", 7) + QByteArray(20, '\0'));
        write(u"data.bin"_s, QByteArray("\x00\x01\x02\x03\xff\xfe", 6));
        write(u"picture.txt"_s, "not a picture, though the painter reads .png\n");
        QVERIFY(QFile::link(m_dir.filePath(u"memo.txt"_s), m_dir.filePath(u"link-to-memo"_s)));
        QVERIFY(QDir(m_dir.path()).mkdir(u"folder"_s));
        QCOMPARE(::mkfifo(QFile::encodeName(m_dir.filePath(u"pipe"_s)).constData(), 0600), 0);
    }

    void kindOf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<OpenRequest::Kind>("kind");
        QTest::newRow("text by name") << u"memo.txt"_s << OpenRequest::Kind::Text;
        QTest::newRow("code page 932 text without a suffix") << u"memo"_s << OpenRequest::Kind::Text;
        QTest::newRow("text named like a picture is text") << u"picture.txt"_s << OpenRequest::Kind::Text;
        QTest::newRow("link to a text file") << u"link-to-memo"_s << OpenRequest::Kind::Text;
        QTest::newRow("picture") << u"picture.png"_s << OpenRequest::Kind::Picture;
        QTest::newRow("zip archive") << u"empty.zip"_s << OpenRequest::Kind::Archive;
        QTest::newRow("lzh archive") << u"old.lzh"_s << OpenRequest::Kind::Archive;
        QTest::newRow("binary") << u"data.bin"_s << OpenRequest::Kind::Unknown;
        QTest::newRow("folder") << u"folder"_s << OpenRequest::Kind::NotAFile;
        QTest::newRow("pipe") << u"pipe"_s << OpenRequest::Kind::NotAFile;
        QTest::newRow("missing") << u"gone.txt"_s << OpenRequest::Kind::NotAFile;
    }
    void kindOf()
    {
        QFETCH(QString, name);
        QFETCH(OpenRequest::Kind, kind);
        QCOMPARE(OpenRequest::kindOf(m_dir.filePath(name)), kind);
    }

    // A relative name would be resolved against whatever folder the hub happens to run in.
    void relativePathIsRefused()
    {
        QCOMPARE(OpenRequest::kindOf(u"memo.txt"_s), OpenRequest::Kind::NotAFile);
        QCOMPARE(OpenRequest::kindOf(QString()), OpenRequest::Kind::NotAFile);
    }
};

QTEST_GUILESS_MAIN(tst_OpenRequest)
#include "tst_OpenRequest.moc"
