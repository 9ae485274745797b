/*
 * Exercises the file-list window end to end: editing the column list, refusing bad outputs,
 * writing text, CSV and spreadsheet lists through a scripted save dialog, stopping a walk, and
 * saving and loading settings. Each test starts with the settings file removed, a fresh work tree
 * holding b.txt (1234 bytes), an empty A.txt, sub/日本.txt (5) and sub/deeper/c.log (7), an empty
 * out folder, and the window shown with its pane on the work folder. Answers to file and message
 * prompts are queued on the scripted prompt before each call and read back from its records
 * afterwards.
 */
#include "common/SharedServices.h"
#include "common/FilePane.h"
#include "common/modINI.h"
#include "hub/ToolRegistry.h"
#include "hub/frmMain.h"
#include "platform/Cp932.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/filelist/frmFileList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

bool put(const QString& path, qint64 length)
{
    QFile file(path);
    // Writes exactly length bytes of 'x', so a file's size on disk is known to each test.
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(length, 'x')) == length;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kSaved = u"ファイルを出力しました。"_s;

} // namespace

class tst_frmFileList : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    ManualClock m_clock{QDateTime(QDate(2026, 5, 1), QTime(9, 5, 1))};
    std::unique_ptr<SharedServices> m_services;
    QPointer<frmFileList> m_window;

    QString work() const { return m_home.path() + u"/work"_s; }
    QString out() const { return m_home.path() + u"/out"_s; }
    template <typename T> T* child(const QString& name) const
    {
        T* found = m_window->findChild<T*>(name);
        // QVERIFY2 returns from the function it sits in, so it is wrapped in a lambda to keep
        // child() returning T*; the failure is recorded and child() then returns null.
        [&] { QVERIFY2(found, qPrintable(name)); }();
        return found;
    }
    QListWidget* list() const { return child<QListWidget>(u"lstColumn"_s); }
    QStringList codesShown() const
    {
        QStringList codes;
        for (int i = 0; i < list()->count(); ++i)
            codes.append(list()->item(i)->text().left(2));
        return codes;
    }
    void choose(const QList<int>& codes)
    {
        // Clears the list and then adds the codes in the order given.
        m_window->S_Clear();
        for (int code : codes)
            m_window->S_AddCode(code);
    }
    // Runs an output that is expected to reach the save dialog and end with `message`.
    void outputTo(const QString& path, const QString& message)
    {
        // The file answer feeds the save dialog and the message answer feeds the confirmation that
        // follows.
        m_prompt.answerFiles({path});
        m_prompt.answerMessage(MsgAnswer::Ok);
        m_window->S_Output();
        QCOMPARE(m_prompt.last().text, message);
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        const Platform platform{&m_prompt, &m_shell, &m_clock};
        m_services = std::make_unique<SharedServices>(platform, m_home.path());
    }
    void init()
    {
        // Removing the settings file lets each window start from defaults, and outputRefusals can
        // then see that nothing was saved.
        QFile::remove(m_services->settingsFile);
        QDir(work()).removeRecursively();
        QDir(out()).removeRecursively();
        QVERIFY(QDir().mkpath(work() + u"/sub/deeper"_s));
        QVERIFY(QDir().mkpath(out()));
        QVERIFY(put(work() + u"/b.txt"_s, 1234));
        QVERIFY(put(work() + u"/A.txt"_s, 0));
        QVERIFY(put(work() + u"/sub/日本.txt"_s, 5));
        QVERIFY(put(work() + u"/sub/deeper/c.log"_s, 7));
        m_prompt.clear();
        m_window = new frmFileList(*m_services);
        m_window->show();
        QVERIFY(m_window->pane()->S_SetFolder(work()));
    }
    void cleanup()
    {
        delete m_window;
    }

    void startsAsLoaded()
    {
        QCOMPARE(m_window->windowTitle(), u"ファイルリスト作成  2026/05/01(金)"_s);
        QCOMPARE(child<QLineEdit>(u"txtPattern"_s)->text(), u"*.*"_s);
        QVERIFY(child<QCheckBox>(u"chkSub"_s)->isChecked());
        QVERIFY(child<QAction>(u"mnuSub"_s)->isChecked());
        QCOMPARE(child<QComboBox>(u"cboFile"_s)->currentIndex(), 0);
        QVERIFY(child<QAction>(u"mnuFileType(0)"_s)->isChecked());
        // The column drop-down offers 20 codes, and the window has no maximize button.
        QCOMPARE(child<QComboBox>(u"cboColumn"_s)->count(), 20);
        QVERIFY(!m_window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // The menu and the drop-down stay in step.
        child<QAction>(u"mnuFileType(2)"_s)->trigger();
        QCOMPARE(child<QComboBox>(u"cboFile"_s)->currentIndex(), 2);
    }

    void listEditing()
    {
        // Ten additions fill the list; the eleventh is refused with a warning and the count stays
        // at 10.
        for (int i = 0; i < 10; ++i)
            m_window->S_Add();
        m_prompt.answerMessage(MsgAnswer::Ok);
        m_window->S_Add();
        QCOMPARE(m_prompt.last().text, u"項目は最大10個までです！"_s);
        QCOMPARE(list()->count(), 10);

        // The recommended set replaces the list with seven codes and leaves the drop-down on 15,
        // the last code added.
        m_window->S_Recommend();
        QCOMPARE(codesShown(), (QStringList{u"00"_s, u"18"_s, u"07"_s, u"19"_s, u"14"_s, u"18"_s, u"15"_s}));
        QCOMPARE(child<QComboBox>(u"cboColumn"_s)->currentIndex(), 15);
        list()->setCurrentRow(6);
        // Moving row 6 up swaps it with row 5, so the tail 18, 15 becomes 15, 18 and the selection
        // follows.
        m_window->S_Move(-1);
        QCOMPARE(list()->currentRow(), 5);
        QCOMPARE(codesShown().mid(5), (QStringList{u"15"_s, u"18"_s}));
        list()->setCurrentRow(6);
        m_window->S_Move(1);   // already at the bottom
        QCOMPARE(list()->currentRow(), 6);
        // Deleting the last row moves the selection to the row before it, leaving six rows.
        m_window->S_Delete();  // the last: the one before becomes current
        QCOMPARE(list()->currentRow(), 5);
        QCOMPARE(list()->count(), 6);
        // Shift+Insert on the list leaves code 19 at the end.
        QTest::keyClick(list(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(codesShown().last(), u"19"_s);
    }

    void listWarnings_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QString>("message");
        // Each of delete and move warns in one of two ways: when the list is empty and when no row
        // is selected.
        QTest::newRow("delete on empty") << false << true << u"削除する項目がありません！"_s;
        QTest::newRow("delete unselected") << true << true << u"削除する項目を選択して下さい！"_s;
        QTest::newRow("move on empty") << false << false << u"移動する項目がありません！"_s;
        QTest::newRow("move unselected") << true << false << u"移動する項目を選択して下さい！"_s;
    }
    void listWarnings()
    {
        QFETCH(bool, filled);
        QFETCH(bool, deleting);
        if (filled) {
            m_window->S_Add();
            // setCurrentRow(-1) removes the selection while keeping the item.
            list()->setCurrentRow(-1);
        }
        m_prompt.answerMessage(MsgAnswer::Ok);
        if (deleting)
            m_window->S_Delete();
        else
            m_window->S_Move(1);
        QFETCH(QString, message);
        QCOMPARE(m_prompt.last().text, message);
    }

    void outputRefusals_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("message");
        QTest::newRow("no items") << QList<int>{} << u"*.*"_s << u"出力項目を設定して下さい！"_s;
        // A spacing code may not come first in the list.
        QTest::newRow("spacing first") << QList<int>{18, 1} << u"*.*"_s
                                       << u"先頭に「項目間の調整」を持ってくることは出来ません！"_s;
        // A pattern of only a blank is refused like a malformed one, as is a pattern holding a
        // folder part.
        QTest::newRow("empty pattern") << QList<int>{1} << u" "_s << u"拡張子が不正です！"_s;
        QTest::newRow("pattern with a folder") << QList<int>{1} << u"sub/*.txt"_s << u"拡張子が不正です！"_s;
        QTest::newRow("nothing matches") << QList<int>{1} << u"*.none"_s
                                         << u"リスト対象になるファイルがありませんでした。"_s;
    }
    void outputRefusals()
    {
        QFETCH(QList<int>, codes);
        QFETCH(QString, pattern);
        choose(codes);
        child<QLineEdit>(u"txtPattern"_s)->setText(pattern);
        m_prompt.answerMessage(MsgAnswer::Ok);
        m_window->S_Output();
        QFETCH(QString, message);
        QCOMPARE(m_prompt.last().text, message);
        QCOMPARE(modINI::F_ReadIni(u"FileList"_s, u"Pattern"_s, u"<none>"_s, m_services->settingsFile), u"<none>"_s);
    }

    void rootWithSubFoldersAsksFirst()
    {
        choose({1});
        // With the root folder and sub-folders on, the window first warns that the walk may take
        // long and asks OK or Cancel; cancelling leaves that question as the only record.
        QVERIFY(m_window->pane()->S_SetFolder(u"/"_s));
        m_prompt.answerMessage(MsgAnswer::Cancel);
        m_window->S_Output();
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, u"ドライブのルートを指定していると、かなりの時間がかかる場合があります。\r\n"
                                       u"それでもよろしいですか？"_s);
        QCOMPARE(m_prompt.last().buttons, MsgButtons::OkCancel);
    }

    void textListWalksSubFoldersInOrder()
    {
        // Codes 7, 18 and 9: the path column is 16 wide because of sub/deeper/c.log, two blanks
        // follow, then sizes are right-aligned to the 7 characters of 1,234BT.
        choose({7, 18, 9});
        child<QLineEdit>(u"txtPattern"_s)->setText(u"*.txt;*.log"_s);
        const QString path = out() + u"/list.txt"_s;
        outputTo(path, kSaved);
        QCOMPARE(m_prompt.records().first().file.title, u"テキストに名前を付けて保存"_s);
        // Top-folder files come first, then sub, then sub/deeper, and the file ends with an extra
        // CRLF.
        QCOMPARE(Cp932::decode(contents(path)).text,
                 u"A.txt                 0BT\r\n"
                 u"b.txt             1,234BT\r\n"
                 u"sub/日本.txt          5BT\r\n"
                 u"sub/deeper/c.log      7BT\r\n\r\n"_s);
        // After a successful output the pattern is saved to the settings file.
        QCOMPARE(modINI::F_ReadIni(u"FileList"_s, u"Pattern"_s, u"<none>"_s, m_services->settingsFile), u"*.txt;*.log"_s);
    }

    void separatedListWithoutSubFolders()
    {
        choose({0, 1, 18, 10});
        m_window->S_SetUseSub(false);
        m_window->S_SetFileType(1);
        // Created after the pane was set, yet listed, because the walk happens at output time;
        // sizes use code 10, so 1234 gives 1.2KB and 2048 gives 2.0KB.
        QVERIFY(put(work() + u"/x,y.txt"_s, 2048));
        const QString path = out() + u"/list.csv"_s;
        outputTo(path, kSaved);
        // Without sub-folders only the three top-level files appear, and the name holding a comma
        // is quoted.
        QCOMPARE(contents(path), Cp932::encode(u"No,ファイル名,サイズ\r\n1,A.txt,0BT\r\n2,b.txt,1.2KB\r\n"
                                                u"3,\"x,y.txt\",2.0KB\r\n\r\n"_s).bytes);
    }

    void sheetIsWritten()
    {
        choose({5, 15});
        m_window->S_SetFileType(3);
        const QString path = out() + u"/list.xlsx"_s;
        outputTo(path, kSaved);
        QCOMPARE(m_prompt.records().first().file.defaultExtension, u"xlsx"_s);
        // The save dialog is asked for the xlsx extension, and the file starts with PK, the zip
        // signature.
        QVERIFY(contents(path).startsWith("PK"));
    }

    void unwritableTargetIsReported()
    {
        choose({1});
        // The target lies under a regular file, so saving fails with a Critical message that opens
        // with the failure heading.
        m_prompt.answerFiles({work() + u"/b.txt/list.txt"_s});
        m_prompt.answerMessage(MsgAnswer::Ok);
        m_window->S_Output();
        QVERIFY(m_prompt.last().text.startsWith(u"ファイル保存失敗！\r\n"_s));
        QCOMPARE(m_prompt.last().icon, MsgIcon::Critical);
    }

    void stopDuringTheWalkAsksForNoFile()
    {
        choose({1});
        bool busyWhileWalking = false;
        // The yield hook runs during the walk, so it sees the busy state (Output disabled with the
        // analysing text, Stop enabled) and then presses Stop.
        m_window->search().setYield([this, &busyWhileWalking] {
            busyWhileWalking = !child<QPushButton>(u"cmdOutput"_s)->isEnabled()
                && child<QPushButton>(u"cmdOutput"_s)->text() == u"フォルダ解析中..."_s
                && child<QPushButton>(u"cmdStop"_s)->isEnabled();
            child<QPushButton>(u"cmdStop"_s)->click();
        }, 0);
        m_prompt.answerMessage(MsgAnswer::Ok);
        m_window->S_Output();
        QVERIFY(busyWhileWalking);
        // Only the stop message was shown, so no save dialog was opened.
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, u"ファイルリストの作成を中止しました。"_s);
        QVERIFY(child<QPushButton>(u"cmdOutput"_s)->isEnabled());
        // The Output button's label and enabled state are restored after the stop.
        QCOMPARE(child<QPushButton>(u"cmdOutput"_s)->text(), u"出力開始(&E)"_s);
    }

    void settingsLoadAppends()
    {
        // Saves the seven recommended codes, switch off, type 2, pattern *.txt and the sub folder,
        // asking for the path through the file prompt.
        m_window->S_Recommend();
        m_window->S_SetUseSub(false);
        m_window->S_SetFileType(2);
        child<QLineEdit>(u"txtPattern"_s)->setText(u"*.txt"_s);
        QVERIFY(m_window->pane()->S_SetFolder(work() + u"/sub"_s));
        const QString path = out() + u"/set.fls"_s;
        m_prompt.answerFiles({path});
        m_window->S_SaveSettings();

        // Back to other choices, then load twice: the list doubles past the limit of "追加".
        m_window->S_SetUseSub(true);
        m_window->S_SetFileType(0);
        QVERIFY(m_window->pane()->S_SetFolder(work()));
        m_window->S_Clear();
        for (int i = 0; i < 2; ++i) {
            m_prompt.answerFiles({path});
            m_window->S_LoadSettings();
        }
        // Each load appends its seven codes, so two loads give 14, beyond the 10 that S_Add
        // allows; the other settings are replaced.
        QCOMPARE(list()->count(), 14);
        QVERIFY(!child<QCheckBox>(u"chkSub"_s)->isChecked());
        QCOMPARE(child<QComboBox>(u"cboFile"_s)->currentIndex(), 2);
        QCOMPARE(m_window->pane()->folder(), work() + u"/sub"_s);
        QCOMPARE(child<QLineEdit>(u"txtPattern"_s)->text(), u"*.txt"_s);
        // The first record is the save dialog with its title.
        QCOMPARE(m_prompt.records().first().file.title, u"設定ファイルを保存"_s);
    }

    void hubOpensTheWindow()
    {
        frmMain hub(*m_services);
        S_RegisterToolWindows(hub);
        // Tool number 7 opens this window through the hub.
        hub.S_GoTool(7);
        QWidget* tool = hub.toolWindow(u"frmFileList"_s);
        QVERIFY(tool);
        QVERIFY(tool->isVisible());
        tool->close();
    }
};

QTEST_MAIN(tst_frmFileList)
#include "tst_frmFileList.moc"
