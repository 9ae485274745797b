/*
 * Tests DesktopEntry's reading, writing and lookup of launcher files, using fixtures built in one
 * temporary folder. initTestCase must run first. It puts two executable scripts in a bin folder
 * that goes at the front of PATH, and points XDG_DATA_HOME and XDG_DATA_DIRS at home-data and
 * sys-data folders, so program and application lookups find these fixtures. Data-driven slots pass
 * file contents or names to resolveTarget, splitExec, write, load and findApplication. Each
 * compares the result, the errno-style Error number and whether a message text is present. Files,
 * pipes and links made by one row stay in place for later rows and slots.
 */
#include "platform/DesktopEntry.h"

#include "tests/support/EndlessFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace Qt::StringLiterals;

class tst_DesktopEntry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void resolveTarget_data();
    void resolveTarget();
    void unreadableLauncher_data();
    void unreadableLauncher();
    void commandKeepsArguments();
    void splitExec_data();
    void splitExec();
    void roundTrip_data();
    void roundTrip();
    void writeRefused_data();
    void writeRefused();
    void findApplication_data();
    void findApplication();

private:
    // Joins with a plain slash, so an empty relative name yields the folder path followed by a
    // slash, not an empty string.
    QString path(const QString& relative) const { return m_dir.path() + u'/' + relative; }
    QString bin() const { return path(u"bin"_s); }

    // Lives for the whole run, so targets/, links/ and resolve.desktop persist between rows; the
    // folder is removed when the object is destroyed.
    QTemporaryDir m_dir;
};

// Creates any missing parent folders, then truncates and writes. A failed QVERIFY here returns
// from this helper only, not from the calling test. An empty mode keeps the permissions the file
// was created with.
static void writeFile(const QString& path, const QByteArray& data, QFile::Permissions mode = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(data);
    file.close();
    if (mode)
        QVERIFY(QFile::setPermissions(path, mode));
}

// Owner read, write and execute are enough for a PATH search by the test's own user to accept the
// scripts.
static constexpr auto kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

void tst_DesktopEntry::initTestCase()
{
    QVERIFY(m_dir.isValid());
    writeFile(bin() + u"/hk-tool"_s, "#!/bin/sh\n", kExecutable);
    // The blank in this name lets a quoted Exec program name be resolved through PATH.
    writeFile(bin() + u"/my tool"_s, "#!/bin/sh\n", kExecutable);
    // Prepending makes these scripts win over any same-named program later in PATH; encodeName
    // converts the folder to the local file-name encoding.
    qputenv("PATH", QFile::encodeName(bin()) + ':' + qgetenv("PATH"));

    qputenv("XDG_DATA_HOME", QFile::encodeName(path(u"home-data"_s)));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(path(u"sys-data"_s)));
    // The home and system copies of hk-own differ in Exec, and the home one is expected to win in
    // findApplication.
    writeFile(path(u"home-data/applications/hk-own.desktop"_s), "[Desktop Entry]\nType=Application\nExec=hk-tool\n");
    writeFile(path(u"sys-data/applications/hk-own.desktop"_s), "[Desktop Entry]\nType=Application\nExec=other\n");
    // These only need to exist: findApplication looks at file locations, and a bare group header
    // is enough.
    writeFile(path(u"sys-data/applications/hk-sys.desktop"_s), "[Desktop Entry]\n");
    writeFile(path(u"sys-data/applications/kde/hk-viewer.desktop"_s), "[Desktop Entry]\n");
}

void tst_DesktopEntry::resolveTarget_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("target");   // "@BIN@" stands for the test's PATH folder
    QTest::addColumn<int>("error");

    // Link rows: a file URL with an empty or localhost host, or a bare absolute path, yields a
    // local path with percent escapes decoded as UTF-8; other schemes and other hosts yield
    // EINVAL.
    QTest::newRow("link, %20 decoded") << "[Desktop Entry]\nType=Link\nURL=file:///tmp/My%20Doc.txt\n"_ba
                                       << u"/tmp/My Doc.txt"_s << 0;
    QTest::newRow("link, UTF-8 percent-encoded")
        << "[Desktop Entry]\nType=Link\nURL=file:///tmp/%E7%AE%B1.txt\n"_ba << u"/tmp/箱.txt"_s << 0;
    QTest::newRow("link, localhost") << "[Desktop Entry]\nType=Link\nURL=file://localhost/etc/hosts\n"_ba
                                     << u"/etc/hosts"_s << 0;
    QTest::newRow("link, bare path") << "[Desktop Entry]\nType=Link\nURL=/srv/a b\n"_ba << u"/srv/a b"_s << 0;
    QTest::newRow("link, web address") << "[Desktop Entry]\nType=Link\nURL=https://example.com/\n"_ba
                                       << QString() << EINVAL;
    QTest::newRow("link, other host") << "[Desktop Entry]\nType=Link\nURL=file://server/share/x\n"_ba
                                      << QString() << EINVAL;
    QTest::newRow("link without URL") << "[Desktop Entry]\nType=Link\n"_ba << QString() << EINVAL;
    // TryExec is preferred even when Exec would also resolve, and a bare TryExec name is searched
    // in PATH just as Exec is.
    QTest::newRow("TryExec wins over Exec")
        << "[Desktop Entry]\nType=Application\nTryExec=/opt/x/bin/app\nExec=hk-tool %U\n"_ba
        << u"/opt/x/bin/app"_s << 0;
    QTest::newRow("TryExec through PATH") << "[Desktop Entry]\nType=Application\nTryExec=hk-tool\nExec=x\n"_ba
                                          << u"@BIN@/hk-tool"_s << 0;
    QTest::newRow("Exec quoted, %U dropped")
        << "[Desktop Entry]\nType=Application\nExec=\"/opt/My App/bin/app\" --flag %U\n"_ba
        << u"/opt/My App/bin/app"_s << 0;
    // The file holds four backslashes before b and the expected path one, and \" becomes a plain
    // quote; this matches the two levels of unescaping in the standard: first the string value,
    // then the Exec quoting.
    QTest::newRow("Exec escaped quote and backslash")
        << "[Desktop Entry]\nType=Application\nExec=\"/opt/say \\\"hi\\\"/a\\\\\\\\b\" %f\n"_ba
        << u"/opt/say \"hi\"/a\\b"_s << 0;
    QTest::newRow("Exec through PATH") << "[Desktop Entry]\nType=Application\nExec=hk-tool --new %U\n"_ba
                                       << u"@BIN@/hk-tool"_s << 0;
    QTest::newRow("Exec blank name through PATH") << "[Desktop Entry]\nType=Application\nExec=\"my tool\" %F\n"_ba
                                                  << u"@BIN@/my tool"_s << 0;
    // A bare name absent from PATH is ENOENT, while a relative name containing a slash is refused
    // with EINVAL rather than resolved against the working folder.
    QTest::newRow("Exec not in PATH") << "[Desktop Entry]\nType=Application\nExec=hk-no-such-program\n"_ba
                                      << QString() << ENOENT;
    QTest::newRow("Exec relative with slash") << "[Desktop Entry]\nType=Application\nExec=./run.sh\n"_ba
                                              << QString() << EINVAL;
    // Exec syntax errors, and an Exec that yields no program word, all map to EINVAL.
    QTest::newRow("Exec open quote") << "[Desktop Entry]\nType=Application\nExec=\"/opt/app --x\n"_ba
                                     << QString() << EINVAL;
    QTest::newRow("Exec unknown field code") << "[Desktop Entry]\nType=Application\nExec=/opt/app %z\n"_ba
                                             << QString() << EINVAL;
    QTest::newRow("Exec only a field code") << "[Desktop Entry]\nType=Application\nExec=%U\n"_ba
                                            << QString() << EINVAL;
    QTest::newRow("application without Exec") << "[Desktop Entry]\nType=Application\nName=x\n"_ba
                                              << QString() << EINVAL;
    // Type is required and must be Link or Application, and only keys inside the [Desktop Entry]
    // group count.
    QTest::newRow("missing Type") << "[Desktop Entry]\nURL=file:///tmp/x\nExec=/bin/true\n"_ba
                                  << QString() << EINVAL;
    QTest::newRow("Type=Directory") << "[Desktop Entry]\nType=Directory\nURL=file:///tmp\n"_ba
                                    << QString() << EINVAL;
    QTest::newRow("keys of another group only") << "[Other]\nType=Link\nURL=file:///tmp/x\n"_ba
                                                << QString() << EINVAL;
    // The main group is found by name even after an action group, and the earlier group's URL must
    // not leak into the result.
    QTest::newRow("main group not first")
        << "[Desktop Action new]\nType=Link\nURL=file:///wrong\n[Desktop Entry]\nType=Link\nURL=file:///right\n"_ba
        << u"/right"_s << 0;
    // Tolerated: CR LF line ends, comment lines and blanks around the equals sign; the localised
    // URL[ja] key must not be taken as URL.
    QTest::newRow("CR LF, comments, blanks at =, localised key")
        << "# made by hand\r\n[Desktop Entry]\r\nType = Link\r\nURL[ja]=file:///wrong\r\nURL =  file:///right\r\n"_ba
        << u"/right"_s << 0;
    // Binary data and an empty file must both end as EINVAL rather than as a crash or a partial
    // result.
    QTest::newRow("garbage") << "\x89PNG\r\n\x1a\n\x00\x01[\xff\xfe=\x80"_ba << QString() << EINVAL;
    QTest::newRow("empty file") << QByteArray() << QString() << EINVAL;
}

void tst_DesktopEntry::resolveTarget()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, target);
    QFETCH(int, error);
    // Every row overwrites this same file, because writeFile truncates.
    const QString launcher = path(u"resolve.desktop"_s);
    writeFile(launcher, content);

    DesktopEntry::Error failure;
    QCOMPARE(DesktopEntry::resolveTarget(launcher, &failure), QString(target).replace(u"@BIN@"_s, bin()));
    QCOMPARE(failure.number, error);
    // A message must be present exactly when the error number is non-zero.
    QCOMPARE(failure.text.isEmpty(), error == 0);
}

// The numbers are errno values compared with Error::number: a missing file or an empty path gives
// ENOENT, anything that is not a regular file gives EINVAL, and a file over the size cap gives
// EFBIG.
void tst_DesktopEntry::unreadableLauncher_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");
    QTest::newRow("missing") << u"no-such.desktop"_s << ENOENT;
    QTest::newRow("folder") << u"bin"_s << EINVAL;
    QTest::newRow("too large") << u"large.desktop"_s << EFBIG;
    QTest::newRow("empty path") << QString() << ENOENT;
    QTest::newRow("pipe") << u"pipe.desktop"_s << EINVAL;
    QTest::newRow("link to /dev/zero") << u"zero.desktop"_s << EINVAL;
}

void tst_DesktopEntry::unreadableLauncher()
{
    QFETCH(QString, name);
    QFETCH(int, error);
    // A valid link entry followed by a 2 << 20 = 2,097,152-byte comment, so only the size check
    // can fail it; the EFBIG row thus requires a cap below that size.
    writeFile(path(u"large.desktop"_s), "[Desktop Entry]\nType=Link\nURL=file:///x\n#" + QByteArray(2 << 20, 'x'));
    // The pipe and the link are made once and reused by later rows; the link is checked with
    // isSymLink so that the link itself, not /dev/zero, decides.
    if (!QFileInfo::exists(path(u"pipe.desktop"_s)))
        QVERIFY(EndlessFiles::make(EndlessFiles::Kind::Pipe, path(u"pipe.desktop"_s)));
    if (!QFileInfo(path(u"zero.desktop"_s)).isSymLink())
        QVERIFY(EndlessFiles::make(EndlessFiles::Kind::Zero, path(u"zero.desktop"_s)));

    // An empty name is passed on as is, because path() would turn it into the test folder.
    const QString launcher = name.isEmpty() ? name : path(name);
    DesktopEntry::Error failure;
    // Preset to a non-empty value so the check below proves that failure replaces it with an empty
    // string; finishesWithin catches a read that blocks on the pipe or never ends on /dev/zero.
    QString target = u"stale"_s;
    QVERIFY(EndlessFiles::finishesWithin([&] { target = DesktopEntry::resolveTarget(launcher, &failure); }));
    QVERIFY(target.isEmpty());
    QCOMPARE(failure.number, error);
    // For the empty-path row, endsWith on an empty string is always true.
    QVERIFY(failure.text.endsWith(launcher));
}

void tst_DesktopEntry::commandKeepsArguments()
{
    // Unlike resolveTarget, command uses Exec even when TryExec is present, resolves the program
    // through PATH, keeps every argument with its quotes removed, and drops only the %F field
    // code.
    const DesktopEntry entry = DesktopEntry::parse(
        "[Desktop Entry]\nType=Application\nTryExec=/opt/other\nExec=hk-tool --open \"a b\" %F -x\n");
    QString program;
    QStringList arguments;
    // A null error pointer is accepted.
    QVERIFY(entry.command(&program, &arguments, nullptr));
    QCOMPARE(program, bin() + u"/hk-tool"_s);
    QCOMPARE(arguments, (QStringList{u"--open"_s, u"a b"_s, u"-x"_s}));
}

void tst_DesktopEntry::splitExec_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("words");

    // Invalid rows carry an empty word list that is never compared.
    QTest::newRow("plain words") << u"app  -a\tb"_s << true << QStringList{u"app"_s, u"-a"_s, u"b"_s};
    // %i, %c and %k are dropped like the file and URL codes.
    QTest::newRow("field codes dropped") << u"app %U --x %f %i %c %k"_s << true << QStringList{u"app"_s, u"--x"_s};
    // %% yields a literal percent sign, inside quotes too.
    QTest::newRow("%% is a percent") << u"app 100%% \"50%%\""_s << true << QStringList{u"app"_s, u"100%"_s, u"50%"_s};
    QTest::newRow("quoted blanks") << u"\"/a b/c\" \"x  y\""_s << true << QStringList{u"/a b/c"_s, u"x  y"_s};
    QTest::newRow("escapes in quotes") << u"\"a\\\"b\\$c\\\\d\\`e\""_s << true << QStringList{u"a\"b$c\\d`e"_s};
    QTest::newRow("other backslash in quotes kept") << u"\"a\\nb\""_s << true << QStringList{u"a\\nb"_s};
    // A pair of empty quotes gives an empty word rather than no word.
    QTest::newRow("empty quoted word") << u"app \"\""_s << true << QStringList{u"app"_s, QString()};
    // Quoted and unquoted parts that touch join into one word.
    QTest::newRow("quote inside a word") << u"--name=\"a b\"c"_s << true << QStringList{u"--name=a bc"_s};
    QTest::newRow("single quotes") << u"'/a b/c' 'it\"s'"_s << true << QStringList{u"/a b/c"_s, u"it\"s"_s};
    // Blanks only give a valid empty list; resolveTarget then rejects such an Exec because it has
    // no program.
    QTest::newRow("nothing") << u"   "_s << true << QStringList{};
    QTest::newRow("open double quote") << u"app \"x"_s << false << QStringList{};
    QTest::newRow("open single quote") << u"app 'x"_s << false << QStringList{};
    QTest::newRow("unknown field code") << u"app %x"_s << false << QStringList{};
    // A lone percent sign at the end is invalid, like an unknown code.
    QTest::newRow("percent at the end") << u"app %"_s << false << QStringList{};
}

void tst_DesktopEntry::splitExec()
{
    QFETCH(QString, exec);
    QFETCH(bool, valid);
    QFETCH(QStringList, words);
    // nullopt marks an Exec string that cannot be split.
    const std::optional<QStringList> split = DesktopEntry::splitExec(exec);
    QCOMPARE(split.has_value(), valid);
    if (valid)
        QCOMPARE(*split, words);
}

// Names with a leading dash, shell characters, quotes, percent signs and blanks at the ends check
// that write quotes and escapes the target so that reading gives back the exact path.
void tst_DesktopEntry::roundTrip_data()
{
    QTest::addColumn<QString>("targetName");
    QTest::addColumn<QString>("kind");   // "program", "document" or "folder"
    QTest::addColumn<QString>("launcherName");

    QTest::newRow("program, blank and dash") << u"-my prog"_s << u"program"_s << u"-my prog.desktop"_s;
    QTest::newRow("program, shell characters")
        << u"say \"hi\" $HOME \\ `x` 100% 'q' #;&|<>*?()~"_s << u"program"_s << u"say hi.desktop"_s;
    QTest::newRow("document, blank and dash") << u"-my doc.txt"_s << u"document"_s << u"-my doc.desktop"_s;
    QTest::newRow("document, quotes and URL characters")
        << u"a \"b\" 'c' #d ?e %20.txt"_s << u"document"_s << u"\"quoted\" link.desktop"_s;
    QTest::newRow("document, Japanese, blanks at the ends")
        << u" はこにわ 100% "_s << u"document"_s << u" はこにわ～ .desktop"_s;
    QTest::newRow("folder with blank") << u"my folder"_s << u"folder"_s << u"folder link.desktop"_s;
    // Nothing is created for the missing kind, so write must accept a target that does not exist
    // yet.
    QTest::newRow("missing target") << u"not yet there.txt"_s << u"missing"_s << u"missing.desktop"_s;
}

void tst_DesktopEntry::roundTrip()
{
    QFETCH(QString, targetName);
    QFETCH(QString, kind);
    QFETCH(QString, launcherName);
    // The targets and links folders persist between rows, and every row uses its own names in
    // them.
    const QString target = path(u"targets/"_s + targetName);
    QDir().mkpath(path(u"targets"_s));
    if (kind == u"program"_s)
        writeFile(target, "#!/bin/sh\n", kExecutable);
    else if (kind == u"document"_s)
        writeFile(target, "text\n");
    else if (kind == u"folder"_s)
        QVERIFY(QDir().mkpath(target));
    const QString launcher = path(u"links/"_s + launcherName);
    QDir().mkpath(path(u"links"_s));

    DesktopEntry::Error failure;
    QVERIFY2(DesktopEntry::write(launcher, target, &failure), qPrintable(failure.text));
    // Reading back must give the exact target path, byte for byte.
    QCOMPARE(DesktopEntry::resolveTarget(launcher, &failure), target);

    const std::optional<DesktopEntry> entry = DesktopEntry::load(launcher, &failure);
    QVERIFY(entry);
    // Only programs become Application entries; documents, folders and missing targets become Link
    // entries.
    QCOMPARE(entry->type(), kind == u"program"_s ? u"Application"_s : u"Link"_s);
    // chopped(8) removes the ".desktop" suffix, so "-my prog.desktop" must carry Name=-my prog.
    QCOMPARE(entry->value(u"Name"_s), launcherName.chopped(8));
    if (kind == u"program"_s) {
        QString program;
        QStringList arguments;
        // The written Exec must hold the quoted program alone, with no arguments or field codes.
        QVERIFY(entry->command(&program, &arguments, &failure));
        QCOMPARE(program, target);
        QVERIFY(arguments.isEmpty());
    }
    // The User bits are masked because they reflect the running user's access rather than the
    // stored mode; what is left must be rwxr-xr-x, that is 0755.
    QCOMPARE(QFileInfo(launcher).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                 | QFile::ReadOther | QFile::ExeOther);

    // The desktops must read what we write the way we do: ask the standard's own checker.
    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    // Without the validator the row is skipped, not failed, after all the checks above have
    // already run.
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed");
    QProcess check;
    check.start(validator, {launcher});
    QVERIFY(check.waitForFinished());
    // The validator's output becomes the failure message.
    QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
}

void tst_DesktopEntry::writeRefused_data()
{
    QTest::addColumn<QString>("launcher");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("error");

    // A launcher name must end in .desktop and have something before the suffix.
    QTest::newRow("not a .desktop name") << u"links/x.lnk"_s << u"bin/hk-tool"_s << EINVAL;
    QTest::newRow("bare suffix") << u"links/.desktop"_s << u"bin/hk-tool"_s << EINVAL;
    QTest::newRow("no target") << u"links/x.desktop"_s << QString() << EINVAL;
    // A missing parent folder, and a parent path that is really a file, are both expected as
    // ENOENT.
    QTest::newRow("missing folder") << u"no/such/x.desktop"_s << u"bin/hk-tool"_s << ENOENT;
    QTest::newRow("folder under a file") << u"bin/hk-tool/x.desktop"_s << u"bin/hk-tool"_s << ENOENT;
    // An existing folder at the launcher name gives EISDIR, and an existing pipe gives EINVAL;
    // neither may be replaced or written through.
    QTest::newRow("name taken by a folder") << u"taken.desktop"_s << u"bin/hk-tool"_s << EISDIR;
    QTest::newRow("name taken by a pipe") << u"pipe-taken.desktop"_s << u"bin/hk-tool"_s << EINVAL;
}

void tst_DesktopEntry::writeRefused()
{
    QFETCH(QString, launcher);
    QFETCH(QString, target);
    QFETCH(int, error);
    QDir().mkpath(path(u"links"_s));
    // mkpath makes taken.desktop a folder, for the EISDIR row.
    QDir().mkpath(path(u"taken.desktop"_s));
    if (!QFileInfo::exists(path(u"pipe-taken.desktop"_s)))
        QVERIFY(EndlessFiles::make(EndlessFiles::Kind::Pipe, path(u"pipe-taken.desktop"_s)));

    DesktopEntry::Error failure;
    // An empty target stays empty instead of becoming the test folder path.
    QVERIFY(!DesktopEntry::write(path(launcher), target.isEmpty() ? target : path(target), &failure));
    QCOMPARE(failure.number, error);
    QVERIFY(!failure.text.isEmpty());
    // A refusal must leave no regular file at the launcher path.
    QVERIFY(!QFileInfo(path(launcher)).isFile());
}

// The home folder is searched before the system folders, and a file in a sub-folder of
// applications gets an id joined with a dash. A slash in the id does not work as a path, and an
// empty id finds nothing.
void tst_DesktopEntry::findApplication_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("found");   // relative to the test folder; empty for none

    QTest::newRow("user's own before the system's") << u"hk-own.desktop"_s << u"home-data/applications/hk-own.desktop"_s;
    QTest::newRow("system folder") << u"hk-sys.desktop"_s << u"sys-data/applications/hk-sys.desktop"_s;
    QTest::newRow("sub-folder id") << u"kde-hk-viewer.desktop"_s << u"sys-data/applications/kde/hk-viewer.desktop"_s;
    QTest::newRow("unknown id") << u"hk-none.desktop"_s << QString();
    QTest::newRow("id with a slash") << u"kde/hk-viewer.desktop"_s << QString();
    QTest::newRow("empty id") << QString() << QString();
}

void tst_DesktopEntry::findApplication()
{
    QFETCH(QString, id);
    QFETCH(QString, found);
    // An empty expected value means an empty string is returned.
    QCOMPARE(DesktopEntry::findApplication(id), found.isEmpty() ? found : path(found));
}

QTEST_GUILESS_MAIN(tst_DesktopEntry)
#include "tst_DesktopEntry.moc"
