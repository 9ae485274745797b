/*
 * Checks KenshoBook, a store of three sets of thirteen text fields kept in a code-page-932
 * settings file, against a real file in a temporary folder. Each test loads from path(), edits
 * with setText and saves with F_Save. It then either reloads into a second book or reads the raw
 * bytes, to see exactly what was written. init deletes whatever the previous test left at the
 * path, file or folder, so every test starts from a missing file. Failure cases check both the
 * boolean results and the wording of error(), which names the file and the reason.
 */
#include "tests/support/TestFiles.h"
#include "tools/kensho/KenshoBook.h"

#include "platform/Cp932.h"
#include "tests/support/EndlessFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Returns only the permission bits (07777 keeps set-id, sticky and rwx bits), or -1 when stat
// fails, so a missing file never compares equal to 0600.
int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// An unreadable file yields a marker that no expected content holds, so a failed read makes the
// startsWith and contains checks fail rather than pass on empty bytes.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

using TestFiles::put;

} // namespace

class tst_KenshoBook : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Every test uses the same file name inside the one temporary folder, which lives as long as
    // the test object.
    QString path() const { return m_dir.filePath(u"kensho.dat"_s); }

private Q_SLOTS:
    void init()
    {
        // A test may leave a folder at the path rather than a file, so both kinds are removed.
        QFile::remove(path());
        QDir(path()).removeRecursively();
    }

    void labelsFollowTheSet_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("ninth");
        QTest::addColumn<bool>("lastRowsShown");
        // Only the home set, index 0, shows fields 11 and 12; the office set names its first and
        // ninth fields differently from the other two.
        QTest::newRow("home") << 0 << u"自宅"_s << u"氏名"_s << u"電話番号"_s << true;
        QTest::newRow("parents") << 1 << u"実家"_s << u"氏名"_s << u"電話番号"_s << false;
        QTest::newRow("office") << 2 << u"会社・学校"_s << u"名前"_s << u"電話番号1"_s << false;
    }
    void labelsFollowTheSet()
    {
        QFETCH(int, set);
        QFETCH(QString, name);
        QFETCH(QString, first);
        QFETCH(QString, ninth);
        QFETCH(bool, lastRowsShown);
        QCOMPARE(KenshoBook::F_SetName(set), name);
        QCOMPARE(KenshoBook::F_Label(set, 0), first);
        QCOMPARE(KenshoBook::F_Label(set, 8), ninth);
        // Field 10 carries the same label in every set, so it needs no column.
        QCOMPARE(KenshoBook::F_Label(set, 10), u"E-Mail"_s);
        QCOMPARE(KenshoBook::F_FieldShown(set, 11), lastRowsShown);
        QCOMPARE(KenshoBook::F_FieldShown(set, 12), lastRowsShown);
    }

    // What a text looks like after a save and a fresh load; the settings format decides where
    // the two differ.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");
        // 255 two-byte characters plus one ASCII byte make 511 bytes in code page 932, the most a
        // field may hold, as the 512-byte row of checkText shows.
        const QString long511 = QString(255, u'あ') + u'x';
        QTest::newRow("japanese") << u"山田　太郎"_s << u"山田　太郎"_s;
        QTest::newRow("commas") << u"東京都港区1-2-3, 4F,"_s << u"東京都港区1-2-3, 4F,"_s;
        QTest::newRow("inner quotes") << u"山田 \"太郎\" 様"_s << u"山田 \"太郎\" 様"_s;
        QTest::newRow("quoted") << u"\"太郎\""_s << u"\"太郎\""_s;
        QTest::newRow("single quoted") << u"'x'"_s << u"'x'"_s;
        QTest::newRow("one quote") << u"\"abc"_s << u"\"abc"_s;
        QTest::newRow("ini-like") << u"[DataType2] ;a=b"_s << u"[DataType2] ;a=b"_s;
        QTest::newRow("tabs at the ends") << u"\tx\t"_s << u"\tx\t"_s;
        QTest::newRow("full-width spaces") << u"　x　"_s << u"　x　"_s;
        // Half-width spaces at both ends are lost by the save and load, while tabs and full-width
        // spaces survive.
        QTest::newRow("half-width spaces trimmed") << u"  x  "_s << u"x"_s;
        QTest::newRow("half-width kana") << u"ﾔﾏﾀﾞ"_s << u"ﾔﾏﾀﾞ"_s;
        QTest::newRow("NEC extension") << u"①㈱"_s << u"①㈱"_s;
        // U+301C reads back as the full-width tilde U+FF5E, since that is what the stored
        // code-page bytes decode to.
        QTest::newRow("JIS wave dash") << u"1\u301C3"_s << u"1～3"_s;
        QTest::newRow("511 bytes") << long511 << long511;
        QTest::newRow("mail") << u"taro+entry@example.jp"_s << u"taro+entry@example.jp"_s;
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        // Every row must first pass checkText, so the round trip covers only text the editor would
        // accept.
        QVERIFY(KenshoBook::F_CheckText(text).isEmpty());
        KenshoBook book;
        // Loading a missing file succeeds and leaves all fields empty, which is the starting state
        // here.
        QVERIFY(book.F_Load(path()));
        book.setText(0, 0, text);
        book.setText(2, 12, text); // a field no set shows is kept all the same
        book.setText(1, 5, u"next"_s);
        QVERIFY2(book.F_Save(), qPrintable(book.error()));
        // A successful save clears the changed flag.
        QVERIFY(!book.changed());

        KenshoBook again;
        QVERIFY2(again.F_Load(path()), qPrintable(again.error()));
        QCOMPARE(again.text(0, 0), readBack);
        QCOMPARE(again.text(2, 12), readBack);
        QCOMPARE(again.text(1, 5), u"next"_s);
        // A field never set reads back empty.
        QCOMPARE(again.text(0, 1), QString());
    }

    void missingFileIsCreatedOwnerOnlyWithEveryKey()
    {
        KenshoBook book;
        QVERIFY(book.F_Load(path()));
        QVERIFY(book.error().isEmpty());
        QVERIFY(book.F_Save());
        // The new file is readable and writable by its owner only, and a later save keeps that
        // mode.
        QCOMPARE(modeOf(path()), 0600);
        const QByteArray bytes = bytesOf(path());
        // Every key is written even when empty, with CRLF line ends.
        QVERIFY(bytes.startsWith("[DataType1]\r\nData_0=\r\nData_1=\r\n"));
        // Three sections of one header and thirteen keys each give 42 lines, and the blank lines
        // before [DataType2] and [DataType3] bring it to 44 CRLF pairs.
        QCOMPARE(bytes.count("\r\n"), 3 * (1 + 13) + 2); // a blank line before each later section
        // Equal counts mean that no bare LF appears anywhere.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QVERIFY(bytes.contains("\r\nData_12=\r\n\r\n[DataType3]\r\nData_0="));

        book.setText(1, 3, u"123-4567"_s);
        QVERIFY(book.F_Save());
        QCOMPARE(modeOf(path()), 0600);
        // Changing one field of set 1 writes it in its place among the keys of [DataType2], in key
        // order.
        QVERIFY(bytesOf(path()).contains("[DataType2]\r\nData_0=\r\nData_1=\r\nData_2=\r\nData_3=123-4567\r\n"));
    }

    void writesCodePage932()
    {
        KenshoBook book;
        QVERIFY(book.F_Load(path()));
        book.setText(0, 0, u"山田～"_s);
        QVERIFY(book.F_Save());
        // The value is written as Cp932::encode's bytes, not as UTF-8.
        QVERIFY(bytesOf(path()).contains("Data_0=" + Cp932::encode(u"山田～").bytes + "\r\n"));
    }

    void readsFilesWrittenByHand()
    {
        // LF line ends, names in other cases, a comment, keys missing and a section missing.
        const QByteArray file = "; mine\n[datatype1]\nDATA_0 = " + Cp932::encode(u"山田").bytes
                                + "\ndata_12=\"29\"\n[DataType3]\nData_10=a@b.jp\nData_99=x\n";
        QVERIFY(put(path(), file));
        KenshoBook book;
        QVERIFY2(book.F_Load(path()), qPrintable(book.error()));
        QCOMPARE(book.text(0, 0), u"山田"_s);
        QCOMPARE(book.text(0, 12), u"29"_s);
        QCOMPARE(book.text(0, 1), QString());
        QCOMPARE(book.text(1, 0), QString());
        QCOMPARE(book.text(2, 10), u"a@b.jp"_s);
        // Loading never marks the book changed, even though the file lacks most keys.
        QVERIFY(!book.changed());

        // What the book does not know of stays in the file.
        QVERIFY(book.F_Save());
        const QByteArray saved = bytesOf(path());
        // Save keeps the comment line, the lowercase section name with its LF ends and the unknown
        // key Data_99.
        QVERIFY(saved.startsWith("; mine\n[datatype1]\n"));
        QVERIFY(saved.contains("Data_99=x"));
    }

    void unreadableFilesAreNeverWritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reasonPart");
        QTest::newRow("folder") << u"folder"_s << u"フォルダです。"_s;
        QTest::newRow("pipe") << u"pipe"_s << u"通常のファイルではありません。"_s;
        QTest::newRow("too large") << u"large"_s << u"大きすぎます"_s;
    }
    void unreadableFilesAreNeverWritten()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reasonPart);
        QByteArray large;
        if (kind == u"folder") {
            QVERIFY(QDir().mkdir(path()));
        } else if (kind == u"pipe") {
            QVERIFY(EndlessFiles::make(EndlessFiles::Kind::Pipe, path()));
        } else {
            // The padding alone equals kMaxFileBytes, so the file exceeds the limit by the length
            // of the header.
            large = "[DataType1]\r\nData_0=mine\r\n" + QByteArray(KenshoBook::kMaxFileBytes, ';');
            QVERIFY(put(path(), large));
        }
        KenshoBook book;
        // Each kind fails to load, marks the book not writable and loads no field.
        QVERIFY(!book.F_Load(path()));
        QVERIFY(!book.writable());
        QVERIFY(book.error().contains(u"読めませんでした"_s));
        QVERIFY(book.error().contains(path()));
        QVERIFY(book.error().contains(reasonPart));
        QCOMPARE(book.text(0, 0), QString());

        book.setText(0, 0, u"typed"_s);
        // A book that could not read its file refuses to save over it, even after an edit, so the
        // file, folder or pipe at the path is left as it was.
        QVERIFY(!book.F_Save());
        QVERIFY(book.error().contains(u"上書きしません"_s));
        if (kind == u"large")
            QCOMPARE(bytesOf(path()), large);
        else
            QVERIFY(!QFileInfo(path()).isFile());
        QFile::remove(path());
    }

    void garbledKeysStayAsTheyWere()
    {
        // A lead byte without its trail byte, and a key holding a NUL.
        const QByteArray bad = "Data_0=\x81\x20\x82\r\n";
        const QByteArray file = "[DataType1]\r\n" + bad + "Data_1=ok\r\n";
        QVERIFY(put(path(), file));
        KenshoBook book;
        // Undecodable bytes fail the load but, unlike an unreadable file, leave the book writable,
        // with the readable key loaded and the bad one holding replacement characters.
        QVERIFY(!book.F_Load(path()));
        QVERIFY(book.writable());
        QVERIFY(book.error().contains(u"シフトJIS"_s));
        QVERIFY(book.error().contains(path()));
        QCOMPARE(book.text(0, 1), u"ok"_s);
        QVERIFY(book.text(0, 0).contains(QChar(QChar::ReplacementCharacter)));

        book.setText(0, 1, u"新しい"_s);
        QVERIFY2(book.F_Save(), qPrintable(book.error()));
        const QByteArray saved = bytesOf(path());
        // Save copies the unchanged bad key's original bytes rather than re-encoding its
        // replacement characters, writes the edited key and adds the missing sections.
        QVERIFY(saved.contains(bad));
        QVERIFY(saved.contains("Data_1=" + Cp932::encode(u"新しい").bytes + "\r\n"));
        QVERIFY(saved.contains("[DataType3]"));

        // A binary file that is no settings file at all is reported too, and kept.
        const QByteArray binary("\x00\xff\xfe\x81", 4);
        QVERIFY(put(path(), binary));
        // The same book reloads from the binary file and reports the decoding error again; the
        // save that follows leaves those four bytes at the start of the file.
        QVERIFY(!book.F_Load(path()));
        QVERIFY(book.error().contains(u"シフトJIS"_s));
        QVERIFY(book.F_Save());
        QVERIFY(bytesOf(path()).startsWith(binary));
    }

    void saveFailureNamesFileAndReason()
    {
        // The folder gone is never created, so no file can be made there.
        const QString nowhere = m_dir.filePath(u"gone/kensho.dat"_s);
        KenshoBook book;
        // Loading a missing file in a missing folder still succeeds; only the save fails.
        QVERIFY(book.F_Load(nowhere));
        book.setText(0, 0, u"x"_s);
        QVERIFY(!book.F_Save());
        QVERIFY(book.error().startsWith(u"おうぼ帳のファイルを作れませんでした。"_s));
        QVERIFY(book.error().contains(nowhere));
        // A failed save leaves the book changed and creates nothing.
        QVERIFY(book.changed());
        QVERIFY(!QFileInfo::exists(nowhere));
    }

    void checkText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("plain") << u"山田"_s << QString();
        QTest::newRow("LF") << u"一行目\n二行目"_s << u"改行は入力できません。"_s;
        QTest::newRow("CR") << u"a\rb"_s << u"改行は入力できません。"_s;
        // NUL is refused with the same line-break message as LF and CR.
        QTest::newRow("NUL") << u"a"_s + QChar(0) << u"改行は入力できません。"_s;
        // Characters with no code-page-932 form are refused, and the message quotes the character.
        QTest::newRow("emoji") << u"太郎😀"_s << u"「😀」は保存できない文字です。"_s;
        QTest::newRow("hangul") << u"김"_s << u"「김」は保存できない文字です。"_s;
        QTest::newRow("512 bytes") << QString(256, u'あ') << u"長すぎます。(半角511文字、全角255文字まで)"_s;
        // Half-width spaces at the ends do not count toward the limit: 511 x's pass although the
        // text is 515 characters long.
        QTest::newRow("511 bytes and spaces") << u"  "_s + QString(511, u'x') + u"  "_s << QString();
    }
    void checkText()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QCOMPARE(KenshoBook::F_CheckText(text), refusal);
    }
};

QTEST_MAIN(tst_KenshoBook)
#include "tst_KenshoBook.moc"
