/*
 * Exercises FileReplacer, which replaces text inside files while keeping the encoding, byte order
 * mark and line ends each file already has. It also counts matches for a preview and checks a
 * run's inputs before the run starts. Each test writes raw bytes into an emptied temporary folder,
 * then calls F_Count, F_ReplaceIn or the static F_Check. It compares the returned log text and the
 * bytes left on disk. An empty log means the file was replaced; otherwise the log is the file path
 * followed by a message ending in CR LF.
 */
#include "common/clsText.h"
#include "tools/replace/FileReplacer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// "あ" in code page 932 and in UTF-8.
const QByteArray kSjisA("\x82\xa0");
const QByteArray kUtf8A("\xe3\x81\x82");

}  // namespace

class tst_FileReplacer : public QObject {
    Q_OBJECT
private:
    // One folder serves the whole class; init removes and recreates it so no test sees another
    // test's files.
    QTemporaryDir m_dir;
    clsText m_text;
    // m_text is declared before m_replacer, so it is constructed first and can be handed to the
    // replacer.
    FileReplacer m_replacer{m_text};

    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }
    bool put(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        // Succeeds only if the file opens and every byte is written.
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }
    QByteArray get(const QString& name) const
    {
        QFile file(path(name));
        // A missing file yields a marker that matches no expected content, so it cannot pass for
        // an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private Q_SLOTS:
    void init()
    {
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    void replaces_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("log");

        // The replacement is stored in the file's code page 932, not in UTF-8: "abc あ abc" becomes
        // three code page 932 あ separated by spaces.
        QTest::newRow("code page 932 stays")
            << QByteArray("abc " + kSjisA + " abc") << u"abc"_s << u"あ"_s << false
            << QByteArray(kSjisA + " " + kSjisA + " " + kSjisA) << QString();
        QTest::newRow("UTF-8 stays") << QByteArray(kUtf8A + "abc") << u"abc"_s << u"あ"_s << false
                                     << QByteArray(kUtf8A + kUtf8A) << QString();
        // The UTF-8 byte order mark stays at the front after the replacement.
        QTest::newRow("UTF-8 keeps its mark") << QByteArray("\xef\xbb\xbf" + kUtf8A + "x") << u"x"_s << u"y"_s << false
                                              << QByteArray("\xef\xbb\xbf" + kUtf8A + "y") << QString();
        // After each match, scanning resumes past it: "aaaa" matches "aa" at positions 0 and 2 and
        // becomes "bb".
        QTest::newRow("left to right without overlaps") << QByteArray("aaaa") << u"aa"_s << u"b"_s << false
                                                        << QByteArray("bb") << QString();
        QTest::newRow("case matters") << QByteArray("ABC abc") << u"abc"_s << u"x"_s << false << QByteArray("ABC x")
                                      << QString();
        QTest::newRow("case ignored") << QByteArray("ABC abc") << u"abc"_s << u"x"_s << true << QByteArray("x x")
                                      << QString();
        QTest::newRow("no line end is added") << QByteArray("a\r\n") << u"a"_s << u"b"_s << false
                                              << QByteArray("b\r\n") << QString();
        // A newline typed in the search matches the file's CR LF, and the replacement's newline is
        // written as CR LF; only the first a-then-b pair is replaced.
        QTest::newRow("two lines typed, CR LF file")
            << QByteArray("a\r\nb\r\na\r\nc\r\n") << u"a\nb"_s << u"x\ny"_s << false
            << QByteArray("x\r\ny\r\na\r\nc\r\n") << QString();
        QTest::newRow("two lines typed, LF file")
            << QByteArray("a\nb\na\nc\n") << u"a\nb"_s << u"x\ny"_s << false << QByteArray("x\ny\na\nc\n") << QString();
        // The a line and the b line are not adjacent, so nothing matches and the log gives the
        // no-match message.
        QTest::newRow("the lines must follow each other")
            << QByteArray("a\r\nc\r\nb\r\n") << u"a\nb"_s << u"x"_s << false << QByteArray("a\r\nc\r\nb\r\n")
            << u"は置換の対象となる文字列がありませんでした。\r\n"_s;
        // The replacement has a character code page 932 cannot hold, so the file stays unchanged
        // and the log quotes that character.
        QTest::newRow("replacement code page 932 cannot hold")
            << QByteArray("abc") << u"b"_s << u"😀"_s << false << QByteArray("abc")
            << u"の置換失敗\r\n「😀」はShift_JISで保存できません。\r\n"_s;
        // A trailing byte that does not decode would not be written back as it was read, so the
        // file is left alone.
        QTest::newRow("undecodable bytes are left alone")
            << QByteArray("abc\x82") << u"b"_s << u"x"_s << false << QByteArray("abc\x82")
            << u"の置換失敗\r\n文字コード（Shift_JIS）として読み取ったとおりに書き戻せないため、変更しませんでした。\r\n"_s;
        QTest::newRow("a twin code that would come back changed is left alone")
            // 0xED40 (NEC selected IBM extension) decodes to the same character as 0xFA5C.
            << QByteArray("b\xed\x40") << u"b"_s << u"x"_s << false << QByteArray("b\xed\x40")
            << u"の置換失敗\r\n文字コード（Shift_JIS）として読み取ったとおりに書き戻せないため、変更しませんでした。\r\n"_s;
    }
    void replaces()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(bool, ignoreCase);
        QFETCH(QByteArray, after);
        QFETCH(QString, log);
        QVERIFY(put(u"a.txt"_s, before));
        // The preview counts what a run would find, including files it then leaves alone.
        QCOMPARE(m_replacer.F_Count(path(u"a.txt"_s), find, ignoreCase) > 0, log.isEmpty() || log.contains(u"置換失敗"_s));
        const QString written = m_replacer.F_ReplaceIn(path(u"a.txt"_s), find, replacement, {ignoreCase, false});
        // Every log entry starts with the full path of the file it is about.
        QCOMPARE(written, log.isEmpty() ? QString() : path(u"a.txt"_s) + log);
        QCOMPARE(get(u"a.txt"_s), after);
    }

    void missingAndUnreadableFilesAreLogged()
    {
        QCOMPARE(m_replacer.F_ReplaceIn(path(u"gone.txt"_s), u"a"_s, u"b"_s, {}), path(u"gone.txt"_s) + u"が見つかりません\r\n"_s);
        QVERIFY(QDir().mkpath(path(u"folder"_s)));
        // A folder is reported with the same not-found message as a missing file.
        QCOMPARE(m_replacer.F_ReplaceIn(path(u"folder"_s), u"a"_s, u"b"_s, {}), path(u"folder"_s) + u"が見つかりません\r\n"_s);
        // F_Count returns -1 when the file cannot be read.
        QCOMPARE(m_replacer.F_Count(path(u"gone.txt"_s), u"a"_s, false), -1);
    }

    void readOnlyFilesAreRefusedByTheirMode()
    {
        QVERIFY(put(u"ro.txt"_s, "abc"));
        // Write bits are removed from the mode, so the refusal comes from the mode bits.
        QVERIFY(::chmod(QFile::encodeName(path(u"ro.txt"_s)).constData(), 0444) == 0);
        const QString log = m_replacer.F_ReplaceIn(path(u"ro.txt"_s), u"b"_s, u"x"_s, {false, true});
        QCOMPARE(log, path(u"ro.txt"_s) + u"の置換失敗\r\n読取専用ファイルです。\r\n"_s);
        QCOMPARE(get(u"ro.txt"_s), QByteArray("abc"));
        // Refused before anything was done: no backup either.
        QVERIFY(!QFileInfo::exists(path(u"ro.txt_BAK"_s)));
    }

    void backupsAreMadeAlwaysAndReplaceOlderOnes_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("replaced") << QByteArray("abc") << QByteArray("axc");
        QTest::newRow("nothing to replace") << QByteArray("zzz") << QByteArray("zzz");
    }
    void backupsAreMadeAlwaysAndReplaceOlderOnes()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, after);
        QVERIFY(put(u"a.txt"_s, content));
        // The old backup is longer than the new content, so a backup written over it in place
        // would leave the old tail behind.
        QVERIFY(put(u"a.txt_BAK"_s, "older backup, longer than the file"));
        // With the second option set, a _BAK copy of the content before the replacement is written
        // even when nothing matches.
        m_replacer.F_ReplaceIn(path(u"a.txt"_s), u"b"_s, u"x"_s, {false, true});
        QCOMPARE(get(u"a.txt_BAK"_s), content);
        QCOMPARE(get(u"a.txt"_s), after);
    }

    void keepsModeAndWritesThroughALink()
    {
        QVERIFY(put(u"target.txt"_s, "abc"));
        QVERIFY(::chmod(QFile::encodeName(path(u"target.txt"_s)).constData(), 0640) == 0);
        // QFile::link makes a symbolic link; the replacement is done through the link's path.
        QVERIFY(QFile::link(path(u"target.txt"_s), path(u"link.txt"_s)));
        QCOMPARE(m_replacer.F_ReplaceIn(path(u"link.txt"_s), u"b"_s, u"x"_s, {false, true}), QString());
        QVERIFY(QFileInfo(path(u"link.txt"_s)).isSymLink());
        QCOMPARE(get(u"target.txt"_s), QByteArray("axc"));
        // Only the permission flags are kept; the test user owns the file, so the User flags
        // mirror the Owner flags, and 0640 reads back as owner read/write plus group read.
        QCOMPARE(QFileInfo(path(u"target.txt"_s)).permissions() & 0x7777,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
                     | QFileDevice::ReadGroup);
        // The backup is named after the path that was given, the link, and holds the old content.
        QCOMPARE(get(u"link.txt_BAK"_s), QByteArray("abc"));
    }

    void runsAreChecked_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("focusSearch");
        // The file count is checked first; problems with the texts also ask for focus on the
        // search box.
        QTest::newRow("no files") << 0 << u"a"_s << u"b"_s << u"置換対象のファイルを指定して下さい！"_s << false;
        QTest::newRow("same texts") << 2 << u"a"_s << u"a"_s << u"検索文字列と置換文字列が同じ内容になっています！"_s << true;
        // Two empty texts count as the same text, and that check comes before the empty-search
        // check.
        QTest::newRow("both empty") << 1 << QString() << QString() << u"検索文字列と置換文字列が同じ内容になっています！"_s << true;
        QTest::newRow("empty search") << 1 << QString() << u"b"_s << u"検索文字列を入力して下さい！"_s << true;
        // An empty replacement is allowed, so the text is deleted where it matches.
        QTest::newRow("fine") << 1 << u"a"_s << QString() << QString() << false;
    }
    void runsAreChecked()
    {
        QFETCH(int, files);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(QString, refusal);
        QFETCH(bool, focusSearch);
        const FileReplacer::Check check = FileReplacer::F_Check(files, find, replacement);
        QCOMPARE(check.refusal, refusal);
        QCOMPARE(check.focusSearch, focusSearch);
    }

    void counts_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<int>("count");
        QTest::newRow("none") << QByteArray("abc") << u"x"_s << false << 0;
        // "aaaaa" holds two "aa" that do not overlap; the fifth a is left over.
        QTest::newRow("without overlaps") << QByteArray("aaaaa") << u"aa"_s << false << 2;
        QTest::newRow("case ignored") << QByteArray("Ab aB") << u"ab"_s << true << 2;
        // Each typed newline matches the CR LF, so "a\nb" is found twice.
        QTest::newRow("lines") << QByteArray("a\r\nb a\r\nb") << u"a\nb"_s << false << 2;
    }
    void counts()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, find);
        QFETCH(bool, ignoreCase);
        QFETCH(int, count);
        QVERIFY(put(u"c.txt"_s, content));
        QCOMPARE(m_replacer.F_Count(path(u"c.txt"_s), find, ignoreCase), count);
    }
};

QTEST_GUILESS_MAIN(tst_FileReplacer)
#include "tst_FileReplacer.moc"
