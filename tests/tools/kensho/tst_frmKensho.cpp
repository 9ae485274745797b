/*
 * Drives the frmKensho window over a KenshoBook file in a temporary home folder, with a scripted
 * prompt, a recording shell and a manual clock. initTestCase builds the shared services once. Each
 * test writes a data file or leaves none and opens a fresh window with makeWindow. It then clicks
 * widgets, triggers menu actions or answers prompts, and checks the widgets, the clipboard, the
 * prompt records and the bytes saved on close. Edits change only the book in memory; the file is
 * written when the window closes, and a failed save becomes a yes/no question before closing.
 */
#include "common/SharedServices.h"
#include "hub/ToolRegistry.h"
#include "hub/frmMain.h"
#include "platform/Cp932.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestFiles.h"
#include "tools/kensho/frmKensho.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty bytes, so contains checks on it fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using TestFiles::put;

} // namespace

class tst_frmKensho : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    // The clock never moves, so the date in the window title is known in advance.
    ManualClock m_clock{QDateTime(QDate(2026, 5, 1), QTime(9, 5, 1))};
    std::unique_ptr<SharedServices> m_services;
    // QPointer becomes null if the window is destroyed elsewhere, so deleting it in makeWindow and
    // cleanup cannot free a widget twice.
    QPointer<frmKensho> m_window;

    QString dat() const { return m_home.filePath(u"kensho.dat"_s); }
    template <typename T> T* child(const QString& name) const
    {
        T* found = m_window->findChild<T*>(name);
        // QVERIFY returns from the function it sits in, so it is wrapped in a lambda to work in a
        // function that returns a pointer; a missing child is logged by name, but a null pointer
        // is still returned.
        [&] { QVERIFY2(found, qPrintable(name)); }();
        return found;
    }
    // Widgets are found by object names indexed by field number, e.g. cmdCopy(5) for the copy
    // button of field 5.
    QPushButton* button(int field) const { return child<QPushButton>(u"cmdCopy(%1)"_s.arg(field)); }
    QLabel* label(int field) const { return child<QLabel>(u"lblTitle(%1)"_s.arg(field)); }
    void makeWindow()
    {
        // Replaces any earlier window so that each test sees a window built from the file as it is
        // now.
        delete m_window;
        m_window = new frmKensho(*m_services);
        m_window->show();
    }
    void writeFile(const QString& text)
    {
        // Field 0 of set 0 gets the given text encoded in code page 932, and field 0 of set 1 gets
        // "parent", which choosingASetShowsItsFields reads back.
        QVERIFY(put(dat(), "[DataType1]\r\nData_0=" + Cp932::encode(text).bytes + "\r\n[DataType2]\r\nData_0=parent\r\n"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // HOME is set to the temporary folder before any services are built, so any lookup of HOME
        // during the run resolves there.
        qputenv("HOME", m_home.path().toUtf8());
        const Platform platform{&m_prompt, &m_shell, &m_clock};
        // The temporary folder serves as both folders SharedServices takes;
        // failedSaveAsksBeforeClosing changes only the second one to make saves fail.
        m_services = std::make_unique<SharedServices>(platform, m_home.path(), m_home.path());
    }
    void init()
    {
        QFile::remove(dat());
        QDir(dat()).removeRecursively();
        // Prompt answers and records and the shell calls are cleared so that each test counts only
        // its own.
        m_prompt.clear();
        m_shell.clear();
    }
    void cleanup()
    {
        // Closing first lets the window run its close handling, the save included, before it is
        // deleted.
        if (m_window && m_window->isVisible())
            m_window->close();
        delete m_window;
    }

    void opensWithTheFirstSet()
    {
        writeFile(u"山田 & 子"_s);
        makeWindow();
        // The title holds the clock's date with its weekday, two spaces after the tool's name.
        QCOMPARE(m_window->windowTitle(), u"おうぼ帳  2026/05/01(金)"_s);
        QCOMPARE(m_window->pos(), QPoint(80, 80));
        QVERIFY(m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!m_window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(child<QAction>(u"mnuTop"_s)->isChecked());
        auto* type = child<QComboBox>(u"cboType"_s);
        QCOMPARE(type->count(), 3);
        QCOMPARE(type->currentText(), u"自宅"_s);
        QCOMPARE(type->toolTip(), u"種類を選択して下さい"_s);
        QCOMPARE(label(0)->text(), u"氏名"_s);
        QCOMPARE(label(12)->text(), u"年齢"_s);
        QVERIFY(label(12)->isVisible());
        // "&" is shown, not taken for an underlined access key.
        QCOMPARE(button(0)->text(), u"山田 && 子"_s);
        QCOMPARE(button(1)->text(), QString());
        // Tooltips name the field by its label, here field 5 of the home set.
        QCOMPARE(label(5)->toolTip(), u"クリックで「住所」を設定します"_s);
        QCOMPARE(button(5)->toolTip(), u"クリックで「住所」をクリップボードへコピーします"_s);
        // Opening an ordinary file raises no prompt.
        QVERIFY(m_prompt.records().isEmpty());
    }

    void choosingASetShowsItsFields_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("lastRows");
        QTest::newRow("parents") << 1 << u"氏名"_s << u"parent"_s << false;
        QTest::newRow("office") << 2 << u"名前"_s << QString() << false;
        QTest::newRow("home again") << 0 << u"氏名"_s << u"mine"_s << true;
    }
    void choosingASetShowsItsFields()
    {
        QFETCH(int, set);
        QFETCH(QString, first);
        QFETCH(QString, text);
        QFETCH(bool, lastRows);
        writeFile(u"mine"_s);
        makeWindow();
        auto* type = child<QComboBox>(u"cboType"_s);
        // Selecting a different set first makes the second call a real change even for set 0, the
        // set the window opens with; for 0 the index goes to 1 and back.
        type->setCurrentIndex((set + 1) % 3);
        type->setCurrentIndex(set);
        QCOMPARE(m_window->shownSet(), set);
        QCOMPARE(label(0)->text(), first);
        QCOMPARE(button(0)->text(), text);
        QCOMPARE(label(8)->toolTip(), u"クリックで「%1」を設定します"_s.arg(KenshoBook::F_Label(set, 8)));
        // Fields 11 and 12 are hidden outside the home set, while field 10 stays visible in every
        // set.
        QCOMPARE(label(11)->isVisible(), lastRows);
        QCOMPARE(button(12)->isVisible(), lastRows);
        QVERIFY(button(10)->isVisible());
        // Switching the shown set leaves the stored text of set 0 as it was.
        QCOMPARE(m_window->book().text(0, 0), u"mine"_s);
    }

    void buttonsCopyTheirText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("text") << u"山田 & 子"_s;
        QTest::newRow("empty field empties the clipboard") << QString();
    }
    void buttonsCopyTheirText()
    {
        QFETCH(QString, stored);
        writeFile(stored);
        makeWindow();
        // The clipboard starts non-empty, so the empty row proves that the click overwrote it.
        QGuiApplication::clipboard()->setText(u"before"_s);
        QTest::mouseClick(button(0), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), stored);
    }

    void labelsEditTheirField_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("typed, spaces kept") << std::optional<QString>(u" 鈴木 "_s) << u" 鈴木 "_s << QString();
        QTest::newRow("cancelled") << std::optional<QString>() << u"old"_s << QString();
        // Cancel, an empty answer and half-width spaces alone all keep the old text, and none of
        // them prompts again.
        QTest::newRow("empty") << std::optional<QString>(QString()) << u"old"_s << QString();
        QTest::newRow("spaces only") << std::optional<QString>(u"   "_s) << u"old"_s << QString();
        // A full-width space alone counts as text and replaces the old value.
        QTest::newRow("full-width space") << std::optional<QString>(u"　"_s) << u"　"_s << QString();
        // Refused text keeps the old value and adds a second prompt holding the refusal message.
        QTest::newRow("line break") << std::optional<QString>(u"a\nb"_s) << u"old"_s << u"改行は入力できません。"_s;
        QTest::newRow("emoji") << std::optional<QString>(u"😀"_s) << u"old"_s << u"「😀」は保存できない文字です。"_s;
    }
    void labelsEditTheirField()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, shown);
        QFETCH(QString, refusal);
        writeFile(u"old"_s);
        makeWindow();
        m_prompt.answerInput(answer);
        QTest::mouseClick(label(0), Qt::LeftButton);
        QCOMPARE(m_prompt.records().first().kind, ScriptedPrompt::Kind::Input);
        QCOMPARE(m_prompt.records().first().text, u"氏名"_s);
        QCOMPARE(m_prompt.records().first().title, u"入力してけれ"_s);
        // The prompt opens with the field's label as its text and the current value filled in.
        QCOMPARE(m_prompt.records().first().value, u"old"_s);
        QCOMPARE(button(0)->text(), shown);
        QCOMPARE(m_prompt.records().size(), refusal.isEmpty() ? 1 : 2);
        if (!refusal.isEmpty())
            QCOMPARE(m_prompt.last().text, refusal);
        // Nothing is written before the window closes.
        QVERIFY(bytesOf(dat()).contains("Data_0=old\r\n"));
    }

    void closingWritesEveryField()
    {
        makeWindow();
        // No file exists before the close, so the window starts from empty fields.
        QVERIFY(!QFileInfo::exists(dat()));
        child<QComboBox>(u"cboType"_s)->setCurrentIndex(2);
        m_prompt.answerInput(u"会社"_s);
        // S_Edit(0) edits field 0 of the set now shown, here set 2, which is saved under
        // [DataType3].
        m_window->S_Edit(0);
        // mnuEnd closes the window, and closing writes the file.
        child<QAction>(u"mnuEnd"_s)->trigger();
        QVERIFY(!m_window->isVisible());
        const QByteArray saved = bytesOf(dat());
        QVERIFY(saved.contains("[DataType3]\r\nData_0=" + Cp932::encode(u"会社").bytes + "\r\n"));
        // Of the 39 keys in three sections only one holds text, so 38 end right after '='.
        QCOMPARE(saved.count("=\r\n"), 38);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(dat()).constData(), &st), 0);
        // Only the rwx bits are compared; the saved file is readable and writable by its owner
        // only.
        QCOMPARE(int(st.st_mode & 0777), 0600);
    }

    void failedSaveAsksBeforeClosing()
    {
        const Platform platform{&m_prompt, &m_shell, &m_clock};
        // The data folder gone does not exist, so the save on close fails.
        SharedServices nowhere(platform, m_home.path(), m_home.filePath(u"gone"_s));
        m_window = new frmKensho(nowhere);
        m_window->show();
        m_prompt.answerInput(u"x"_s);
        m_window->S_Edit(1);
        m_prompt.answerMessage(MsgAnswer::No);
        // Answering No keeps the window open.
        QVERIFY(!m_window->close());
        QVERIFY(m_prompt.last().text.startsWith(u"おうぼ帳のファイルを作れませんでした。"_s));
        // The question repeats the save error and then asks whether to close without saving.
        QVERIFY(m_prompt.last().text.endsWith(u"変更を保存せずに閉じますか？"_s));
        QCOMPARE(m_prompt.last().buttons, MsgButtons::YesNo);
        m_prompt.answerMessage(MsgAnswer::Yes);
        // Yes closes the window even though nothing could be saved.
        QVERIFY(m_window->close());
        delete m_window; // it uses the services of this test
    }

    void unreadableFileIsReportedAndLeftAlone()
    {
        // A folder where the data file should be cannot be read as the file.
        QVERIFY(QDir().mkdir(dat()));
        makeWindow();
        // Opening reports it once, with an exclamation icon.
        QCOMPARE(m_prompt.records().size(), 1);
        QVERIFY(m_prompt.last().text.contains(u"読めませんでした"_s));
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        QVERIFY(m_window->close());
        // Closing raises no second prompt and leaves the folder in place, since the book refuses
        // to save over an unreadable path.
        QCOMPARE(m_prompt.records().size(), 1);
        QVERIFY(QFileInfo(dat()).isDir());
    }

    void keptOnTopUntilUnchecked()
    {
        makeWindow();
        QAction* top = child<QAction>(u"mnuTop"_s);
        // Triggering the checked action turns the stay-on-top flag off; changing window flags
        // hides a Qt window, so the visibility check shows that the window is shown again.
        top->trigger();
        QVERIFY(!top->isChecked());
        QVERIFY(!m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(m_window->isVisible());
        top->trigger();
        QVERIFY(top->isChecked());
        QVERIFY(m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void helpOpensItsSection()
    {
        makeWindow();
        // An empty file named Help in the home folder is enough for the help action to reach the
        // shell.
        QVERIFY(put(m_home.filePath(u"Help"_s), {}));
        child<QAction>(u"mnuHelp"_s)->trigger();
        QCOMPARE(m_shell.calls().size(), 1);
        // Help is opened once, with this single argument.
        QCOMPARE(m_shell.calls().first().arguments, QStringList{u"[O]"_s});
    }

    void hubOpensItFromItsGrid()
    {
        frmMain hub(*m_services);
        S_RegisterToolWindows(hub);
        // Tool 15 of the hub's grid opens this window, as registered by S_RegisterToolWindows.
        hub.S_GoTool(15);
        QWidget* tool = hub.toolWindow(u"frmKensho"_s);
        QVERIFY(tool);
        QVERIFY(tool->isVisible());
        // With no data file yet, opening raises no prompt.
        QVERIFY(m_prompt.records().isEmpty());
        tool->close();
    }
};

QTEST_MAIN(tst_frmKensho)
#include "tst_frmKensho.moc"
