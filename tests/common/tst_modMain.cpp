/*
 * Exercises modMain against a fake clock, prompt and shell, so its date text, path classification,
 * text search and help launch can be checked without real dialogs or processes. One modMain is
 * built for the whole run on a temporary directory. initTestCase fills that directory with the
 * entries that pathKind reads. Before each test, init clears the recorded prompts and shell calls
 * and turns case matching off, so every test starts with nothing recorded. The help tests create
 * and remove their own Help file, so the test for a missing file finds none.
 */
#include "common/modMain.h"
#include "tests/support/ManualClock.h"
#include "platform/Platform.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_modMain : public QObject {
    Q_OBJECT
private:
    // Shared by every test; dateText sets it before each call, so the formatted text depends only
    // on the row.
    ManualClock m_clock;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    QTemporaryDir m_dir;
    // Built in initTestCase, after the fakes above exist, because Platform hands it pointers to
    // them.
    std::unique_ptr<modMain> m_main;

    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }
    // Creates an empty file and then sets its mode. The tool and setup.EXE rows show that the
    // execute bit, not the extension, is what separates a program from a document.
    void makeFile(const QString& name, QFile::Permissions mode)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(f.setPermissions(mode));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The second argument is the directory S_OpenHelp looks in: the help tests expect the
        // program it starts to be Help inside that directory.
        m_main = std::make_unique<modMain>(Platform{&m_prompt, &m_shell, &m_clock}, m_dir.path());
        QVERIFY(QDir(m_dir.path()).mkdir(u"フォルダ.d"_s));
        makeFile(u"a.txt"_s, QFile::ReadOwner | QFile::WriteOwner);
        makeFile(u"tool"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        makeFile(u"app.desktop"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        makeFile(u"setup.EXE"_s, QFile::ReadOwner | QFile::WriteOwner);
        // QFile::link takes the target first. This makes broken point to gone, which never exists,
        // so the link dangles.
        QVERIFY(QFile::link(path(u"gone"_s), path(u"broken"_s)));
    }
    void init()
    {
        m_prompt.clear();
        m_shell.clear();
        // findText sets this flag per row; resetting it keeps a later test from inheriting
        // case-sensitive search.
        m_main->blnMatchCase = false;
    }

    void dateText_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("withTime");
        QTest::addColumn<QString>("expected");
        // The rows check the weekday shown in brackets, the two spaces before the time, and
        // 24-hour hours: 21:00 stays 21, not 9.
        QTest::newRow("sunday with time") << QDateTime(QDate(2010, 3, 14), QTime(8, 5, 9)) << true
                                          << u"2010/03/14(日)  08:05:09"_s;
        QTest::newRow("monday, no time") << QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59)) << false
                                         << u"2026/12/14(月)"_s;
        QTest::newRow("saturday, 24-hour") << QDateTime(QDate(2026, 12, 12), QTime(21, 0, 0)) << true
                                           << u"2026/12/12(土)  21:00:00"_s;
        QTest::newRow("wednesday") << QDateTime(QDate(2026, 12, 16), QTime(0, 0)) << false << u"2026/12/16(水)"_s;
    }
    void dateText()
    {
        QFETCH(QDateTime, now);
        QFETCH(bool, withTime);
        QFETCH(QString, expected);
        m_clock.set(now);
        QCOMPARE(m_main->F_GetDateText(withTime), expected);
    }

    void pathKind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        // The rows pin the numbers F_GetPathKind returns: 0 for nothing usable, 1 program, 2
        // document, 3 folder, 4 launcher. A dot in a folder name does not make it a file, and a
        // .desktop file is a launcher even with its execute bit set.
        QTest::newRow("folder with a dot") << u"フォルダ.d"_s << 3;
        QTest::newRow("document") << u"a.txt"_s << 2;
        QTest::newRow("executable file is a program") << u"tool"_s << 1;
        QTest::newRow("launcher even when executable") << u"app.desktop"_s << 4;
        QTest::newRow("a Windows name without the execute bit") << u"setup.EXE"_s << 2;
        QTest::newRow("missing") << u"nothing"_s << 0;
        // A link whose target is missing counts as missing, not as a file.
        QTest::newRow("broken link") << u"broken"_s << 0;
    }
    void pathKind()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QCOMPARE(modMain::F_GetPathKind(path(name)), kind);
    }
    void pathKindOfEmptyText() { QCOMPARE(modMain::F_GetPathKind(QString()), 0); }

    void findText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("expected");
        // Results are zero-based indexes, or -1 when nothing is found. Start is a zero-based
        // position: start 1 in abcabc skips the match at 0 and finds the one at 3, while start 3
        // in abc is past the last character and gives -1.
        QTest::newRow("ignores case when off") << u"Hello hello"_s << u"HELLO"_s << 0 << false << 0;
        QTest::newRow("exact when on") << u"Hello hello"_s << u"hello"_s << 0 << true << 6;
        QTest::newRow("exact, absent") << u"Hello"_s << u"HELLO"_s << 0 << true << -1;
        QTest::newRow("from the start position") << u"abcabc"_s << u"abc"_s << 1 << false << 3;
        QTest::newRow("match at the very end") << u"abcx"_s << u"x"_s << 3 << false << 3;
        QTest::newRow("start past the end") << u"abc"_s << u"c"_s << 3 << false << -1;
        QTest::newRow("empty text") << QString() << u"a"_s << 0 << false << -1;
        // Case folding covers full-width Latin letters too: the full-width lower-case b matches
        // the upper-case one at index 1.
        QTest::newRow("full-width letters fold") << u"ＡＢＣ"_s << u"ｂ"_s << 0 << false << 1;
        QTest::newRow("japanese") << u"あいうえお"_s << u"うえ"_s << 1 << true << 2;
    }
    void findText()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(int, start);
        QFETCH(bool, matchCase);
        QFETCH(int, expected);
        m_main->blnMatchCase = matchCase;
        QCOMPARE(m_main->F_FindText(text, find, start), expected);
    }

    void openHelpStartsHelpWithTheMarker()
    {
        makeFile(u"Help"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The marker is passed to Help as its only argument.
        m_main->S_OpenHelp(u"[M]"_s);
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().program, path(u"Help"_s));
        QCOMPARE(m_shell.calls().first().arguments, QStringList{u"[M]"_s});
        QVERIFY(m_prompt.records().isEmpty());
        QVERIFY(QFile::remove(path(u"Help"_s)));
    }
    void openHelpWarnsWhenHelpIsMissing()
    {
        m_main->S_OpenHelp(u"[M]"_s);
        QVERIFY(m_shell.calls().isEmpty());
        // With no Help file, nothing is started and the user gets an exclamation warning instead.
        QCOMPARE(m_prompt.last().text, u"ヘルプファイルが見つかりません。"_s);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
    }
    void openHelpWarnsWhenHelpCannotStart()
    {
        makeFile(u"Help"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The shell is told to report failure. It is switched back, and the Help file removed,
        // before any check: a failing QCOMPARE returns from the test and would otherwise leave
        // both in place for later tests.
        m_shell.succeed = false;
        m_main->S_OpenHelp(u"[M]"_s);
        m_shell.succeed = true;
        QVERIFY(QFile::remove(path(u"Help"_s)));
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        // Only that some warning text appears is checked, not its wording.
        QVERIFY(!m_prompt.last().text.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_modMain)
#include "tst_modMain.moc"
