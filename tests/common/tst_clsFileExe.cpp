/*
 * Exercises clsFileExe: shell error texts, opening files, folders and launchers, browser
 * addresses, deleting to the Trash or for good, copying files and folder trees, writing and
 * reading .desktop launchers, finding a document's program and waiting on a process. clsFileExe is
 * given a ScriptedPrompt, which answers each question from a queue and records it, and a
 * RecordingShell, whose succeed, association and exitCode fields set what the shell reports and
 * whose calls() lists every request with its what, program and arguments. initTestCase points
 * HOME, XDG_DATA_DIRS and PATH into the temporary folder and writes the fixture files, scripts and
 * launchers. init() resets prompt and shell before each test function, so no row sees earlier
 * answers or calls.
 */
#include "common/clsFileExe.h"
#include "tests/support/EndlessFiles.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace Qt::StringLiterals;

class tst_clsFileExe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void shellErrorText_data();
    void shellErrorText();
    void executeFileRelation_data();
    void executeFileRelation();
    void openBrowser_data();
    void openBrowser();
    void deleteSeveralInOneQuestion();
    void deleteDeclined_data();
    void deleteDeclined();
    void deletePermanent();
    void deleteFailureNamesTheFile();
    void copyOverwrite_data();
    void copyOverwrite();
    void copyFolderKeepsModesTimesAndLinks();
    void copyFailure_data();
    void copyFailure();
    void launcherRoundTrip();
    void launcherErrors();
    void pathWithRelation_data();
    void pathWithRelation();
    void shellWaitProcess();

private:
    QString path(const QString& relative) const { return m_dir.path() + u'/' + relative; }
    // Where the Trash keeps files under the test HOME; XDG_DATA_HOME is unset, so the default
    // .local/share below HOME is the one used.
    QString trash(const QString& name) const { return path(u"home/.local/share/Trash/files/"_s + name); }

    QTemporaryDir m_dir;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    // Declared after m_prompt and m_shell so that both already exist when m_exe is built; keep
    // this order.
    clsFileExe m_exe{m_prompt, m_shell};
};

// Owner read, write and execute, for scripts the tests treat as programs.
static constexpr auto kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
// Read for everyone and write for no one; a copied file must keep exactly this mode.
static constexpr auto kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

// Makes missing parent folders first; permissions are set only when a mode is given, as an empty
// mode keeps the default one.
static void writeFile(const QString& path, const QByteArray& data = "x", QFile::Permissions mode = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(data);
    file.close();
    if (mode)
        QVERIFY(QFile::setPermissions(path, mode));
}

// Gives "<missing>" when the file cannot be read, so a comparison tells a missing copy from an
// empty one.
static QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Qt's User flags describe the current user rather than the owner, group or others, so they are
// dropped and only the three stored classes are compared.
static QFile::Permissions modeOf(const QString& path)
{
    return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

void tst_clsFileExe::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A home of our own without ~/.local/share, so the Trash must make it first.
    QVERIFY(QDir().mkpath(path(u"home"_s)));
    qputenv("HOME", QFile::encodeName(path(u"home"_s)));
    qunsetenv("XDG_DATA_HOME");
    // Only launchers written under sys/applications can be found when pathWithRelation looks up an
    // association.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(path(u"sys"_s)));
    // bin comes first on PATH, so an Exec line naming hk-viewer resolves to the test's own script.
    qputenv("PATH", QFile::encodeName(path(u"bin"_s)) + ':' + qgetenv("PATH"));

    writeFile(path(u"bin/hk-viewer"_s), "#!/bin/sh\n", kExecutable);
    writeFile(path(u"files/-a \"b\" c.txt"_s));
    writeFile(path(u"files/prog"_s), "#!/bin/sh\n", kExecutable);
    QVERIFY(QDir().mkpath(path(u"files/folder"_s)));
    // The quoted "a b" must arrive as one argument and the %U field code must be dropped, as
    // executeFileRelation expects.
    writeFile(path(u"files/app.desktop"_s),
              "[Desktop Entry]\nType=Application\nExec=hk-viewer --open \"a b\" %U\n");
    // The URL is percent-encoded and must decode to the file whose name has quotes, blanks and a
    // dash.
    writeFile(path(u"files/link.desktop"_s), "[Desktop Entry]\nType=Link\nURL=file://"
                                                 + QFile::encodeName(path(u"files/-a%20%22b%22%20c.txt"_s)) + "\n");
    writeFile(path(u"files/dead-link.desktop"_s), "[Desktop Entry]\nType=Link\nURL=file:///no/such/file\n");
    writeFile(path(u"files/no-program.desktop"_s), "[Desktop Entry]\nType=Application\nExec=hk-no-such\n");
    writeFile(path(u"files/broken.desktop"_s), "[Desktop Entry]\nName=x\n");

    writeFile(path(u"sys/applications/hk-viewer.desktop"_s), "[Desktop Entry]\nType=Application\nExec=hk-viewer %f\n");
    // TryExec names another program; pathWithRelation expects the quoted Exec path with its blank,
    // not TryExec.
    writeFile(path(u"sys/applications/gnome/hk-nested.desktop"_s),
              "[Desktop Entry]\nType=Application\nTryExec=/opt/other\nExec=\"/opt/Nested App/run\" %U\n");
}

void tst_clsFileExe::init()
{
    m_prompt.clear();
    m_shell.clear();
    m_shell.succeed = true;
    // Only pathWithRelation sets association, so it is cleared here to keep it from reaching other
    // test functions.
    m_shell.association.clear();
}

void tst_clsFileExe::shellErrorText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    // Codes 0, 2, 3, 5, 8, 11 and 26 to 32 have their own text; the others from -1 to 32 share one
    // fallback, and 33 or more count as success with empty text.
    QTest::newRow("0") << 0 << u"メモリまたはリソースが足りません！"_s;
    QTest::newRow("2") << 2 << u"ファイルが見つかりません！"_s;
    QTest::newRow("3") << 3 << u"パスが見つかりません！"_s;
    QTest::newRow("5") << 5 << u"アクセスは拒否されました！"_s;
    QTest::newRow("8") << 8 << u"処理を完了するのに十分なメモリがありません！"_s;
    QTest::newRow("11") << 11 << u"不正な形式の実行ファイルです！"_s;
    QTest::newRow("26") << 26 << u"共有違反が発生！"_s;
    QTest::newRow("27") << 27 << u"関連付けが不完全です！"_s;
    QTest::newRow("28") << 28 << u"DDE通信でタイムアウトが発生！"_s;
    QTest::newRow("29") << 29 << u"DDE通信が失敗！"_s;
    QTest::newRow("30") << 30 << u"他のDDEプロセスが通信中でDDE通信が完了出来ません！"_s;
    QTest::newRow("31") << 31 << u"関連付けが指定されていません！"_s;
    QTest::newRow("32") << 32 << u"指定したDLLファイルが見つかりません！"_s;
    QTest::newRow("1 unknown") << 1 << u"原因不明のエラー！"_s;
    QTest::newRow("25 unknown") << 25 << u"原因不明のエラー！"_s;
    QTest::newRow("-1 unknown") << -1 << u"原因不明のエラー！"_s;
    QTest::newRow("33 success") << 33 << QString();
    QTest::newRow("42 success") << 42 << QString();
}

void tst_clsFileExe::shellErrorText()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(clsFileExe::F_GetShellErrorText(code), text);
}

void tst_clsFileExe::executeFileRelation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shellSucceeds");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("call");         // what the shell was asked; empty for nothing
    QTest::addColumn<QString>("program");      // "@" stands for the test folder
    QTest::addColumn<QStringList>("arguments");

    const QStringList none;
    // A document and a folder are opened, a script is started; the shell gets one call with the
    // full path and no arguments.
    QTest::newRow("document, quotes, blanks, dash") << u"files/-a \"b\" c.txt"_s << true << QString()
                                                    << u"open"_s << u"@/files/-a \"b\" c.txt"_s << none;
    QTest::newRow("program starts") << u"files/prog"_s << true << QString() << u"start"_s
                                    << u"@/files/prog"_s << none;
    QTest::newRow("folder opens") << u"files/folder"_s << true << QString() << u"open"_s
                                  << u"@/files/folder"_s << none;
    QTest::newRow("launcher runs its Exec") << u"files/app.desktop"_s << true << QString() << u"start"_s
                                            << u"@/bin/hk-viewer"_s << QStringList{u"--open"_s, u"a b"_s};
    QTest::newRow("launcher opens its link") << u"files/link.desktop"_s << true << QString() << u"open"_s
                                             << u"@/files/-a \"b\" c.txt"_s << none;
    // Launchers are read before the shell is asked: a Link to a missing file gives the path text,
    // an Exec naming nothing on PATH gives the file text, and a launcher with neither gives the
    // no-association text, all with no shell call.
    QTest::newRow("launcher to a missing file") << u"files/dead-link.desktop"_s << true
                                                << u"パスが見つかりません！"_s << QString() << QString() << none;
    QTest::newRow("launcher to a missing program") << u"files/no-program.desktop"_s << true
                                                   << u"ファイルが見つかりません！"_s << QString() << QString() << none;
    QTest::newRow("broken launcher") << u"files/broken.desktop"_s << true << u"関連付けが指定されていません！"_s
                                     << QString() << QString() << none;
    QTest::newRow("missing file") << u"files/missing.txt"_s << true << u"ファイルが見つかりません！"_s
                                  << QString() << QString() << none;
    QTest::newRow("missing folder on the way") << u"no/such/file.txt"_s << true << u"パスが見つかりません！"_s
                                               << QString() << QString() << none;
    // After the one call fails, a document reports no association and a program a bad executable.
    QTest::newRow("no program for the document") << u"files/-a \"b\" c.txt"_s << false
                                                 << u"関連付けが指定されていません！"_s << u"open"_s
                                                 << u"@/files/-a \"b\" c.txt"_s << none;
    QTest::newRow("program does not start") << u"files/prog"_s << false << u"不正な形式の実行ファイルです！"_s
                                            << u"start"_s << u"@/files/prog"_s << none;
}

void tst_clsFileExe::executeFileRelation()
{
    QFETCH(QString, name);
    QFETCH(bool, shellSucceeds);
    QFETCH(QString, result);
    QFETCH(QString, call);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    m_shell.succeed = shellSucceeds;

    QCOMPARE(m_exe.F_ExecuteFileRelation(path(name)), result);
    QCOMPARE(m_shell.calls().size(), call.isEmpty() ? 0 : 1);
    if (!call.isEmpty()) {
        QCOMPARE(m_shell.calls().first().what, call);
        // QFETCH made a local copy, so replace here does not change the data of other rows.
        QCOMPARE(m_shell.calls().first().program, program.replace(u"@"_s, m_dir.path()));
        QCOMPARE(m_shell.calls().first().arguments, arguments);
    }
}

void tst_clsFileExe::openBrowser_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("shellSucceeds");
    QTest::addColumn<QString>("opened");   // empty when refused

    // Only http and https with a host, and mailto, reach the shell, with the scheme lower-cased;
    // file, script, bare paths, no scheme, a leading dash and empty text are refused without a
    // call.
    QTest::newRow("http") << u"http://example.com/a?b=c"_s << true << u"http://example.com/a?b=c"_s;
    QTest::newRow("https, upper-case scheme") << u"HTTPS://example.com/"_s << true << u"https://example.com/"_s;
    QTest::newRow("mailto") << u"mailto:someone@example.com"_s << true << u"mailto:someone@example.com"_s;
    QTest::newRow("local file") << u"file:///etc/passwd"_s << true << QString();
    QTest::newRow("bare path") << u"/usr/bin/xterm"_s << true << QString();
    QTest::newRow("script") << u"javascript:alert(1)"_s << true << QString();
    QTest::newRow("no scheme") << u"www.example.com"_s << true << QString();
    QTest::newRow("leading dash") << u"-e http://example.com"_s << true << QString();
    QTest::newRow("http without host") << u"http:///x"_s << true << QString();
    QTest::newRow("empty") << QString() << true << QString();
}

void tst_clsFileExe::openBrowser()
{
    QFETCH(QString, address);
    QFETCH(bool, shellSucceeds);
    QFETCH(QString, opened);
    m_shell.succeed = shellSucceeds;

    const QString result = m_exe.F_OpenBrowser(nullptr, address);
    // An opened address gives empty text and a refused one gives error text.
    QCOMPARE(result.isEmpty(), !opened.isEmpty());
    QCOMPARE(m_shell.calls().size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(m_shell.calls().first().program, opened);

    // Second pass: when the shell fails on an accepted address, the result is the no-association
    // text.
    m_shell.clear();
    m_shell.succeed = false;
    if (!opened.isEmpty())
        QCOMPARE(m_exe.F_OpenBrowser(nullptr, address), u"関連付けが指定されていません！"_s);
}

void tst_clsFileExe::deleteSeveralInOneQuestion()
{
    const QStringList names{u"one.txt"_s, u"-two \"2\".txt"_s, u"three"_s};
    writeFile(path(u"del/one.txt"_s));
    writeFile(path(u"del/-two \"2\".txt"_s));
    writeFile(path(u"del/three/inner.txt"_s));
    QStringList paths;
    for (const QString& name : names)
        paths.append(path(u"del/"_s + name));
    // One Yes answers a single question covering all three paths; the question mentions the count
    // 3, and "0" means every path was moved.
    m_prompt.answerMessage(MsgAnswer::Yes);

    QCOMPARE(m_exe.F_FileDelete(nullptr, paths, false), u"0"_s);
    QCOMPARE(m_prompt.records().size(), 1);
    QCOMPARE(m_prompt.last().buttons, MsgButtons::YesNo);
    QCOMPARE(m_prompt.last().icon, MsgIcon::Question);
    QVERIFY2(m_prompt.last().text.contains(u"3"_s), qPrintable(m_prompt.last().text));
    for (const QString& name : names) {
        QVERIFY2(!QFileInfo::exists(path(u"del/"_s + name)), qPrintable(name));
        QVERIFY2(QFileInfo::exists(trash(name)), qPrintable(name));
    }
    // A folder is moved to the Trash together with its contents.
    QVERIFY(QFileInfo::exists(trash(u"three/inner.txt"_s)));
}

void tst_clsFileExe::deleteDeclined_data()
{
    QTest::addColumn<bool>("permanent");
    QTest::addColumn<MsgIcon>("icon");
    // Moving to the Trash asks with a question icon, deleting for good with an exclamation;
    // declining returns ECANCELED as text and leaves the file, which the question quotes in 「」.
    QTest::newRow("to the Trash") << false << MsgIcon::Question;
    QTest::newRow("for good") << true << MsgIcon::Exclamation;
}

void tst_clsFileExe::deleteDeclined()
{
    QFETCH(bool, permanent);
    QFETCH(MsgIcon, icon);
    writeFile(path(u"keep/-only one.txt"_s));
    m_prompt.answerMessage(MsgAnswer::No);

    QCOMPARE(m_exe.F_FileDelete(nullptr, {path(u"keep/-only one.txt"_s)}, permanent), QString::number(ECANCELED));
    QCOMPARE(m_prompt.records().size(), 1);
    QCOMPARE(m_prompt.last().icon, icon);
    QVERIFY2(m_prompt.last().text.contains(u"「-only one.txt」"_s), qPrintable(m_prompt.last().text));
    QVERIFY(QFileInfo::exists(path(u"keep/-only one.txt"_s)));
}

void tst_clsFileExe::deletePermanent()
{
    writeFile(path(u"gone/file.txt"_s));
    writeFile(path(u"gone/folder/deep/x.txt"_s));
    // Deleting this link to keep must remove only the link and leave keep's contents in place.
    QVERIFY(QFile::link(path(u"keep"_s), path(u"gone/link-to-keep"_s)));
    writeFile(path(u"keep/must stay.txt"_s));
    m_prompt.answerMessage(MsgAnswer::Yes);

    const QStringList paths{path(u"gone/file.txt"_s), path(u"gone/folder"_s), path(u"gone/link-to-keep"_s)};
    QCOMPARE(m_exe.F_FileDelete(nullptr, paths, true), u"0"_s);
    QCOMPARE(m_prompt.records().size(), 1);
    // System is included so a leftover dangling link would be listed too.
    QCOMPARE(QDir(path(u"gone"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList());
    QVERIFY(QFileInfo::exists(path(u"keep/must stay.txt"_s)));   // a link is removed, not followed
    // Nothing deleted for good may appear in the Trash.
    QVERIFY(!QFileInfo::exists(trash(u"file.txt"_s)));
}

void tst_clsFileExe::deleteFailureNamesTheFile()
{
    writeFile(path(u"partly/exists.txt"_s));
    m_prompt.answerMessage(MsgAnswer::Yes);

    const QStringList paths{path(u"partly/exists.txt"_s), path(u"partly/vanished.txt"_s)};
    // The existing file still reaches the Trash; the missing one then fails with EIO as text. Two
    // prompts are recorded, the question and a failure message naming only the missing file.
    QCOMPARE(m_exe.F_FileDelete(nullptr, paths, false), QString::number(EIO));
    QCOMPARE(m_prompt.records().size(), 2);
    QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
    QVERIFY2(m_prompt.last().text.contains(u"vanished.txt"_s), qPrintable(m_prompt.last().text));
    QVERIFY(!m_prompt.last().text.contains(u"exists.txt"_s));
    QVERIFY(QFileInfo::exists(trash(u"exists.txt"_s)));
}

void tst_clsFileExe::copyOverwrite_data()
{
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("first");    // the existing target afterwards
    QTest::addColumn<QByteArray>("second");   // the source copied after it

    // Yes replaces the clashing target and goes on, No keeps it and goes on, Cancel stops before
    // second.txt and returns ECANCELED.
    QTest::newRow("yes replaces") << MsgAnswer::Yes << 0 << "new"_ba << "second"_ba;
    QTest::newRow("no keeps, goes on") << MsgAnswer::No << 0 << "old"_ba << "second"_ba;
    QTest::newRow("cancel stops") << MsgAnswer::Cancel << int(ECANCELED) << "old"_ba << "<missing>"_ba;
}

void tst_clsFileExe::copyOverwrite()
{
    QFETCH(MsgAnswer, answer);
    QFETCH(int, result);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    // Removes the previous row's tree so each row starts with exactly one clash.
    QDir(path(u"over"_s)).removeRecursively();
    writeFile(path(u"over/src/-same name.txt"_s), "new");
    writeFile(path(u"over/src/second.txt"_s), "second");
    writeFile(path(u"over/dst/-same name.txt"_s), "old");
    m_prompt.answerMessage(answer);

    const QStringList sources{path(u"over/src/-same name.txt"_s), path(u"over/src/second.txt"_s)};
    QCOMPARE(m_exe.F_FileCopy(nullptr, sources, path(u"over/dst"_s)), result);
    QCOMPARE(m_prompt.records().size(), 1);
    QCOMPARE(m_prompt.last().buttons, MsgButtons::YesNoCancel);
    QVERIFY2(m_prompt.last().text.contains(u"-same name.txt"_s), qPrintable(m_prompt.last().text));
    QCOMPARE(contents(path(u"over/dst/-same name.txt"_s)), first);
    QCOMPARE(contents(path(u"over/dst/second.txt"_s)), second);
    // Hidden is included so a stray dot file would also count.
    QCOMPARE(QDir(path(u"over/dst"_s)).entryList(QDir::Files | QDir::Hidden).size(), second == "second" ? 2 : 1);
}

void tst_clsFileExe::copyFolderKeepsModesTimesAndLinks()
{
    writeFile(path(u"tree/src/top/a b.txt"_s), "text");
    writeFile(path(u"tree/src/top/.hidden"_s), "h");
    writeFile(path(u"tree/src/top/sub/run"_s), "#!/bin/sh\n", kExecutable);
    writeFile(path(u"tree/src/top/sub/locked.txt"_s), "ro", kReadOnly);
    // The relative link must still resolve inside the copy, to the copy's own a b.txt, not to the
    // source.
    QVERIFY(QFile::link(u"../a b.txt"_s, path(u"tree/src/top/sub/rel-link"_s)));
    // loop points back at top; the copy must keep it as a link rather than descend into it again.
    QVERIFY(QFile::link(path(u"tree/src/top"_s), path(u"tree/src/top/loop"_s)));
    // A fixed old time, so a preserved time can be told apart from the moment of copying.
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1'000'000'000);
    {
        QFile file(path(u"tree/src/top/a b.txt"_s));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }

    // Neither new nor dst exists yet; top must end up inside dst, and nothing clashes, so no
    // question is asked.
    QCOMPARE(m_exe.F_FileCopy(nullptr, {path(u"tree/src/top"_s)}, path(u"tree/new/dst"_s)), 0);
    QCOMPARE(m_prompt.records().size(), 0);
    const QString copy = path(u"tree/new/dst/top/"_s);
    QCOMPARE(contents(copy + u"a b.txt"_s), "text"_ba);
    QCOMPARE(contents(copy + u".hidden"_s), "h"_ba);
    QCOMPARE(QFileInfo(copy + u"a b.txt"_s).lastModified(), old);
    QCOMPARE(modeOf(copy + u"sub/run"_s), kExecutable);
    QCOMPARE(modeOf(copy + u"sub/locked.txt"_s), kReadOnly);
    QCOMPARE(QFile::symLinkTarget(copy + u"sub/rel-link"_s), copy + u"a b.txt"_s);
    QVERIFY(QFileInfo(copy + u"loop"_s).isSymLink());
}

void tst_clsFileExe::copyFailure_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("named");   // what the failure message names

    QTest::newRow("destination under a file") << u"fail/src.txt"_s << u"fail/src.txt/sub"_s << int(EIO)
                                              << u"fail/src.txt/sub"_s;
    QTest::newRow("destination is a file") << u"fail/src.txt"_s << u"fail/out"_s << int(ENOTDIR) << u"fail/out"_s;
    QTest::newRow("missing source") << u"fail/-gone \"x\".txt"_s << u"fail/outdir"_s << int(ENOENT)
                                    << u"-gone \"x\".txt"_s;
    // Copying a folder into its own sub-folder, or a file into the folder already holding it, is
    // refused with EINVAL.
    QTest::newRow("folder into itself") << u"fail"_s << u"fail/inner"_s << int(EINVAL) << u"fail"_s;
    QTest::newRow("file onto itself") << u"fail/src.txt"_s << u"fail"_s << int(EINVAL) << u"src.txt"_s;
    QTest::newRow("file over a folder") << u"fail/out"_s << u"fail/other"_s << int(EISDIR) << u"out"_s;
    // A leading "@" marks a destination used as written, here a relative name.
    QTest::newRow("relative destination") << u"fail/src.txt"_s << u"@relative"_s << int(EINVAL) << u"relative"_s;
    // A pipe would block the copy for ever, /dev/zero fill the disk.
    QTest::newRow("pipe") << u"fail/pipe"_s << u"fail/outdir"_s << int(EINVAL) << u"pipe"_s;
    QTest::newRow("link to /dev/zero") << u"fail/zero"_s << u"fail/outdir"_s << int(EINVAL) << u"zero"_s;
}

void tst_clsFileExe::copyFailure()
{
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(int, result);
    QFETCH(QString, named);
    writeFile(path(u"fail/src.txt"_s), "src");
    writeFile(path(u"fail/out"_s), "a file named out");
    QVERIFY(QDir().mkpath(path(u"fail/other/out"_s)));
    const QString target = destination.startsWith(u'@') ? destination.mid(1) : path(destination);
    // The pipe and the link to /dev/zero are made only when they are not already there.
    if (source == u"fail/pipe"_s && !QFileInfo::exists(path(source)))
        QVERIFY(EndlessFiles::make(EndlessFiles::Kind::Pipe, path(source)));
    if (source == u"fail/zero"_s && !QFileInfo(path(source)).isSymLink())
        QVERIFY(EndlessFiles::make(EndlessFiles::Kind::Zero, path(source)));

    int got = -1;
    // got stays -1 unless the copy returns inside finishesWithin, whose result must be true.
    QVERIFY(EndlessFiles::finishesWithin([&] { got = m_exe.F_FileCopy(nullptr, {path(source)}, target); }));
    QCOMPARE(got, result);
    QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
    QVERIFY2(m_prompt.last().text.contains(named), qPrintable(m_prompt.last().text));
    // No failing row may alter the source file.
    QCOMPARE(contents(path(u"fail/src.txt"_s)), "src"_ba);
}

void tst_clsFileExe::launcherRoundTrip()
{
    writeFile(path(u"lnk/-my doc \"1\".txt"_s));
    const QString launcher = path(u"lnk/-my doc.desktop"_s);
    // F_CreateLNK gives empty text on success, and F_GetPathFromLNK reads back the exact target
    // with its quotes, blanks and dash, without any prompt.
    QCOMPARE(m_exe.F_CreateLNK(path(u"lnk/-my doc \"1\".txt"_s), launcher), QString());
    QCOMPARE(m_exe.F_GetPathFromLNK(launcher, true), path(u"lnk/-my doc \"1\".txt"_s));
    QCOMPARE(m_prompt.records().size(), 0);
}

void tst_clsFileExe::launcherErrors()
{
    // With the flag false, the broken launcher gives empty text and no message; with true, the
    // missing launcher shows one message starting with ENOENT and CR LF.
    QCOMPARE(m_exe.F_GetPathFromLNK(path(u"files/broken.desktop"_s), false), QString());
    QCOMPARE(m_prompt.records().size(), 0);

    QCOMPARE(m_exe.F_GetPathFromLNK(path(u"files/missing.desktop"_s), true), QString());
    QCOMPARE(m_prompt.records().size(), 1);
    QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
    QVERIFY2(m_prompt.last().text.startsWith(QString::number(ENOENT) + u"\r\n"_s), qPrintable(m_prompt.last().text));
    // More than the code and line break, so some explanation follows them.
    QVERIFY(m_prompt.last().text.size() > 4);

    // A launcher in a missing folder is not written; the text starts with ENOENT and CR LF and
    // names that folder.
    const QString created = m_exe.F_CreateLNK(path(u"files/prog"_s), path(u"no/such/folder/x.desktop"_s));
    QVERIFY2(created.startsWith(QString::number(ENOENT) + u"\r\n"_s), qPrintable(created));
    QVERIFY(created.contains(u"no/such/folder"_s));
}

void tst_clsFileExe::pathWithRelation_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("association");   // what the desktop answers
    QTest::addColumn<QString>("program");       // "@" stands for the test folder
    QTest::addColumn<bool>("asked");

    const QString doc = u"files/-a \"b\" c.txt"_s;
    // association is what the shell reports for the document: a desktop file id or a launcher
    // path. The id gnome-hk-nested.desktop maps to gnome/hk-nested.desktop under sys/applications.
    QTest::newRow("desktop file id") << doc << u"hk-viewer.desktop"_s << u"@/bin/hk-viewer"_s << true;
    QTest::newRow("id of a sub-folder, Exec not TryExec") << doc << u"gnome-hk-nested.desktop"_s
                                                           << u"/opt/Nested App/run"_s << true;
    QTest::newRow("launcher path") << doc << u"@/sys/applications/hk-viewer.desktop"_s << u"@/bin/hk-viewer"_s << true;
    QTest::newRow("no association") << doc << QString() << QString() << true;
    QTest::newRow("unknown id") << doc << u"hk-unknown.desktop"_s << QString() << true;
    // A missing document and a program are answered without asking the shell; a program is given
    // back as its own path.
    QTest::newRow("missing document") << u"files/missing.txt"_s << u"hk-viewer.desktop"_s << QString() << false;
    QTest::newRow("a program is its own") << u"files/prog"_s << u"hk-viewer.desktop"_s << u"@/files/prog"_s << false;
}

void tst_clsFileExe::pathWithRelation()
{
    QFETCH(QString, document);
    QFETCH(QString, association);
    QFETCH(QString, program);
    QFETCH(bool, asked);
    // QFETCH made a local copy, so both replace calls leave other rows' data untouched.
    m_shell.association = association.replace(u"@"_s, m_dir.path());

    QCOMPARE(m_exe.F_GetPathWithRelation(path(document)), program.replace(u"@"_s, m_dir.path()));
    QCOMPARE(m_shell.calls().size(), asked ? 1 : 0);
    if (asked)
        QCOMPARE(m_shell.calls().first().program, path(document));
}

void tst_clsFileExe::shellWaitProcess()
{
    // Quotes, blanks and an empty string must reach the shell unchanged.
    const QStringList arguments{u"-x"_s, u"a \"b\" c"_s, QString()};
    // The expected result is 0 both after exit code 3 and after the failed start, and both calls
    // are recorded.
    m_shell.exitCode = 3;
    QCOMPARE(m_exe.F_ShellWaitProcess(u"/usr/bin/-odd name"_s, arguments), 0);
    m_shell.succeed = false;
    QCOMPARE(m_exe.F_ShellWaitProcess(u"/no/such"_s, {}), 0);
    QCOMPARE(m_shell.calls().size(), 2);
    QCOMPARE(m_shell.calls().first().what, u"wait"_s);
    QCOMPARE(m_shell.calls().first().program, u"/usr/bin/-odd name"_s);
    QCOMPARE(m_shell.calls().first().arguments, arguments);
}

QTEST_GUILESS_MAIN(tst_clsFileExe)
#include "tst_clsFileExe.moc"
