/*
 * Round-trips the file-list settings through F_Write and F_Read and pins their form on disk: a
 * [FileList] section in CP932 with CRLF line ends, ten COL_n slots where unused ones hold -1, and
 * keys for the sub-folder switch, output type, folder and pattern. The data-driven test feeds
 * hand-written files to F_Read to show which stray values it drops instead of failing. The last
 * two tests show that an unreadable or unwritable path comes back as a non-empty error text.
 * fileWith() writes each fixture to the same path, replacing the one before.
 */
#include "platform/Cp932.h"
#include "tools/filelist/FileListSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

class tst_FileListSettings : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    QString fileWith(const QByteArray& text)
    {
        const QString path = m_dir.filePath(u"set.fls"_s);
        QFile file(path);
        // Truncate keeps a shorter fixture from inheriting the tail of an earlier, longer one.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
            qFatal("cannot write the fixture");
        return path;
    }

private Q_SLOTS:
    void writtenKeysReadBack()
    {
        FileListSettings saved;
        saved.useSub = true;
        saved.fileType = 2;
        // Five codes fill COL_0 to COL_4 as two-digit zero-padded values, and COL_5 to COL_9 are
        // written as -1.
        saved.codes = {0, 18, 7, 19, 14};
        saved.folder = u"/home/利用者/写真"_s;
        saved.pattern = u"*.jpg;*.png"_s;
        const QString path = m_dir.filePath(u"saved.fls"_s);
        // An empty string from F_Write means success.
        QCOMPARE(FileListSettings::F_Write(path, saved), QString());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = Cp932::decode(file.readAll()).text;
        QCOMPARE(text, u"[FileList]\r\nUseSub=TRUE\r\nFileType=2\r\nCOL_0=00\r\nCOL_1=18\r\nCOL_2=07\r\n"
                       u"COL_3=19\r\nCOL_4=14\r\nCOL_5=-1\r\nCOL_6=-1\r\nCOL_7=-1\r\nCOL_8=-1\r\nCOL_9=-1\r\n"
                       u"Folder=/home/利用者/写真\r\nPattern=*.jpg;*.png\r\n"_s);

        QString error;
        const FileListSettings loaded = FileListSettings::F_Read(path, error);
        QCOMPARE(error, QString());
        QCOMPARE(loaded.useSub, true);
        QCOMPARE(loaded.fileType, 2);
        QCOMPARE(loaded.codes, saved.codes);
        QCOMPARE(loaded.folder, saved.folder);
        QCOMPARE(loaded.pattern, saved.pattern);
    }

    void strayValuesAreSkipped_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("useSub");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("pattern");
        // An empty section gives the defaults: switch off, type 0, no codes and the pattern *.*.
        QTest::newRow("empty section gives defaults") << QByteArray("[FileList]\r\n") << false << 0 << QList<int>{} << u"*.*"_s;
        // Only the exact text TRUE turns the switch on; lower-case true leaves it off.
        QTest::newRow("only exact TRUE switches on") << QByteArray("[filelist]\nusesub=true\n") << false << 0
                                                     << QList<int>{} << u"*.*"_s;
        // A type outside the accepted range falls back to 0.
        QTest::newRow("type out of range") << QByteArray("[FileList]\nFileType=7\n") << false << 0 << QList<int>{} << u"*.*"_s;
        // The leading digits of 3x are read as 3, and the key that follows is still read.
        QTest::newRow("type with trailing text") << QByteArray("[FileList]\nFileType=3x\nUseSub=TRUE\n") << true << 3
                                                 << QList<int>{} << u"*.*"_s;
        // Traced: 5 (one digit), -1, 20, 28 (past code 19), ab, and COL_10 (past the ten slots)
        // are dropped, while 19, 05 and 00 are kept in slot order, giving {19, 5, 0}.
        QTest::newRow("codes: one digit, negative, past the catalogue, text")
            << QByteArray("[FileList]\nCOL_0=5\nCOL_1=-1\nCOL_2=19\nCOL_3=20\nCOL_4=28\nCOL_5=ab\nCOL_6=05\nCOL_9=00\nCOL_10=01\n")
            << false << 0 << QList<int>{19, 5, 0} << u"*.*"_s;
        // An empty Pattern= value stays empty and does not fall back to *.*.
        QTest::newRow("empty pattern stays empty") << QByteArray("[FileList]\nPattern=\n") << false << 0 << QList<int>{}
                                                   << QString();
    }
    void strayValuesAreSkipped()
    {
        QFETCH(QByteArray, body);
        QString error;
        const FileListSettings loaded = FileListSettings::F_Read(fileWith(body), error);
        QCOMPARE(error, QString());
        QFETCH(bool, useSub);
        QCOMPARE(loaded.useSub, useSub);
        QFETCH(int, fileType);
        QCOMPARE(loaded.fileType, fileType);
        QFETCH(QList<int>, codes);
        QCOMPARE(loaded.codes, codes);
        QFETCH(QString, pattern);
        QCOMPARE(loaded.pattern, pattern);
    }

    void unreadableFilesAreReported_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << u"missing"_s;
        QTest::newRow("folder") << u"folder"_s;
        QTest::newRow("pipe") << u"pipe"_s;
    }
    // A missing path, a folder and a named pipe each produce an error text and no codes.
    void unreadableFilesAreReported()
    {
        QFETCH(QString, kind);
        const QString path = m_dir.filePath(kind + u".fls"_s);
        if (kind == u"folder"_s)
            QVERIFY(QDir().mkpath(path));
        if (kind == u"pipe"_s)
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        QString error;
        const FileListSettings loaded = FileListSettings::F_Read(path, error);
        QVERIFY(!error.isEmpty());
        QVERIFY(loaded.codes.isEmpty());
    }

    void writeFailureIsReported()
    {
        // A parent that is a file cannot hold the settings file.
        const QString parent = fileWith("x");
        QVERIFY(!FileListSettings::F_Write(parent + u"/x.fls"_s, FileListSettings()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_FileListSettings)
#include "tst_FileListSettings.moc"
