/*
 * Drives the frmDivision window through its public slots, child widgets and menu actions. Message
 * boxes are answered by ScriptedPrompt, shell launches are recorded by RecordingShell, and the
 * clock is fixed by ManualClock, all reached through SharedServices. HOME points at a temporary
 * folder, so the Division section of the settings file and the Desktop folder are both private to
 * the test. Every case starts from an empty work folder, no settings file, and a new window. The
 * cases check startup state, how saved settings are applied, how the controls and menus keep in
 * step, refusals when a file is dropped, a full split, a stop, a failure, the .bat notice, help,
 * and opening the window from the hub.
 */
#include "common/ElidedLabel.h"
#include "common/SharedServices.h"
#include "common/modINI.h"
#include "hub/ToolRegistry.h"
#include "hub/frmMain.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/split/frmDivision.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Writes a file of the given length with a fixed byte pattern, so nothing depends on a random
// seed.
bool put(const QString& path, qint64 length)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes(length, Qt::Uninitialized);
    for (qint64 i = 0; i < length; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return file.write(bytes) == length;
}

QStringList namesIn(const QString& folder)
{
    // Only files are listed, so a folder left over from a failure does not appear.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The message shown after a split completes.
const QString kDone = u"分割終了"_s;

}  // namespace

class tst_frmDivision : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    // A fixed clock, so the date in the window title is the same on every run.
    ManualClock m_clock{QDateTime(QDate(2026, 5, 1), QTime(9, 5, 1))};
    std::unique_ptr<SharedServices> m_services;
    // QPointer becomes null when the window is deleted, so deleting it again in makeWindow or
    // cleanup does nothing.
    QPointer<frmDivision> m_window;

    // The settings file path is taken from SharedServices after it has been built under the
    // temporary home folder.
    QString ini() const { return m_services->settingsFile; }
    QString work() const { return m_home.path() + u"/work"_s; }
    QString file(const QString& name) const { return work() + u'/' + name; }
    // Looks up a child widget or action by object name and fails the test when it is missing. The
    // lambda lets QVERIFY2 return from a void function.
    template <typename T> T* child(const QString& name) const
    {
        T* found = m_window->findChild<T*>(name);
        [&] { QVERIFY2(found, qPrintable(name)); }();
        return found;
    }
    QString setting(const QString& key) const
    {
        return modINI::F_ReadIni(u"Division"_s, key, u"<none>"_s, ini());
    }
    void makeWindow()
    {
        // Deletes any earlier window, so the new one reads the settings as they are now.
        delete m_window;
        m_window = new frmDivision(*m_services);
        m_window->show();
    }
    // Drops the file, answers the question and waits for the split to end.
    FileSplitter::State splitDropped(const QString& path)
    {
        // The spy is made before the drop, so a split that ends inside S_DropFiles is still
        // caught.
        QSignalSpy ended(m_window.data(), &frmDivision::splitEnded);
        // The answer is queued before the drop, because the confirmation prompt is asked during
        // S_DropFiles.
        m_prompt.answerMessage(MsgAnswer::Yes);
        m_window->S_DropFiles({path});
        if (!m_window->isSplitting() && ended.isEmpty())
            return FileSplitter::State::Idle;
        // Waits up to 20 seconds for a split that is still running.
        if (ended.isEmpty() && !ended.wait(20000))
            return FileSplitter::State::Idle;
        return ended.first().first().value<FileSplitter::State>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // These variables must be set before SharedServices is built, so the settings and the
        // Desktop folder both resolve inside the temporary home folder.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        qputenv("XDG_DESKTOP_DIR", (m_home.path() + u"/Desktop"_s).toUtf8());
        QVERIFY(QDir(m_home.path()).mkpath(u"Desktop"_s));
        const Platform platform{&m_prompt, &m_shell, &m_clock};
        m_services = std::make_unique<SharedServices>(platform, m_home.path());
    }
    void init()
    {
        // Removing the settings file and the work folder before each case means no state carries
        // over from the case before.
        QFile::remove(ini());
        QDir(work()).removeRecursively();
        QVERIFY(QDir().mkpath(work()));
        m_prompt.clear();
        m_shell.clear();
        makeWindow();
    }
    void cleanup()
    {
        delete m_window;
    }

    void startsAsLoaded()
    {
        // The window title is built from the fixed clock.
        QCOMPARE(m_window->windowTitle(), u"簡易ファイル分割  2026/05/01(金)"_s);
        QCOMPARE(child<QLabel>(u"lblDrop"_s)->text(),
                 u"\n　ここに分割したいファイルを\n　ドラッグ＆ドロップ\n　してください"_s);
        QVERIFY(!child<QPushButton>(u"cmdStop"_s)->isVisible());
        // Seven size choices: the six presets and the custom box at index 6.
        QCOMPARE(child<QComboBox>(u"cboSize"_s)->count(), 7);
        QCOMPARE(child<QComboBox>(u"cboSize"_s)->currentText(), u"1.44MB"_s);
        QVERIFY(child<QAction>(u"mnuSize(0)"_s)->isChecked());
        QLineEdit* box = child<QLineEdit>(u"txtSize"_s);
        QVERIFY(!box->isEnabled());
        // While the custom box is disabled, its base color is set to grey.
        QCOMPARE(box->palette().color(QPalette::Disabled, QPalette::Base), QColor(100, 100, 100));
        // A limit of three characters lets text such as 100 or 1.5 be typed, so the range and
        // whole-number checks can still reject it.
        QCOMPARE(box->maxLength(), 3);
        QVERIFY(m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!m_window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(child<QAction>(u"mnuTop"_s)->isChecked());
        // No settings: the source's folder, extension dropped, and the box state written back.
        QVERIFY(child<QRadioButton>(u"optPath(0)"_s)->isChecked());
        QVERIFY(!child<ElidedLabel>(u"lblPath"_s)->isEnabled());
        QVERIFY(!child<QCheckBox>(u"chkLeave"_s)->isChecked());
        // With no settings, the state of the keep-extension box is written back as NO when the
        // window is created.
        QCOMPARE(setting(u"Leave"_s), u"NO"_s);
    }

    void settingsAreApplied_data()
    {
        QTest::addColumn<QString>("pathFlg");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<bool>("same");
        QTest::addColumn<bool>("keep");
        // APPO selects the designated folder. Both the flag and the Leave value are read without
        // regard to case.
        QTest::newRow("APPO, YES") << u"APPO"_s << u"YES"_s << true << false << true;
        QTest::newRow("lower case same, yes") << u"same"_s << u"yes"_s << true << true << true;
        // A PathFlg the code does not know is treated as not SAME. A Leave value other than YES
        // means the extension is dropped. A saved folder that no longer exists leaves the label
        // empty.
        QTest::newRow("anything else") << u"x"_s << u"SAME"_s << false << false << false;
    }
    void settingsAreApplied()
    {
        QFETCH(QString, pathFlg);
        QFETCH(QString, leave);
        QFETCH(bool, folderExists);
        QFETCH(bool, same);
        QFETCH(bool, keep);
        const QString folder = folderExists ? work() : m_home.path() + u"/gone"_s;
        QVERIFY(modINI::F_WriteIniMany(u"Division"_s, {{u"Folder"_s, folder}, {u"PathFlg"_s, pathFlg}, {u"Leave"_s, leave}}, ini()));
        makeWindow();
        QCOMPARE(child<QRadioButton>(u"optPath(0)"_s)->isChecked(), same);
        QCOMPARE(child<QAction>(u"mnuPath(1)"_s)->isChecked(), !same);
        QCOMPARE(child<ElidedLabel>(u"lblPath"_s)->isEnabled(), !same);
        QCOMPARE(child<ElidedLabel>(u"lblPath"_s)->fullText(), folderExists ? folder : QString());
        QCOMPARE(child<QCheckBox>(u"chkLeave"_s)->isChecked(), keep);
        QCOMPARE(child<QAction>(u"mnuLeave"_s)->isChecked(), keep);
        // Closing the window writes PathFlg back as upper-case SAME or APPO.
        m_window->close();
        QCOMPARE(setting(u"PathFlg"_s), same ? u"SAME"_s : u"APPO"_s);
    }

    void controlsAndMenusStayInStep()
    {
        // Choosing the custom size from the menu selects index 6 in the combo box and enables the
        // box with a white base.
        child<QAction>(u"mnuSize(6)"_s)->trigger();
        QCOMPARE(child<QComboBox>(u"cboSize"_s)->currentIndex(), 6);
        QLineEdit* box = child<QLineEdit>(u"txtSize"_s);
        QVERIFY(box->isEnabled());
        QCOMPARE(box->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
        // Emitting activated directly has the same effect as a user picking that entry.
        child<QComboBox>(u"cboSize"_s)->activated(3);
        QVERIFY(child<QAction>(u"mnuSize(3)"_s)->isChecked());
        QVERIFY(!box->isEnabled());
        child<QAction>(u"mnuPath(1)"_s)->trigger();
        QVERIFY(child<QRadioButton>(u"optPath(1)"_s)->isChecked());
        child<QRadioButton>(u"optPath(0)"_s)->click();
        QVERIFY(child<QAction>(u"mnuPath(0)"_s)->isChecked());
        child<QCheckBox>(u"chkLeave"_s)->click();
        QVERIFY(child<QAction>(u"mnuLeave"_s)->isChecked());
        // Clicking the keep box saves the new value to the settings file straight away.
        QCOMPARE(setting(u"Leave"_s), u"YES"_s);
        child<QAction>(u"mnuTop"_s)->trigger();
        // Turning off the on-top action clears the window's stay-on-top flag.
        QVERIFY(!m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void folderButtonsSetTheFolderOnly_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("folder");
        // The "..." button asks for a folder through the prompt. The desktop button uses the XDG
        // desktop folder set in initTestCase.
        QTest::newRow("...") << u"cmdPath"_s << u"work"_s;
        QTest::newRow("desktop") << u"cmdSpFolder(0)"_s << u"Desktop"_s;
    }
    void folderButtonsSetTheFolderOnly()
    {
        QFETCH(QString, button);
        QFETCH(QString, folder);
        const QString path = m_home.path() + u'/' + folder;
        if (button == u"cmdPath"_s)
            m_prompt.answerFolder(path);
        static_cast<QAbstractButton*>(child<QWidget>(button))->click();
        QCOMPARE(child<ElidedLabel>(u"lblPath"_s)->fullText(), path);
        QCOMPARE(setting(u"Folder"_s), path);
        // Choosing a folder stores it and shows it, but the same-folder option stays selected.
        QVERIFY(child<QRadioButton>(u"optPath(0)"_s)->isChecked());
        if (button == u"cmdPath"_s)
            QCOMPARE(m_prompt.last().text, u"ファイルの作成先フォルダを選択してください"_s);
    }

    void dropRefusals_data()
    {
        QTest::addColumn<QStringList>("drop");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<QString>("sizeBox");
        QTest::addColumn<bool>("designated");
        QTest::addColumn<QString>("message");
        const QString big = u"%1/big.bin"_s;
        // %1 in paths and messages is replaced with the work folder. big.bin is one byte over the
        // 1.44MB piece and small.bin is exactly one piece.
        QTest::newRow("two files") << QStringList{big, u"%1/small.bin"_s} << 0 << QString() << false
                                   << u"ファイルは１つにしてください。"_s;
        QTest::newRow("folder") << QStringList{u"%1"_s} << 0 << QString() << false
                                << u"%1はフォルダまたは不正ファイルです！"_s;
        QTest::newRow("missing") << QStringList{u"%1/none.bin"_s} << 0 << QString() << false
                                 << u"%1/none.bin"_s + u"はフォルダまたは不正ファイルです！"_s;
        QTest::newRow("device") << QStringList{u"/dev/null"_s} << 0 << QString() << false
                                << u"/dev/nullはフォルダまたは不正ファイルです！"_s;
        // The window is built with a saved designated folder, and the folder is then deleted
        // before the drop.
        QTest::newRow("designated folder gone") << QStringList{big} << 0 << QString() << true
                                                << u"ファイル作成場所が不正です。"_s;
        QTest::newRow("custom size empty") << QStringList{big} << 6 << u" "_s << false
                                           << u"分割サイズを指定して下さい！"_s;
        QTest::newRow("custom size 100") << QStringList{big} << 6 << u"100"_s << false
                                         << u"分割サイズは1～99までの値で設定して下さい！"_s;
        QTest::newRow("custom size 1.5") << QStringList{big} << 6 << u"1.5"_s << false
                                         << u"指定の分割サイズは99までの自然数(1, 2, ..., 99)を入力して下さい。"_s;
        QTest::newRow("no larger than a piece") << QStringList{u"%1/small.bin"_s} << 0 << QString() << false
                                                << u"このファイルは分割サイズよりも小さいファイルです。"_s;
    }
    void dropRefusals()
    {
        QFETCH(QStringList, drop);
        QFETCH(int, sizeIndex);
        QFETCH(QString, sizeBox);
        QFETCH(bool, designated);
        QFETCH(QString, message);
        QVERIFY(put(file(u"big.bin"_s), 1457001));
        QVERIFY(put(file(u"small.bin"_s), 1457000));
        if (designated) {
            const QString gone = m_home.path() + u"/gone"_s;
            QVERIFY(QDir().mkpath(gone));
            QVERIFY(modINI::F_WriteIniMany(u"Division"_s, {{u"Folder"_s, gone}, {u"PathFlg"_s, u"APPO"_s}}, ini()));
            makeWindow();
            // The folder is removed only after makeWindow, so the window did load it as an
            // existing folder.
            QVERIFY(QDir(gone).removeRecursively());
        }
        m_window->S_SetSizeIndex(sizeIndex);
        child<QLineEdit>(u"txtSize"_s)->setText(sizeBox);
        for (QString& path : drop)
            path = path.arg(work());
        m_window->S_DropFiles(drop);
        // Each refusal shows exactly one exclamation message and starts no split.
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, message.contains(u"%1"_s) ? message.arg(work()) : message);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        QVERIFY(!m_window->isSplitting());
        // A refused drop writes no pieces or scripts.
        QCOMPARE(namesIn(work()), (QStringList{u"big.bin"_s, u"small.bin"_s}));
        if (sizeIndex == 6)
            QCOMPARE(child<QLineEdit>(u"txtSize"_s)->text(), sizeBox.trimmed());
    }

    void splitAsksThenWritesPiecesAndScripts_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("designated");
        QTest::addColumn<QStringList>("made");
        QTest::newRow("beside the source, extension kept")
            << true << false
            << QStringList{u"movie.avi.001"_s, u"movie.avi.002"_s, u"movie.avi.003"_s, u"movie.avi.bat"_s, u"movie.avi.sh"_s};
        // In the chosen folder only the outputs appear, while the source stays in work.
        QTest::newRow("chosen folder, extension dropped")
            << false << true << QStringList{u"movie.001"_s, u"movie.002"_s, u"movie.003"_s, u"movie.bat"_s, u"movie.sh"_s};
    }
    void splitAsksThenWritesPiecesAndScripts()
    {
        QFETCH(bool, keep);
        QFETCH(bool, designated);
        QFETCH(QStringList, made);
        const QString out = m_home.path() + u"/out"_s;
        QVERIFY(QDir().mkpath(out));
        QVERIFY(put(file(u"movie.avi"_s), 3000000));
        // These slots set keep-extension, the folder and the same-folder option directly, as the
        // controls would.
        m_window->S_SetKeepExtension(keep);
        if (designated) {
            m_prompt.answerFolder(out);
            m_window->S_ChooseFolder();
            m_window->S_SetSameFolder(false);
        }
        // The queued folder answer was used by S_ChooseFolder. Clearing here means only the
        // split's own prompts are counted.
        m_prompt.clear();
        QCOMPARE(splitDropped(file(u"movie.avi"_s)), FileSplitter::State::Done);
        // Two prompts in all: the yes/no question with the piece count, and the completion
        // message.
        QCOMPARE(m_prompt.records().size(), 2);
        QCOMPARE(m_prompt.records().at(0).text, u"このファイルを3コに分割してもよろしいですか？"_s);
        QCOMPARE(m_prompt.records().at(0).buttons, MsgButtons::YesNo);
        QCOMPARE(m_prompt.last().text, kDone);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Information);
        const QString folder = designated ? out : work();
        QStringList expected = made;
        if (!designated)
            expected.prepend(u"movie.avi"_s);
        QCOMPARE(namesIn(folder), expected);
        // The third of three pieces from 3000000 bytes at 1457000 is 86000 bytes.
        QCOMPARE(QFileInfo(folder + u'/' + made.at(2)).size(), qint64(86000));
        QCOMPARE(m_window->windowTitle(), m_window->loadCaption());
        QVERIFY(!child<QPushButton>(u"cmdStop"_s)->isVisible());
        QVERIFY(child<QPushButton>(u"cmdPath"_s)->isVisible());
        // Once the split is over, the title goes back, the stop button is hidden again, and the
        // progress bar is removed.
        QVERIFY(!m_window->findChild<QProgressBar*>());
    }

    void declinedSplitWritesNothing()
    {
        QVERIFY(put(file(u"movie.avi"_s), 3000000));
        m_prompt.answerMessage(MsgAnswer::No);
        m_window->S_DropFiles({file(u"movie.avi"_s)});
        // Answering No returns with nothing started and nothing written.
        QVERIFY(!m_window->isSplitting());
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(namesIn(work()), QStringList{u"movie.avi"_s});
    }

    // While the split runs the window is locked, shows its progress, and the stop button ends it
    // with every piece taken away again.
    void stopDuringTheThirdOfFivePieces()
    {
        // Index 2 means 1048576-byte pieces, so 5 × 1048576 − 3 bytes gives five pieces, the last
        // 1048573 bytes.
        QVERIFY(put(file(u"five.bin"_s), 5 * 1048576 - 3));
        m_window->S_SetSizeIndex(2);
        QSignalSpy ended(m_window.data(), &frmDivision::splitEnded);
        m_prompt.answerMessage(MsgAnswer::Yes);
        m_window->S_DropFiles({file(u"five.bin"_s)});
        // The split keeps running after S_DropFiles returns, so the locked state can be checked
        // before it ends.
        QVERIFY(m_window->isSplitting());
        QVERIFY(child<QPushButton>(u"cmdStop"_s)->isVisible());
        QVERIFY(!child<QPushButton>(u"cmdPath"_s)->isVisible());
        QVERIFY(!child<QComboBox>(u"cboSize"_s)->isEnabled());
        QVERIFY(!child<QMenu>(u"mnuOption"_s)->menuAction()->isEnabled());
        QVERIFY(m_window->findChild<QProgressBar*>());
        QString captionAtStop;
        // At 40 percent, two of the five pieces are written. The title is noted then, and stop is
        // clicked from within the progress signal.
        connect(m_window, &frmDivision::progressShown, this, [&](int percent) {
            if (percent != 40)
                return;
            captionAtStop = m_window->windowTitle();
            child<QPushButton>(u"cmdStop"_s)->click();
        });
        QVERIFY(ended.wait(5000));
        QCOMPARE(ended.first().first().value<FileSplitter::State>(), FileSplitter::State::Stopped);
        QCOMPARE(captionAtStop, u"分割作業 40%"_s);
        QCOMPARE(m_prompt.last().text, u"分割を中止しました"_s);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Information);
        // After a stop, every piece and script written is removed again.
        QCOMPARE(namesIn(work()), QStringList{u"five.bin"_s});
        QVERIFY(child<QComboBox>(u"cboSize"_s)->isEnabled());
        QCOMPARE(m_window->windowTitle(), m_window->loadCaption());
    }

    void failureSaysWhereAndWhy()
    {
        QVERIFY(put(file(u"movie.avi"_s), 3000000));
        // With the default settings the extension is dropped. A folder named movie.002 therefore
        // blocks the second piece.
        QVERIFY(QDir(work()).mkdir(u"movie.002"_s));
        QCOMPARE(splitDropped(file(u"movie.avi"_s)), FileSplitter::State::Failed);
        // The message puts together the failure heading, the splitter's error with the path, and a
        // note that the written pieces were removed.
        QCOMPARE(m_prompt.last().text, u"分割に失敗しました\r\n\r\n分割ファイルを作成できませんでした。\r\n"_s + file(u"movie.002"_s)
                                           + u"\r\n同じ名前のフォルダがあります（エラー番号 21）\r\n\r\n書き込んだ分割ファイルは削除しました。"_s);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        // The blocking folder is still there, but namesIn leaves folders out.
        QCOMPARE(namesIn(work()), QStringList{u"movie.avi"_s});
    }

    void nameWindowsCannotTakeGetsNoBat()
    {
        const QString name = u"a|b.bin"_s;
        // 1457001 bytes at 1.44MB gives two pieces, the second one byte long.
        QVERIFY(put(file(name), 1457001));
        m_window->S_SetKeepExtension(true);
        QCOMPARE(splitDropped(file(name)), FileSplitter::State::Done);
        // Three prompts: the confirmation, the notice that no .bat was made because of the |
        // character, and the completion message.
        QCOMPARE(m_prompt.records().size(), 3);
        QVERIFY(m_prompt.records().at(1).text.contains(u"結合用の .bat ファイルは作成しませんでした"_s));
        QCOMPARE(m_prompt.last().text, kDone);
        QCOMPARE(namesIn(work()), (QStringList{name, name + u".001"_s, name + u".002"_s, name + u".sh"_s}));
    }

    void helpOpensSectionF()
    {
        // An empty Help file in the home folder is enough for the help action to launch it.
        QFile help(m_home.path() + u"/Help"_s);
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        child<QAction>(u"mnuHelp"_s)->trigger();
        QCOMPARE(m_shell.calls().size(), 1);
        // Help passes the section argument [F] to the shell launcher.
        QCOMPARE(m_shell.calls().first().arguments, QStringList{u"[F]"_s});
    }

    void hubOpensTheSplitterFromItsGrid()
    {
        frmMain hub(*m_services);
        S_RegisterToolWindows(hub);
        // Grid entry 8 opens frmDivision with no prompt.
        hub.S_GoTool(8);
        QWidget* tool = hub.toolWindow(u"frmDivision"_s);
        QVERIFY(tool);
        QVERIFY(tool->isVisible());
        QVERIFY(m_prompt.records().isEmpty());
        tool->close();
    }
};

// The widgets need a full application object, so QTEST_MAIN is used.
QTEST_MAIN(tst_frmDivision)
#include "tst_frmDivision.moc"
