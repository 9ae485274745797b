/*
 * Drives clsFile and clsFolder against a temporary folder that holds a plain file, a file whose
 * name has quotes, blanks and a leading dash, a name ending in a blank, a dangling link and a link
 * to a folder. Both objects share one ScriptedPrompt: answers queued on it are what a dialog
 * returns, and records() shows what each dialog was asked. clsFile also gets a RecordingShell,
 * whose succeed flag decides whether opening a window works and whose calls() lists each request.
 * init() resets both before every test function, so queued answers and records do not carry over
 * between rows. initTestCase points HOME and the XDG folders into the temporary folder, so the
 * special-folder rows resolve under it.
 */
#include "common/clsFile.h"
#include "common/clsFolder.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// clsFile and clsFolder: existence, disk space, dialogs, special folders and folder creation.
class tst_clsFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void existence_data();
    void existence();
    void diskSpaceOrder();
    void diskSpaceSpecial_data();
    void diskSpaceSpecial();
    void fileDialogRequest();
    void fileDialogResult_data();
    void fileDialogResult();
    void openFind_data();
    void openFind();
    void specialFolder_data();
    void specialFolder();
    void getFolder_data();
    void getFolder();
    void makeFolder_data();
    void makeFolder();

private:
    // Joins a name onto the temporary folder with one slash; an empty name gives the folder
    // followed by a slash, which fileDialogResult passes as the start folder.
    QString path(const QString& relative) const { return m_dir.path() + u'/' + relative; }

    // Created with the test object and removed with it, so every fixture made in initTestCase
    // lasts for the whole run.
    QTemporaryDir m_dir;
    // The second text is what fileDialogRequest expects as the initial folder when the call passes
    // none.
    ScriptedPrompt m_prompt{u"はこにわ～"_s, u"/start/"_s};
    RecordingShell m_shell;
    // m_file and m_folder are declared after m_prompt and m_shell, and members are built in
    // declaration order, so the objects they are given already exist; keep this order.
    clsFile m_file{m_prompt, m_shell};
    clsFolder m_folder{m_prompt};
};

// QVERIFY2 inside a helper returns only from the helper, so a failed open here does not by itself
// stop the calling test function.
static void writeFile(const QString& path, const QByteArray& data = "x")
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(data);
}

void tst_clsFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(path(u"folder"_s)));
    writeFile(path(u"file.txt"_s));
    writeFile(path(u"-a \"b\" c.txt"_s));
    writeFile(path(u"ends in blank "_s));
    // QFile::link takes the target first and the link name second; "nowhere" is never created, so
    // "dangling" points at nothing.
    QVERIFY(QFile::link(path(u"nowhere"_s), path(u"dangling"_s)));
    QVERIFY(QFile::link(path(u"folder"_s), path(u"folder-link"_s)));

    // Set before any clsFolder call, so specialFolder's expected paths under home, data and config
    // all lie in the temporary folder.
    qputenv("HOME", QFile::encodeName(path(u"home"_s)));
    qputenv("XDG_DATA_HOME", QFile::encodeName(path(u"data"_s)));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(u"config"_s)));
}

void tst_clsFile::init()
{
    // Clears queued answers and records and puts the shell back to succeeding, since openFind rows
    // switch it off.
    m_prompt.clear();
    m_shell.clear();
    m_shell.succeed = true;
}

void tst_clsFile::existence_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isFile");
    QTest::addColumn<bool>("isFolder");

    QTest::newRow("file") << u"file.txt"_s << true << false;
    QTest::newRow("file with quotes, blanks, dash") << u"-a \"b\" c.txt"_s << true << false;
    QTest::newRow("folder") << u"folder"_s << false << true;
    QTest::newRow("folder with trailing slash") << u"folder/"_s << false << true;
    QTest::newRow("file with trailing slash") << u"file.txt/"_s << false << false;
    QTest::newRow("missing") << u"missing"_s << false << false;
    // F_ExistFile is expected to report true for a link whose target is missing, because the name
    // is taken on disk.
    QTest::newRow("dangling link occupies its name") << u"dangling"_s << true << false;
    QTest::newRow("link to a folder") << u"folder-link"_s << false << true;
    QTest::newRow("empty text") << QString() << false << false;
}

void tst_clsFile::existence()
{
    QFETCH(QString, name);
    QFETCH(bool, isFile);
    QFETCH(bool, isFolder);
    // Empty text is passed unchanged: path() of an empty name would give the temporary folder plus
    // a slash, which is a real folder.
    const QString full = name.isEmpty() ? name : path(name);
    QCOMPARE(m_file.F_ExistFile(full), isFile);
    QCOMPARE(m_folder.F_ExistFolder(full), isFolder);
}

void tst_clsFile::diskSpaceOrder()
{
    // Each figure is its own reading while other tests write files beside this one, so free and
    // available may each have moved by a few megabytes between the calls.
    constexpr qint64 kDrift = 64 * 1024 * 1024;
    // Kinds 0, 1 and 2 are read as total, available and free; the check below relies on that
    // order, with kDrift allowing available to exceed free by up to 64 MiB.
    const qint64 total = m_file.F_GetDiskFreeSpace2(u"/tmp"_s, 0);
    const qint64 available = m_file.F_GetDiskFreeSpace2(u"/tmp"_s, 1);
    const qint64 free = m_file.F_GetDiskFreeSpace2(u"/tmp"_s, 2);
    QVERIFY2(total >= free && free + kDrift >= available && available > 0,
             qPrintable(u"%1 %2 %3"_s.arg(total).arg(free).arg(available)));
    // A file path is expected to report the total of the file system holding it, which matches
    // /tmp only when the temporary folder lies on that same file system.
    QCOMPARE(m_file.F_GetDiskFreeSpace2(path(u"file.txt"_s), 0), total);
}

void tst_clsFile::diskSpaceSpecial_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("bytes");

    // A real path with an unknown or negative kind gives 0, while a missing or empty path gives -1
    // whatever the kind, so a bad path wins over a bad kind.
    QTest::newRow("unknown kind") << u"/tmp"_s << 9 << qint64(0);
    QTest::newRow("negative kind") << u"/tmp"_s << -1 << qint64(0);
    QTest::newRow("missing path") << u"/no/such/folder"_s << 0 << qint64(-1);
    QTest::newRow("missing path, unknown kind") << u"/no/such/folder"_s << 9 << qint64(-1);
    QTest::newRow("empty text") << QString() << 1 << qint64(-1);
}

void tst_clsFile::diskSpaceSpecial()
{
    QFETCH(QString, where);
    QFETCH(int, kind);
    QFETCH(qint64, bytes);
    QCOMPARE(m_file.F_GetDiskFreeSpace2(where, kind), bytes);
}

void tst_clsFile::fileDialogRequest()
{
    // Two name/pattern pairs plus a lone trailing name; the request is expected to keep only the
    // first four entries.
    const QStringList filter{u"テキスト"_s, u"*.txt;*.log"_s, u"全てのファイル"_s, u"*.*"_s, u"dangling"_s};
    // Neither call queues an answer, so both dialogs come back cancelled and only the recorded
    // requests are checked; the save call asks for multi-select but the request must not carry it.
    m_file.F_GetFileDialog(false, nullptr, filter, QString(), u"保存"_s, u"txt"_s, true);
    m_file.F_GetFileDialog(true, nullptr, filter, u"/srv"_s, u"開く"_s, QString(), true);

    QCOMPARE(m_prompt.records().size(), 2);
    const FileDialogRequest save = m_prompt.records()[0].file;
    QCOMPARE(save.open, false);
    QCOMPARE(save.filters, filter.mid(0, 4));
    QCOMPARE(save.initialFolder, u"/start/"_s);   // the current folder stands in for none
    QCOMPARE(save.title, u"保存"_s);
    QCOMPARE(save.defaultExtension, u"txt"_s);
    QCOMPARE(save.multiSelect, false);            // a save dialog picks one name
    const FileDialogRequest open = m_prompt.records()[1].file;
    QCOMPARE(open.open, true);
    QCOMPARE(open.initialFolder, u"/srv"_s);
    QCOMPARE(open.multiSelect, true);
}

void tst_clsFile::fileDialogResult_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<QStringList>("answer");     // names in the test folder
    QTest::addColumn<QStringList>("result");

    const QStringList none;
    QTest::newRow("cancel") << true << false << none << none;
    QTest::newRow("open, quotes, blanks, dash") << true << false << QStringList{u"-a \"b\" c.txt"_s}
                                                << QStringList{u"-a \"b\" c.txt"_s};
    QTest::newRow("multi-select, one file") << true << true << QStringList{u"file.txt"_s}
                                            << QStringList{u"file.txt"_s};
    QTest::newRow("multi-select, several") << true << true << QStringList{u"file.txt"_s, u"-a \"b\" c.txt"_s}
                                           << QStringList{u"file.txt"_s, u"-a \"b\" c.txt"_s};
    // "memo  " from a save dialog loses its trailing blanks, while "ends in blank ", opened and
    // present on disk, comes back unchanged.
    QTest::newRow("typed name loses its end blanks") << false << false << QStringList{u"memo  "_s}
                                                     << QStringList{u"memo"_s};
    QTest::newRow("existing name ending in a blank is kept") << true << false << QStringList{u"ends in blank "_s}
                                                             << QStringList{u"ends in blank "_s};
}

void tst_clsFile::fileDialogResult()
{
    QFETCH(bool, open);
    QFETCH(bool, multi);
    QFETCH(QStringList, answer);
    QFETCH(QStringList, result);
    QStringList chosen;
    for (const QString& name : answer)
        chosen.append(path(name));
    QStringList expected;
    for (const QString& name : result)
        expected.append(path(name));
    // The cancel row queues nothing, so the prompt's empty reply must give an empty list.
    if (!chosen.isEmpty())
        m_prompt.answerFiles(chosen);

    // One filter pair, the temporary folder with a trailing slash as the start folder, and no
    // default extension.
    QCOMPARE(m_file.F_GetFileDialog(open, nullptr, {u"全て"_s, u"*.*"_s}, path(QString()), u"t"_s, QString(), multi),
             expected);
}

void tst_clsFile::openFind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shellSucceeds");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("asked");

    // Only an existing folder reaches the shell; a missing name, a missing parent and a plain file
    // each get their text without any call, and a shell failure on a real folder gives the same
    // text as a plain file.
    QTest::newRow("folder") << u"folder"_s << true << QString() << true;
    QTest::newRow("missing folder") << u"missing"_s << true << u"ファイルが見つかりません。"_s << false;
    QTest::newRow("missing parent") << u"no/such"_s << true << u"ファイルのパスが見つかりません。"_s << false;
    QTest::newRow("a file") << u"file.txt"_s << true << u"31その他のエラー"_s << false;
    QTest::newRow("window does not open") << u"folder"_s << false << u"31その他のエラー"_s << true;
}

void tst_clsFile::openFind()
{
    QFETCH(QString, name);
    QFETCH(bool, shellSucceeds);
    QFETCH(QString, result);
    QFETCH(bool, asked);
    m_shell.succeed = shellSucceeds;
    QCOMPARE(m_file.F_OpenFindDialog(nullptr, path(name)), result);
    // When asked, the shell gets exactly one call whose program is the folder path itself.
    QCOMPARE(m_shell.calls().size(), asked ? 1 : 0);
    if (asked)
        QCOMPARE(m_shell.calls().first().program, path(name));
}

void tst_clsFile::specialFolder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("folder");   // relative to the test folder; empty for none

    // Kinds 1 and 4 share Documents, kinds 5, 7 and 8 give empty text, and kinds outside 0..8,
    // such as 99 and -1, fall back to the desktop.
    QTest::newRow("0 desktop") << 0 << u"home/Desktop"_s;
    QTest::newRow("1 documents") << 1 << u"home/Documents"_s;
    QTest::newRow("4 documents too") << 4 << u"home/Documents"_s;
    QTest::newRow("2 SendTo") << 2 << u"data/hakoniwa/SendTo"_s;
    QTest::newRow("3 programs") << 3 << u"data/applications"_s;
    QTest::newRow("6 startup") << 6 << u"config/autostart"_s;
    QTest::newRow("5 favourites: none") << 5 << QString();
    QTest::newRow("7 recent: none") << 7 << QString();
    QTest::newRow("8 recycle bin: none") << 8 << QString();
    QTest::newRow("99 desktop") << 99 << u"home/Desktop"_s;
    QTest::newRow("-1 desktop") << -1 << u"home/Desktop"_s;
}

void tst_clsFile::specialFolder()
{
    QFETCH(int, kind);
    QFETCH(QString, folder);
    QCOMPARE(m_folder.F_GetSPFolder(kind), folder.isEmpty() ? folder : path(folder));
    // Only SendTo is checked on disk afterwards, so F_GetSPFolder is expected to create that
    // folder; the other kinds are compared as text only.
    if (kind == 2)
        QVERIFY(QFileInfo(path(folder)).isDir());
}

void tst_clsFile::getFolder_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("rootShown");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");

    // rootShown is the start folder the dialog was opened at: an existing root is passed on, a
    // missing root or a file gives empty text. The answer "folder/" must come back without its
    // slash.
    QTest::newRow("existing root") << u"folder"_s << u"folder"_s << u"folder/"_s << u"folder"_s;
    QTest::newRow("missing root") << u"missing"_s << QString() << u"folder"_s << u"folder"_s;
    QTest::newRow("root is a file") << u"file.txt"_s << QString() << u"folder"_s << u"folder"_s;
    QTest::newRow("cancel") << u"folder"_s << u"folder"_s << QString() << QString();
}

void tst_clsFile::getFolder()
{
    QFETCH(QString, root);
    QFETCH(QString, rootShown);
    QFETCH(QString, answer);
    QFETCH(QString, result);
    if (!answer.isEmpty())
        m_prompt.answerFolder(path(answer));

    QCOMPARE(m_folder.F_GetFolder(nullptr, u"フォルダを選択"_s, path(root)), result.isEmpty() ? result : path(result));
    // last() is the one folder dialog request; its value holds the start folder that was shown.
    QCOMPARE(m_prompt.last().kind, ScriptedPrompt::Kind::FolderDialog);
    QCOMPARE(m_prompt.last().text, u"フォルダを選択"_s);
    QCOMPARE(m_prompt.last().value, rootShown.isEmpty() ? rootShown : path(rootShown));
}

void tst_clsFile::makeFolder_data()
{
    QTest::addColumn<QString>("target");   // "@" stands for the test folder
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("created");

    // Root, doubled root, empty text and any relative path are refused before anything is made; an
    // existing folder, with or without a slash, reports that it exists.
    const QString invalid = u"パスが無効です！"_s;
    QTest::newRow("root") << u"/"_s << invalid << false;
    QTest::newRow("root twice") << u"//"_s << invalid << false;
    QTest::newRow("empty") << QString() << invalid << false;
    QTest::newRow("relative name") << u"newfolder"_s << invalid << false;
    QTest::newRow("relative path") << u"a/b"_s << invalid << false;
    QTest::newRow("existing") << u"@/folder"_s << u"そのフォルダは既に存在します！"_s << true;
    QTest::newRow("existing with slash") << u"@/folder/"_s << u"そのフォルダは既に存在します！"_s << true;
    // Every missing level of a nested path with quotes, blanks and a dash is made in one call, and
    // success gives empty text.
    QTest::newRow("nested new path") << u"@/made/-deep \"er\"/end/"_s << QString() << true;
    // A folder under a file, or at a file's own name, cannot be made and gives the failure text.
    QTest::newRow("under a file") << u"@/file.txt/sub"_s << u"作成失敗！"_s << false;
    QTest::newRow("over a file") << u"@/file.txt"_s << u"作成失敗！"_s << false;
}

void tst_clsFile::makeFolder()
{
    QFETCH(QString, target);
    QFETCH(QString, result);
    QFETCH(bool, created);
    // replace changes every "@", not only a leading one.
    const QString full = QString(target).replace(u"@"_s, m_dir.path());
    QCOMPARE(m_folder.F_MakeFolder(full), result);
    // Rows with "@" check the folder on disk; relative rows check nothing appeared relative to the
    // working folder; the root rows check the returned text only.
    if (target.startsWith(u'@'))
        QCOMPARE(QFileInfo(full).isDir(), created);
    else if (QDir::isRelativePath(full))
        QVERIFY(!QFileInfo::exists(full));
}

QTEST_GUILESS_MAIN(tst_clsFile)
#include "tst_clsFile.moc"
