/*
 * Tests the rename tool's plan, batch run, log and undo against real files in a fresh temporary
 * folder for each test. A test makes files with makeFiles, builds a ReNamePlan from naming options
 * and items, checks it with F_Check, and runs it through ReNameBatch::F_Run, which writes a
 * numbered section to a ReNameLog. It then reads that section back with F_ReadSection and passes
 * the pairs to F_Undo. folderState snapshots names and contents as raw bytes, so a run followed by
 * its undo can be compared with the starting folder. init must run before each test because every
 * helper builds its paths from m_folder.
 */
#include "platform/Cp932.h"
#include "platform/SafeRename.h"
#include "tools/rename/ReNameBatch.h"
#include "tools/rename/ReNameLog.h"
#include "tools/rename/ReNamePlan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <dirent.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Builds TextNumber options with the given text. All other fields keep their defaults.
ReNameNaming::Options textNumber(const QString& text)
{
    ReNameNaming::Options o;
    o.mode = ReNameNaming::TextNumber;
    o.text = text;
    return o;
}

// Builds NameText options with the given text. All other fields keep their defaults.
ReNameNaming::Options nameText(const QString& text)
{
    ReNameNaming::Options o;
    o.mode = ReNameNaming::NameText;
    o.text = text;
    return o;
}

// Keeps the order of the names, and that order decides the numbers: with p1, p2, p3 from start 2,
// the first item gets p2.
QList<ReNameItem> items(const QStringList& names)
{
    QList<ReNameItem> list;
    for (const QString& n : names)
        list.append(ReNameItem::fromText(n));
    return list;
}

}  // namespace

class tst_ReNameBatch : public QObject {
    Q_OBJECT
private:
    // Recreated in init, so each test starts with an empty folder. Replacing the old one deletes
    // it along with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Ends with a slash, so file names are appended to it directly.
    QString m_folder;

    // The log sits beside the files folder, not inside it, so it never appears in folderState.
    QString logPath() const { return m_dir->path() + u"/rename_20260101.log"_s; }

    void makeFiles(const QStringList& names)
    {
        for (const QString& n : names) {
            QFile f(m_folder + n);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(n.toUtf8());   // each file holds its first name, so moves can be followed
        }
    }
    // name -> contents of every file of the folder
    QMap<QByteArray, QByteArray> folderState() const
    {
        QMap<QByteArray, QByteArray> state;
        // Uses readdir instead of QDir so names are kept as raw bytes, which the byte-named file
        // of cp932NameAndItsUndo needs.
        DIR* d = ::opendir(QFile::encodeName(m_folder).constData());
        while (const dirent* e = ::readdir(d)) {
            const QByteArray name(e->d_name);
            if (name == "." || name == "..")
                continue;
            FILE* fp = ::fopen((QFile::encodeName(m_folder) + name).constData(), "rb");
            char buf[256];
            // Reads at most 256 bytes, which is enough because each test file holds only its short
            // first name. A file that cannot be opened counts as empty.
            const size_t n = fp ? ::fread(buf, 1, sizeof buf, fp) : 0;
            if (fp)
                ::fclose(fp);
            state.insert(name, QByteArray(buf, qsizetype(n)));
        }
        ::closedir(d);
        return state;
    }
    QByteArray logBytes() const
    {
        QFile f(logPath());
        // A missing log reads as an empty array rather than failing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_folder = m_dir->path() + u"/files/"_s;
        QVERIFY(QDir().mkpath(m_folder));
    }

    // Nothing is renamed unless the whole batch can run.
    void planRefusals_data()
    {
        // Each row gives the files on disk, the names the batch renames, a mode with its text, and
        // a piece the refusal message must contain.
        QTest::addColumn<QStringList>("onDisk");
        QTest::addColumn<QStringList>("batch");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("messagePart");
        // Both files take the extension jpg, so a.txt and a.log would both become a.jpg within the
        // same batch.
        QTest::newRow("two files, one name") << QStringList{u"a.txt"_s, u"a.log"_s} << QStringList{u"a.txt"_s, u"a.log"_s}
                                             << int(ReNameNaming::ExtensionOnly) << u"jpg"_s << u"同じ名前「a.jpg」"_s;
        // a.txt would become a_x.txt, which exists on disk but is not renamed by the batch, so its
        // name is not freed.
        QTest::newRow("name taken outside the batch") << QStringList{u"a.txt"_s, u"a_x.txt"_s} << QStringList{u"a.txt"_s}
                                             << int(ReNameNaming::NameText) << u"_x"_s << u"既にあるファイル"_s;
        // TextName prefixes the text, giving ../a.txt, a name that contains a slash.
        QTest::newRow("slash moves files out") << QStringList{u"a.txt"_s} << QStringList{u"a.txt"_s}
                                             << int(ReNameNaming::TextName) << u"../"_s << u"「/」"_s;
        // File a has no dot and so no base, which makes TextName yield the text alone, exactly
        // "..".
        QTest::newRow("dot-dot") << QStringList{u"a"_s} << QStringList{u"a"_s}
                                             << int(ReNameNaming::TextName) << u".."_s << u"「..」はファイル名にできません"_s;
        QTest::newRow("tab cannot be logged") << QStringList{u"a.txt"_s} << QStringList{u"a.txt"_s}
                                             << int(ReNameNaming::NameText) << u"\t"_s << u"タブか改行"_s;
        QTest::newRow("line break cannot be logged") << QStringList{u"a.txt"_s} << QStringList{u"a.txt"_s}
                                             << int(ReNameNaming::NameText) << u"\n"_s << u"タブか改行"_s;
        // The emoji has no code page 932 form, and the log is written in that code page.
        QTest::newRow("character code page 932 lacks") << QStringList{u"a.txt"_s} << QStringList{u"a.txt"_s}
                                             << int(ReNameNaming::NameText) << u"😀"_s << u"「😀」"_s;
        // The old name is checked as well, because the log records it next to the new one.
        QTest::newRow("old name code page 932 lacks") << QStringList{u"ア😀.txt"_s} << QStringList{u"ア😀.txt"_s}
                                             << int(ReNameNaming::NameText) << u"x"_s << u"「😀」"_s;
        QTest::newRow("too long") << QStringList{u"a.txt"_s} << QStringList{u"a.txt"_s}
                                             << int(ReNameNaming::NameText) << u"あ"_s.repeated(90) << u"長すぎて"_s;
    }
    void planRefusals()
    {
        QFETCH(QStringList, onDisk);
        QFETCH(QStringList, batch);
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(QString, messagePart);
        makeFiles(onDisk);
        ReNameNaming::Options o;
        o.mode = mode;
        o.text = text;
        // ExtensionOnly takes its target from the extension field, so the row text is copied
        // there. Other modes leave that field empty.
        o.extension = mode == ReNameNaming::ExtensionOnly ? text : QString();
        const ReNamePlan plan(m_folder, o, items(batch));
        // An empty string means the plan is accepted. Anything else is the message shown to the
        // user.
        const QString message = plan.F_Check();
        QVERIFY2(message.contains(messagePart), qPrintable(message));
        // Every refusal ends by saying that nothing was changed.
        QVERIFY(message.endsWith(u"何も変更していません。"_s));
    }

    void planAccepts_data()
    {
        QTest::addColumn<QStringList>("batch");
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("expected");
        // Names another file of the batch gives up are free: shifting numbers by one works.
        QTest::newRow("shift by one") << QStringList{u"p1"_s, u"p2"_s, u"p3"_s} << 2 << QStringList{u"p2"_s, u"p3"_s, u"p4"_s};
        // A rename never replaces a file, so this swap cannot be done with two direct renames one
        // after the other.
        QTest::newRow("swap (a ring)") << QStringList{u"p2"_s, u"p1"_s} << 1 << QStringList{u"p1"_s, u"p2"_s};
        QTest::newRow("ring of three") << QStringList{u"p3"_s, u"p1"_s, u"p2"_s} << 1 << QStringList{u"p1"_s, u"p2"_s, u"p3"_s};
        // p1 already has its target name and stays, while x becomes p2.
        QTest::newRow("unchanged names stay") << QStringList{u"p1"_s, u"x"_s} << 1 << QStringList{u"p1"_s, u"p2"_s};
    }
    // Runs the batch, then undoes it from the log: every file ends where it began.
    void planAccepts()
    {
        QFETCH(QStringList, batch);
        QFETCH(int, start);
        QFETCH(QStringList, expected);
        makeFiles(batch);
        const auto before = folderState();
        ReNameNaming::Options o = textNumber(u"p"_s);
        o.start = start;
        const ReNamePlan plan(m_folder, o, items(batch));
        QCOMPARE(plan.F_Check(), QString());
        ReNameLog log(logPath());
        // The last argument is the section number written to the log, the same number passed later
        // to F_ReadSection.
        const ReNameBatch::Result result = ReNameBatch().F_Run(plan, log, 1);
        QCOMPARE(result.error, QString());
        QVERIFY(result.ran);
        auto after = folderState();
        // The file count must not change, so no file was lost or overwritten.
        QCOMPARE(after.size(), batch.size());
        for (qsizetype i = 0; i < batch.size(); ++i)
            QCOMPARE(after.value(expected.at(i).toUtf8()), batch.at(i).toUtf8());

        QList<ReNameLog::Pair> pairs;
        QString error;
        QVERIFY(ReNameLog::F_ReadSection(logPath(), 1, pairs, error));
        QCOMPARE(ReNameBatch().F_Undo(pairs).error, QString());
        // The undo must restore both the names and the contents exactly.
        QCOMPARE(folderState(), before);
    }

    // The log as a day of two batches leaves it, and read back.
    void logFormat()
    {
        // One ASCII name and one Japanese name, so the log shows both a plain entry and a
        // converted one.
        makeFiles({u"a.txt"_s, u"日本.txt"_s});
        {
            // The inner scope ends the ReNameLog before its file is read back.
            ReNameLog log(logPath());
            QCOMPARE(ReNameBatch().F_Run(ReNamePlan(m_folder, nameText(u"1"_s), items({u"a.txt"_s})), log, 1).error, QString());
            QCOMPARE(ReNameBatch().F_Run(ReNamePlan(m_folder, nameText(u"2"_s), items({u"日本.txt"_s})), log, 2).error, QString());
        }
        // The log holds full paths as code page 932 bytes, so the expected folder is encoded the
        // same way.
        const QByteArray folder = Cp932::encode(m_folder).bytes;
        // A section is a [n] header, then one line per rename with the old and new paths split by
        // a tab, then a blank line, all ending in CRLF. This layout is why names with tabs or line
        // breaks are refused.
        const QByteArray expected = "[1]\r\n" + folder + "a.txt\t" + folder + "a1.txt\r\n\r\n"
                                  + "[2]\r\n" + folder + Cp932::encode(u"日本.txt").bytes + '\t' + folder
                                  + Cp932::encode(u"日本2.txt").bytes + "\r\n\r\n";
        QCOMPARE(logBytes(), expected);
        QList<ReNameLog::Pair> pairs;
        QString error;
        QVERIFY(ReNameLog::F_ReadSection(logPath(), 2, pairs, error));
        QCOMPARE(pairs.size(), 1);
        QCOMPARE(pairs.first().oldText, m_folder + u"日本.txt"_s);
        QCOMPARE(pairs.first().newText, m_folder + u"日本2.txt"_s);
        // The log has no section 3, so reading it fails.
        QVERIFY(!ReNameLog::F_ReadSection(logPath(), 3, pairs, error));
        // A missing file fails with its own message.
        QVERIFY(!ReNameLog::F_ReadSection(m_dir->path() + u"/none.log"_s, 1, pairs, error));
        QCOMPARE(error, u"ログファイルが見つかりません。"_s);
    }

    // A second opening of the window on the same day writes a second "[1]": the undo takes the
    // last one, the batch just run.
    void undoTakesTheLastMatchingSection()
    {
        const QByteArray folder = Cp932::encode(m_folder).bytes;
        QFile f(logPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // There are two [1] sections, and the second one (a to b) must be the one read. It runs
        // straight into [2] with no blank line, so a header alone is enough to end a section.
        f.write("[1]\r\n" + folder + "old\t" + folder + "x\r\n\r\n[1]\r\n" + folder + "a\t" + folder + "b\r\n"
                "[2]\r\n" + folder + "c\t" + folder + "d\r\n");
        f.close();
        QList<ReNameLog::Pair> pairs;
        QString error;
        QVERIFY(ReNameLog::F_ReadSection(logPath(), 1, pairs, error));
        QCOMPARE(pairs.size(), 1);
        QCOMPARE(pairs.first().newText, m_folder + u"b"_s);
    }

    // A batch that fails half-way has logged what it did, and the undo takes exactly that back.
    void undoAfterFailureHalfWay_data()
    {
        QTest::addColumn<int>("failAt");
        // failAt counts calls to the rename function. With 1 nothing is renamed, yet a section is
        // still logged, with no pairs in it.
        QTest::newRow("first rename fails") << 1;
        QTest::newRow("third rename fails") << 3;
    }
    void undoAfterFailureHalfWay()
    {
        QFETCH(int, failAt);
        const QStringList names{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        makeFiles(names);
        const auto before = folderState();
        int calls = 0;
        // The batch takes its rename function as an argument. This one fails on call number failAt
        // and passes every other call on to SafeRename::F_RenameAt.
        ReNameBatch failing([&](int folderFd, const QByteArray& from, const QByteArray& to) {
            if (++calls == failAt)
                return u"5\r\nInput/output error"_s;
            return SafeRename::F_RenameAt(folderFd, from, to);
        });
        ReNameLog log(logPath());
        const ReNameBatch::Result result = failing.F_Run(ReNamePlan(m_folder, textNumber(u"n"_s), items(names)), log, 1);
        QVERIFY(result.error.contains(u"Input/output error"_s));
        // ran is set even when the very first rename fails.
        QVERIFY(result.ran);
        // With failAt 3, two calls succeed before the failure, so both renamed and the number of
        // logged pairs are 2.
        QCOMPARE(result.renamed, failAt - 1);
        QList<ReNameLog::Pair> pairs;
        QString error;
        QVERIFY(ReNameLog::F_ReadSection(logPath(), 1, pairs, error));
        QCOMPARE(pairs.size(), failAt - 1);
        QCOMPARE(ReNameBatch().F_Undo(pairs).error, QString());
        QCOMPARE(folderState(), before);
    }

    // A rename never replaces a file, even one that appeared after the check.
    void neverReplaces()
    {
        makeFiles({u"a"_s, u"b"_s});
        // Renames a onto the existing b directly, bypassing the plan's check. The result must be
        // an error string with the prefix shown.
        QVERIFY(SafeRename::F_Rename(QFile::encodeName(m_folder + u"a"_s), QFile::encodeName(m_folder + u"b"_s))
                    .startsWith(u"17\r\n"_s));
        // b still holds its own contents, so nothing was overwritten.
        QCOMPARE(folderState().value("b"), QByteArray("b"));
    }

    // A name of code page 932 bytes gets its reading, and the undo gives it its bytes back.
    void cp932NameAndItsUndo()
    {
        // The name is given as raw bytes and created with fopen, so no encoding step touches it.
        const QByteArray raw("\x93\xfa\x96\x7b.txt");
        FILE* fp = ::fopen((QFile::encodeName(m_folder) + raw).constData(), "w");
        QVERIFY(fp);
        ::fclose(fp);
        ReNameNaming::Options o;
        // kSpecialCp932 reads an item's raw bytes as code page 932 to form the new name.
        o.mode = ReNameNaming::Special;
        o.special = ReNameNaming::kSpecialCp932;
        const ReNamePlan plan(m_folder, o, {ReNameItem{u"日本.txt"_s, raw, false}});
        QCOMPARE(plan.F_Check(), QString());
        ReNameLog log(logPath());
        QCOMPARE(ReNameBatch().F_Run(plan, log, 1).error, QString());
        // The renamed file is now named with the UTF-8 bytes of its text.
        QVERIFY(folderState().contains(u"日本.txt"_s.toUtf8()));
        QList<ReNameLog::Pair> pairs;
        QString error;
        QVERIFY(ReNameLog::F_ReadSection(logPath(), 1, pairs, error));
        QCOMPARE(ReNameBatch().F_Undo(pairs).error, QString());
        // After the undo, the only file left is the one with the original raw bytes.
        QCOMPARE(folderState().keys(), QList<QByteArray>{raw});
        ::unlink((QFile::encodeName(m_folder) + raw).constData());   // QTemporaryDir cannot see it
    }
};

QTEST_GUILESS_MAIN(tst_ReNameBatch)
#include "tst_ReNameBatch.moc"
