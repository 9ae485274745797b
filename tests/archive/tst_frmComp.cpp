#include "archive/CompKind.h"
#include "archive/frmComp.h"
#include "common/SharedServices.h"
#include "common/modINI.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

using TestFiles::put;
using TestFiles::contents;

// Runs the system tar -tf and sorts the names, so the comparison does not depend on the order
// stored in the archive. If tar cannot run or prints nothing, the list is empty.
QStringList tarNames(const QString& archive)
{
    QProcess tar;
    tar.start(u"tar"_s, {u"-tf"_s, archive});
    tar.waitForFinished();
    QStringList names = QString::fromUtf8(tar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    names.sort();
    return names;
}

}  // namespace

class tst_frmComp : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    ManualClock m_clock{QDateTime(QDate(2026, 5, 1), QTime(9, 5, 1))};
    std::unique_ptr<SharedServices> m_services;
    QPointer<frmComp> m_dialog;

    QString ini() const { return m_services->settingsFile; }
    QString work() const { return m_home.path() + u"/work"_s; }
    // The source folder's name has a space and non-ASCII characters, so the proposed name, the
    // command line and the archive path all carry them.
    QString source() const { return work() + u"/写真 集"_s; }
    QString storedKind() const { return modINI::F_ReadIni(u"Archive"_s, u"CompKind"_s, u"<none>"_s, ini()); }
    template <typename T> T* child(const QString& name) const
    {
        T* found = m_dialog->findChild<T*>(name);
        // QVERIFY returns from the function it sits in, and that function must return void; the
        // lambda lets the check record a failure while child still returns its pointer.
        [&] { QVERIFY2(found, qPrintable(name)); }();
        return found;
    }
    // Deletes any earlier dialog and prepares a new one. In the data rows, mode 0 compresses a
    // folder and mode 1 a file.
    void open(const QString& path, int mode)
    {
        delete m_dialog;
        m_dialog = new frmComp(*m_services);
        m_dialog->S_Prepare(path, mode);
        m_dialog->show();
    }
    void chooseKind(int index)
    {
        child<QComboBox>(u"cboKind"_s)->setCurrentIndex(index);
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        // Points the desktop at a folder inside the temporary home; destinationButtons expects
        // cmdSpFolder(0) to choose it.
        qputenv("XDG_DESKTOP_DIR", (m_home.path() + u"/Desktop"_s).toUtf8());
        QVERIFY(QDir(m_home.path()).mkpath(u"Desktop"_s));
        const Platform platform{&m_prompt, &m_shell, &m_clock};
        m_services = std::make_unique<SharedServices>(platform, m_home.path());
    }
    void init()
    {
        // Removing the settings file is what resets the stored kind between tests.
        QFile::remove(ini());
        QDir(work()).removeRecursively();
        QVERIFY(QDir().mkpath(source() + u"/sub"_s));
        QVERIFY(put(source() + u"/a.txt"_s, "a"));
        QVERIFY(put(source() + u"/sub/b.txt"_s, "b"));
        m_prompt.clear();
    }
    void cleanup()
    {
        delete m_dialog;
    }

    // Each row gives a mode, a kind written beforehand (empty means none) and the expected
    // caption, name and kind index. A folder gets index 2 when nothing is stored and keeps a
    // stored 13, but a stored 11 becomes 2. A file keeps 11, and its proposed name drops the
    // extension: a.txt becomes a.
    void proposes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::newRow("folder, nothing stored") << 0 << QString() << u"フォルダの圧縮"_s << u"写真 集"_s << 2;
        QTest::newRow("folder, 7z stored") << 0 << u"13"_s << u"フォルダの圧縮"_s << u"写真 集"_s << 13;
        QTest::newRow("folder, gz stored") << 0 << u"11"_s << u"フォルダの圧縮"_s << u"写真 集"_s << 2;
        QTest::newRow("file, gz stored") << 1 << u"11"_s << u"ファイルの圧縮"_s << u"a"_s << 11;
    }
    void proposes()
    {
        QFETCH(int, mode);
        QFETCH(QString, stored);
        if (!stored.isEmpty())
            QVERIFY(modINI::F_WriteIni(u"Archive"_s, u"CompKind"_s, stored, ini()));
        const QString path = mode == 0 ? source() : source() + u"/a.txt"_s;
        open(path, mode);
        QTEST(m_dialog->windowTitle(), "caption");
        QCOMPARE(child<QLabel>(u"lblMoto"_s)->text(), path + u" を圧縮します"_s);
        // The proposed destination is the folder that contains the source, with a trailing slash.
        QCOMPARE(child<QLineEdit>(u"txtFolder"_s)->text(), mode == 0 ? work() + u'/' : source() + u'/');
        QTEST(child<QLineEdit>(u"txtName"_s)->text(), "name");
        QTEST(child<QComboBox>(u"cboKind"_s)->currentIndex(), "kind");
        QVERIFY(child<QPushButton>(u"cmdComp"_s)->isEnabled());
        auto* model = qobject_cast<QStandardItemModel*>(child<QComboBox>(u"cboKind"_s)->model());
        QVERIFY(model);
        // An item is enabled exactly when CompKind::F_CanStart allows it for the mode, and only
        // disabled items carry a tooltip.
        for (int i = 0; i < CompKind::kCount; ++i) {
            QCOMPARE(model->item(i)->isEnabled(), CompKind::F_CanStart(i, mode));
            QCOMPARE(model->item(i)->toolTip().isEmpty(), CompKind::F_CanStart(i, mode));
        }
    }

    void emptyNameKeepsDialog()
    {
        open(source(), 0);
        // A name made only of spaces counts as empty: a warning is shown, the dialog stays open
        // and nothing is written.
        child<QLineEdit>(u"txtName"_s)->setText(u"   "_s);
        m_dialog->S_Compress();
        QCOMPARE(m_prompt.last().text, u"書庫ファイル名が入力されていません！"_s);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(QDir(work()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void compressesAndRemembersKind()
    {
        // The named pipe gets its own log row, while the regular files and the subfolder still end
        // up in the archive.
        QCOMPARE(QProcess::execute(u"mkfifo"_s, {source() + u"/pipe"_s}), 0);
        open(source(), 0);
        chooseKind(CompKind::Tar);
        m_dialog->S_Compress();
        QVERIFY(m_prompt.records().isEmpty());
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        const QString archive = work() + u"/写真 集.tar"_s;
        QCOMPARE(tarNames(archive), QStringList({u"a.txt"_s, u"sub/"_s, u"sub/b.txt"_s}));
        QCOMPARE(storedKind(), u"8"_s);
        QCOMPARE(m_dialog->log().value(0),
                 u"Tar -cv -f \""_s + archive + u"\" \""_s + source() + u"/\" *.*"_s);
        QCOMPARE(m_dialog->log().size(), 2);
        QVERIFY(m_dialog->log().at(1).startsWith(source() + u"/pipe : "_s));
    }

    void existingArchive_data()
    {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::newRow("keep") << MsgAnswer::No;
        QTest::newRow("replace") << MsgAnswer::Yes;
    }
    void existingArchive()
    {
        QFETCH(MsgAnswer, answer);
        const QString archive = work() + u"/写真 集.tar"_s;
        QVERIFY(put(archive, "old"));
        open(source(), 0);
        chooseKind(CompKind::Tar);
        // The answer is queued before S_Compress asks. No keeps the dialog open and the old file
        // unchanged and stores nothing; Yes replaces the file with a new tar.
        m_prompt.answerMessage(answer);
        m_dialog->S_Compress();
        QCOMPARE(m_prompt.records().first().text, archive + u"\r\nは既に存在します。置き換えますか？"_s);
        if (answer == MsgAnswer::No) {
            QVERIFY(m_dialog->isVisible());
            QCOMPARE(contents(archive), "old"_ba);
            QCOMPARE(storedKind(), u"<none>"_s);
        } else {
            QVERIFY(!m_dialog->isVisible());
            QCOMPARE(tarNames(archive), QStringList({u"a.txt"_s, u"sub/"_s, u"sub/b.txt"_s}));
        }
    }

    void failureIsReported()
    {
        open(source(), 0);
        // The source is removed after S_Prepare, so preparing succeeds but compressing fails.
        QVERIFY(QDir(source()).removeRecursively());
        m_dialog->S_Compress();
        QCOMPARE(m_prompt.records().size(), 1);
        QVERIFY(m_prompt.last().text.startsWith(u"圧縮に失敗しました！\r\n\r\n"_s));
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(storedKind(), u"<none>"_s);
        // Neither a failed run nor a cancelled one leaves a partial archive in the work folder.
        QCOMPARE(QDir(work()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The cancel button stops a run that is going; nothing is left behind.
    void cancelStopsRun()
    {
        // The extra files give the run enough steps that a cancel at step 3 lands in the middle of
        // it.
        for (int i = 0; i < 50; ++i)
            QVERIFY(put(source() + u"/f%1.txt"_s.arg(i), "x"));
        open(source(), 0);
        // The cancel is clicked from inside the stepTaken handler, while S_Compress is still
        // running.
        connect(m_dialog, &frmComp::stepTaken, m_dialog, [this](int done) {
            if (done == 3)
                child<QPushButton>(u"cmdCancel"_s)->click();
        });
        m_dialog->S_Compress();
        QCOMPARE(m_prompt.last().text, u"圧縮を中止しました。"_s);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(QDir(work()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void destinationButtons()
    {
        open(source(), 0);
        child<QToolButton>(u"cmdSpFolder(0)"_s)->click();
        // The chosen folder is kept with a trailing slash.
        QCOMPARE(m_dialog->folder(), m_home.path() + u"/Desktop/"_s);
        // The answer is queued before cmdPath opens the folder prompt, whose text is then checked.
        m_prompt.answerFolder(source() + u"/sub"_s);
        child<QPushButton>(u"cmdPath"_s)->click();
        QCOMPARE(m_prompt.last().text, u"ファイルの作成先フォルダを選択してください"_s);
        QCOMPARE(m_dialog->folder(), source() + u"/sub/"_s);
        // A folder that does not exist is refused, and the previous destination stays.
        m_prompt.answerFolder(work() + u"/消えた"_s);
        child<QPushButton>(u"cmdPath"_s)->click();
        QCOMPARE(m_dialog->folder(), source() + u"/sub/"_s);
    }
};

QTEST_MAIN(tst_frmComp)
#include "tst_frmComp.moc"
