/*
 * Checks the wallpaper helpers. Desktop names map to a desktop kind, each kind's plan turns an
 * image path into runs of helper programs, failures become messages, and only real pictures count
 * as images. Each case passes a FakeSystemSession, or a local ISystemSession, to Wallpaper::F_Set,
 * then inspects the recorded runs or the returned text, where an empty string means success.
 * kHostile holds quotes, a command substitution, backquotes and a backslash, so a path passed
 * through a shell command text would not match the expected argument lists.
 */
#include "tools/system/Wallpaper.h"
#include "tools/system/WallpaperPlan.h"
#include "tests/tools/system/FakeSystemSession.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
// Every character a shell or a script would read as its own.
const QString kHostile = u"/home/u/My \"壁紙\" $(touch x); `id` 'a'\\b.png"_s;
}  // namespace

// Qt Test case: each private slot is one test, and each _data slot feeds the test of the same name
// a table of rows.
class tst_Wallpaper : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows set the matching rules the test expects. Any entry of the list may decide the kind
    // (ubuntu then GNOME). A variant such as GNOME-Flashback still counts as GNOME. Case does not
    // matter. A name not handled, or an empty list, gives Unknown.
    void desktopsAreRecognised_data()
    {
        QTest::addColumn<QStringList>("names");
        // The kind is compared as an int on both sides, so the column needs no metatype for the
        // enum.
        QTest::addColumn<int>("desktop");
        QTest::newRow("GNOME") << QStringList{u"GNOME"_s} << int(WallpaperPlan::Desktop::Gnome);
        QTest::newRow("ubuntu:GNOME") << QStringList{u"ubuntu"_s, u"GNOME"_s} << int(WallpaperPlan::Desktop::Gnome);
        QTest::newRow("GNOME-Flashback") << QStringList{u"GNOME-Flashback"_s} << int(WallpaperPlan::Desktop::Gnome);
        QTest::newRow("KDE") << QStringList{u"KDE"_s} << int(WallpaperPlan::Desktop::Plasma);
        QTest::newRow("XFCE") << QStringList{u"XFCE"_s} << int(WallpaperPlan::Desktop::Xfce);
        QTest::newRow("lower case") << QStringList{u"xfce"_s} << int(WallpaperPlan::Desktop::Xfce);
        QTest::newRow("MATE") << QStringList{u"MATE"_s} << int(WallpaperPlan::Desktop::Unknown);
        QTest::newRow("none") << QStringList{} << int(WallpaperPlan::Desktop::Unknown);
    }
    void desktopsAreRecognised()
    {
        QFETCH(QStringList, names);
        QFETCH(int, desktop);
        // F_Desktop gets the whole list, not only its first entry, which is why the two-entry row
        // can still find GNOME.
        QCOMPARE(int(WallpaperPlan::F_Desktop(names)), desktop);
    }

    // The path travels as one argument of its own, never inside a command text.
    void thePathIsOneArgumentOfItsOwn_data()
    {
        QTest::addColumn<QStringList>("desktops");
        QTest::addColumn<QList<QStringList>>("commands");
        // The GNOME keys take a file URI of kHostile. It escapes the spaces, double quotes,
        // backquotes, backslash and non-ASCII characters, and keeps $, (, ), ; and the single
        // quotes literal.
        const QString uri = u"file:///home/u/My%20%22%E5%A3%81%E7%B4%99%22%20$(touch%20x);%20%60id%60%20'a'%5Cb.png"_s;
        // GNOME needs two runs in this order: the main key and then the dark key, both with the
        // same URI.
        QTest::newRow("GNOME, light and dark")
            << QStringList{u"GNOME"_s}
            << QList<QStringList>{
                   {u"gsettings"_s, u"set"_s, u"org.gnome.desktop.background"_s, u"picture-uri"_s, uri},
                   {u"gsettings"_s, u"set"_s, u"org.gnome.desktop.background"_s, u"picture-uri-dark"_s, uri}};
        // Plasma gets the raw path as its single argument, not a URI.
        QTest::newRow("Plasma")
            << QStringList{u"KDE"_s} << QList<QStringList>{{u"plasma-apply-wallpaperimage"_s, kHostile}};
    }
    void thePathIsOneArgumentOfItsOwn()
    {
        QFETCH(QStringList, desktops);
        QFETCH(QList<QStringList>, commands);
        FakeSystemSession session;
        session.desktops = desktops;
        // An empty return means every required step succeeded.
        QCOMPARE(Wallpaper::F_Set(session, kHostile), QString());
        QList<QStringList> ran;
        // The program is put in front of its arguments, so each run compares as one argv-like
        // list.
        for (const FakeSystemSession::Run& run : std::as_const(session.runs))
            ran.append(QStringList{run.program} + run.arguments);
        QCOMPARE(ran, commands);
    }

    void xfceSetsEveryMonitorsImage()
    {
        FakeSystemSession session;
        session.desktops = {u"XFCE"_s};
        // Answers are looked up by program name. Here the third field is the listing that the
        // property query prints: two last-image properties among others that must be ignored.
        session.answers.insert(u"xfconf-query"_s,
                               {true, 0,
                                "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
                                "/backdrop/screen0/monitorHDMI-1/workspace0/image-style\n"
                                "/backdrop/screen0/monitoreDP-1/workspace0/last-image\n"
                                "/desktop-icons/style\n",
                                {}});
        QCOMPARE(Wallpaper::F_Set(session, kHostile), QString());
        // Three runs: one listing, then one set for each last-image property. The image-style and
        // desktop-icons entries produce no run.
        QCOMPARE(session.runs.size(), 3);
        QCOMPARE(session.runs.at(0).arguments, (QStringList{u"-c"_s, u"xfce4-desktop"_s, u"-l"_s}));
        QCOMPARE(session.runs.at(1).arguments,
                 (QStringList{u"-c"_s, u"xfce4-desktop"_s, u"-p"_s,
                              u"/backdrop/screen0/monitorHDMI-1/workspace0/last-image"_s, u"-s"_s, kHostile}));
        // Index 3 follows -c, xfce4-desktop and -p, so it is the property set by the third run.
        QCOMPARE(session.runs.at(2).arguments.at(3), u"/backdrop/screen0/monitoreDP-1/workspace0/last-image"_s);
    }

    void xfceWithoutImagePropertiesCreatesOne()
    {
        // With no existing image property, the plan sets monitor0/workspace0 itself. The extra -n
        // -t string create the property as a string before setting it.
        const QList<WallpaperPlan::Step> steps = WallpaperPlan::F_XfceSetSteps({}, u"/p.png"_s);
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps.first().arguments,
                 (QStringList{u"-c"_s, u"xfce4-desktop"_s, u"-p"_s, u"/backdrop/screen0/monitor0/workspace0/last-image"_s,
                              u"-n"_s, u"-t"_s, u"string"_s, u"-s"_s, u"/p.png"_s}));
    }

    // The dark key is missing before GNOME 42; only the main key's failure counts.
    void failuresAreReportedUnlessTheStepIsOptional_data()
    {
        QTest::addColumn<QStringList>("desktops");
        // The session counts runs from zero, so 1 is the second run: GNOME's dark key.
        QTest::addColumn<int>("failOnRun");  // 0-based run that fails
        QTest::addColumn<QString>("error");
        // A required step's failure message has three CR LF-separated lines: a heading, the
        // program with its exit code, and the helper's error text.
        QTest::newRow("GNOME main key") << QStringList{u"GNOME"_s} << 0
                                        << u"壁紙を設定できませんでした。\r\ngsettings が終了コード 1 で終わりました。\r\nNo such key"_s;
        // A failure of the dark key alone still reports success.
        QTest::newRow("GNOME dark key") << QStringList{u"GNOME"_s} << 1 << QString();
        QTest::newRow("Xfce listing") << QStringList{u"XFCE"_s} << 0
                                      << u"壁紙を設定できませんでした。\r\nxfconf-query が終了コード 1 で終わりました。\r\nNo such key"_s;
    }
    void failuresAreReportedUnlessTheStepIsOptional()
    {
        QFETCH(QStringList, desktops);
        QFETCH(int, failOnRun);
        QFETCH(QString, error);
        // A session whose helper fails on one given run.
        class FailingOnce final : public ISystemSession {
        public:
            QStringList names;
            int failAt = 0;
            int count = 0;
            bool requestPower(Power, QString*) override { return false; }
            QStringList currentDesktops() const override { return names; }
            QStringList applicationFolders() const override { return {}; }
            RunResult run(const QString&, const QStringList&) override
            {
                // The post-increment compares the count before advancing it, so failAt is
                // zero-based. Only that call returns exit code 1 with an error text. All others
                // exit 0.
                return count++ == failAt ? RunResult{true, 1, {}, u"No such key"_s} : RunResult{true, 0, {}, {}};
            }
        } session;
        session.names = desktops;
        session.failAt = failOnRun;
        QCOMPARE(Wallpaper::F_Set(session, u"/p.png"_s), error);
    }

    void aHelperThatIsMissingIsNamed()
    {
        FakeSystemSession session;
        session.desktops = {u"KDE"_s};
        // started is false with code -1. The expected message says the helper could not be
        // launched and then repeats the session's own text.
        session.answers.insert(u"plasma-apply-wallpaperimage"_s,
                               {false, -1, {}, u"プログラムが見つかりません: plasma-apply-wallpaperimage"_s});
        QCOMPARE(Wallpaper::F_Set(session, u"/p.png"_s),
                 u"壁紙を設定できませんでした。\r\nplasma-apply-wallpaperimage を起動できません。\r\n"
                 u"プログラムが見つかりません: plasma-apply-wallpaperimage"_s);
    }

    void otherDesktopsGetAClearMessageAndNothingRuns()
    {
        FakeSystemSession session;
        session.desktops = {u"MATE"_s};
        // The message names the desktop that was reported, and the check after it proves the plan
        // stops before any run.
        const QString error = Wallpaper::F_Set(session, u"/p.png"_s);
        QVERIFY(error.startsWith(u"このデスクトップ（MATE）の壁紙は設定できません。"_s));
        QVERIFY(session.runs.isEmpty());
    }

    void onlyPicturesAreImages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("image");
        QTest::newRow("png") << u"png"_s << true;
        QTest::newRow("text") << u"text"_s << false;
        QTest::newRow("folder") << u"folder"_s << false;
        QTest::newRow("pipe") << u"pipe"_s << false;
        QTest::newRow("missing") << u"missing"_s << false;
    }
    // Each kind builds a different object at the same base path. missing creates nothing, so the
    // path does not exist.
    void onlyPicturesAreImages()
    {
        QFETCH(QString, kind);
        QFETCH(bool, image);
        QTemporaryDir dir;
        QString path = dir.path() + u"/item"_s;
        if (kind == u"png"_s) {
            path += u".png"_s;
            QImage picture(4, 4, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            QVERIFY(picture.save(path));
        } else if (kind == u"text"_s) {
            path += u".txt"_s;
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("hello\n") > 0);
        } else if (kind == u"folder"_s) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == u"pipe"_s) {
            // A FIFO named .png must not count as an image, so the extension alone cannot decide.
            path += u".png"_s;
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        // Only the real PNG saved by QImage is expected to pass.
        QCOMPARE(WallpaperPlan::F_IsImage(path), image);
    }
};

// Runs the slots under a QCoreApplication; no widgets are needed.
QTEST_GUILESS_MAIN(tst_Wallpaper)
#include "tst_Wallpaper.moc"
