/*
 * Drives the rename window through its named child widgets, inside a fresh temporary home for each
 * test. The prompt, shell and clock are scripted and reach the window through SharedServices. Each
 * test makes files under the home's files folder, opens the window on that folder, and sets fields
 * or calls slots. It then clicks buttons by object name and checks the files on disk, the window's
 * target list, the prompt's recorded messages and the daily log file. init must run before
 * openWindow, because the services and folders the window uses are made there. Answers to
 * questions are queued on the prompt before the click that asks them.
 */
#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "common/clsDTPicker.h"
#include "common/modINI.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/rename/frmReName.h"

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

#include <sys/stat.h>

using namespace Qt::StringLiterals;

class tst_frmReName : public QObject {
    Q_OBJECT
private:
    // Replaced in every init, so each test starts from an empty tree; replacing it destroys the
    // previous QTemporaryDir, which removes its folder.
    std::unique_ptr<QTemporaryDir> m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    // Starts at the same instant cleanup restores, so the window title and the log file name can
    // be compared literally; only renameAndUndo moves it.
    ManualClock m_clock{QDateTime(QDate(2026, 5, 1), QTime(9, 5, 1))};
    std::unique_ptr<SharedServices> m_services;
    // QPointer reads as null when no window was opened or the window is already gone, so cleanup's
    // delete is harmless in both cases.
    QPointer<frmReName> m_window;

    QString folder() const { return m_home->path() + u"/files"_s; }
    // The log name carries the clock's day; tests check only whether it exists, to tell whether a
    // batch was written.
    QString logFile() const { return m_home->path() + u"/data/rename_20260501.log"_s; }
    template <typename T> T* child(const QString& name) const
    {
        // findChild searches the whole widget tree by object name; qFatal stops the run because
        // QVERIFY cannot be used in a function that returns a pointer.
        T* found = m_window->findChild<T*>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    QComboBox* combo(const QString& name) const { return child<QComboBox>(name); }
    QLineEdit* edit(const QString& name) const { return child<QLineEdit>(name); }
    void click(const QString& name) const { child<QPushButton>(name)->click(); }
    QStringList filesOnDisk() const
    {
        // Hidden files are counted too, and the name sort makes the result comparable with ordered
        // expected lists.
        QStringList names = QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        return names;
    }
    void makeFiles(const QStringList& names)
    {
        for (const QString& n : names) {
            QFile f(folder() + u'/' + n);
            // Opening for writing creates an empty file, which QFile closes at the end of the loop
            // body; a failed QVERIFY returns only from this helper, but QTest still records the
            // failure.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
    void openWindow()
    {
        m_window = new frmReName(*m_services);
        // The folder must be set before the target list is read; S_SetFolder reports whether it
        // was accepted.
        QVERIFY(m_window->filePane()->S_SetFolder(folder()));
    }
    QStringList listed() const
    {
        QStringList names;
        // Names come in the order of targetItems, which is the order that moves, sorts and deletes
        // act on.
        for (const ReNameItem& item : m_window->targetItems())
            names.append(item.name);
        return names;
    }
    void chooseMode(int mode) { m_window->S_SelectMode(mode); }
    QString lastMessage() const { return m_prompt.last().text; }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(QDir().mkpath(m_home->path() + u"/data"_s));
        // Services get bin and data folders under the home, each with a trailing slash; data is
        // created first so the log written there has a parent.
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock},
                                                      m_home->path() + u"/bin/"_s, m_home->path() + u"/data/"_s);
    }
    void cleanup()
    {
        // renameAndUndo moves the clock past midnight, so it is reset before the next test checks
        // a title or log name.
        m_clock.set(QDateTime(QDate(2026, 5, 1), QTime(9, 5, 1)));
        // The window was built on *m_services, so it is deleted before the services are reset.
        delete m_window;
        m_prompt.clear();
        m_services.reset();
    }

    void startsWithItsDefaults()
    {
        makeFiles({u"b.txt"_s, u"a.txt"_s});
        openWindow();
        QCOMPARE(m_window->windowTitle(), u"いれかえ屋  2026/05/01(金)"_s);
        // The files are created b first, but the list shows them by name.
        QCOMPARE(listed(), (QStringList{u"a.txt"_s, u"b.txt"_s}));
        QVERIFY(!child<QPushButton>(u"cmdUndo"_s)->isEnabled());
        QVERIFY(!edit(u"txtSearch"_s)->isEnabled());
        QVERIFY(!combo(u"cboSP"_s)->isEnabled());
        QCOMPARE(edit(u"txtStart"_s)->text(), u"1"_s);
        QCOMPARE(combo(u"cboDigits"_s)->currentText(), u"Auto"_s);
        // No creation time can be set on Linux: that row is there, off, and says why.
        QCheckBox* creation = child<QCheckBox>(u"chkStamp(0)"_s);
        QVERIFY(!creation->isEnabled());
        QVERIFY(!creation->isChecked());
        QVERIFY(!creation->toolTip().isEmpty());
        QVERIFY(child<QCheckBox>(u"chkStamp(1)"_s)->isChecked());
        // Only the read-only box, index 0, is enabled; readOnly relies on it.
        for (int i = 1; i < 4; ++i)
            QVERIFY(!child<QCheckBox>(u"chkAttr(%1)"_s.arg(i))->isEnabled());
    }

    // The boxes are checked in order; each refusal names what is missing and renames nothing.
    void checks_data()
    {
        // Each row gives the mode, the text fields, the digits combo index, the extension and the
        // exact sequence of prompt texts a click must show.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("start not a number") << 0 << u"p"_s << QString() << u"x1"_s << 0 << QString()
                                            << QStringList{u"開始数です"_s};
        // A string of spaces counts as blank; the first message is a question, and answering No
        // leads to the refusal after it.
        QTest::newRow("blank string, only numbers refused") << 0 << u"  "_s << QString() << u"1"_s << 0 << QString()
            << QStringList{u"文字列が空です。連番だけでよいですか？"_s, u"文字列を入力してください"_s};
        // With twelve files, digits index 1 is too small, so the count check refuses.
        QTest::newRow("digits too few") << 0 << u"p"_s << QString() << u"1"_s << 1 << QString()
                                        << QStringList{u"ファイル数が指定の桁数を超えています"_s};
        QTest::newRow("mode 2 blank string") << 2 << QString() << QString() << u"1"_s << 0 << QString()
                                             << QStringList{u"文字列を入力してください"_s};
        QTest::newRow("mode 4 no search text") << 4 << u"x"_s << QString() << u"1"_s << 0 << QString()
                                               << QStringList{u"置換元の文字列を入力してください"_s};
        QTest::newRow("mode 4 blank replacement refused") << 4 << QString() << u"a"_s << u"1"_s << 0 << QString()
            << QStringList{u"置換後の文字列が空ですが、よろしいですか？"_s, u"置換後の文字列を入力してください"_s};
        // As with the string, an extension of only spaces counts as blank.
        QTest::newRow("mode 5 blank extension") << 5 << QString() << QString() << u"1"_s << 0 << u" "_s
                                                << QStringList{u"変換後の拡張子を入力してください"_s};
    }
    void checks()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(QString, start);
        QFETCH(int, digits);
        QFETCH(QString, ext);
        QFETCH(QStringList, messages);
        QStringList names;
        // Names f00 to f11 are padded to two digits, so the name sort keeps them in creation order
        // for the comparison with filesOnDisk.
        for (int i = 0; i < 12; ++i)
            names.append(u"f%1.jpg"_s.arg(i, 2, 10, QChar(u'0')));
        makeFiles(names);
        openWindow();
        chooseMode(mode);
        edit(u"txtString"_s)->setText(text);
        edit(u"txtSearch"_s)->setText(search);
        edit(u"txtStart"_s)->setText(start);
        edit(u"txtExt"_s)->setText(ext);
        combo(u"cboDigits"_s)->setCurrentIndex(digits);
        // Only messages caused by the click should be recorded, not any shown while the window was
        // opened.
        m_prompt.clear();
        // Rows with two messages start with a question; No is queued so that the refusal follows
        // it.
        if (messages.size() > 1)
            m_prompt.answerMessage(MsgAnswer::No);
        click(u"cmdReName"_s);
        QStringList shown;
        for (const auto& r : m_prompt.records())
            shown.append(r.text);
        QCOMPARE(shown, messages);
        // A refusal leaves every name as it was, counts no batch and writes no log.
        QCOMPARE(filesOnDisk(), names);
        QCOMPARE(m_window->batchNumber(), 0);
        QVERIFY(!QFile::exists(logFile()));
    }

    void emptyListRefused()
    {
        // The files folder is empty here, so the target list is empty too.
        openWindow();
        click(u"cmdReName"_s);
        QCOMPARE(lastMessage(), u"変換するファイルを選択してください"_s);
    }

    // The worked example: twelve photos become photo01 ... photo12, shown first in the preview,
    // logged, and undone.
    void renameAndUndo()
    {
        QStringList names;
        for (int i = 1; i <= 12; ++i)
            names.append(u"IMG_%1.jpg"_s.arg(i, 4, 10, QChar(u'0')));
        makeFiles(names);
        openWindow();
        edit(u"txtString"_s)->setText(u"photo"_s);
        QStringList expected;
        for (int i = 1; i <= 12; ++i)
            expected.append(u"photo%1.jpg"_s.arg(i, 2, 10, QChar(u'0')));
        QCOMPARE(m_window->previewNames(), expected);
        click(u"cmdReName"_s);
        QCOMPARE(lastMessage(), u"一括リネーム終了"_s);
        QCOMPARE(filesOnDisk(), expected);
        QCOMPARE(listed(), expected);
        // The batch counter goes from 0 to 1, and undo is enabled only after this batch.
        QCOMPARE(m_window->batchNumber(), 1);
        QVERIFY(QFile::exists(logFile()));
        QVERIFY(child<QPushButton>(u"cmdUndo"_s)->isEnabled());
        m_clock.set(QDateTime(QDate(2026, 5, 2), QTime(0, 0, 1)));   // past midnight: still that day's log
        click(u"cmdUndo"_s);
        QCOMPARE(lastMessage(), u"アンドゥ終了"_s);
        // Undo puts back exactly the names the files had before.
        QCOMPARE(filesOnDisk(), names);
        QVERIFY(!child<QPushButton>(u"cmdUndo"_s)->isEnabled());
    }

    // Two files would get one name: refused before anything is renamed.
    void collisionRefusedBeforeRenaming()
    {
        makeFiles({u"a.txt"_s, u"a.log"_s, u"b.txt"_s});
        openWindow();
        // Mode 5 with extension bak maps both a.txt and a.log to a.bak, so the whole batch is
        // refused.
        chooseMode(5);
        edit(u"txtExt"_s)->setText(u"bak"_s);
        click(u"cmdReName"_s);
        // The refusal names the clashing target name.
        QVERIFY(lastMessage().contains(u"同じ名前「a.bak」"_s));
        QCOMPARE(filesOnDisk(), (QStringList{u"a.log"_s, u"a.txt"_s, u"b.txt"_s}));
        QCOMPARE(m_window->batchNumber(), 0);
    }

    // A name of code page 932 bytes from old media gets its reading.
    void cp932NameRepaired()
    {
        // The raw bytes are appended to the encoded folder path and passed to fopen, so the name
        // on disk is exactly these bytes and not a UTF-8 form of some text.
        const QByteArray raw = QFile::encodeName(folder()) + "/\x93\xfa\x96\x7b.txt";
        FILE* f = ::fopen(raw.constData(), "w");
        QVERIFY(f);
        ::fclose(f);
        openWindow();
        // The list shows the readable name, but the item is marked not valid because its name on
        // disk is not in that form.
        QCOMPARE(listed(), QStringList{u"日本.txt"_s});
        QVERIFY(!m_window->targetItems().first().valid);
        chooseMode(6);
        // Mode 6 with cboSP at index 13 is the setting this test uses to rewrite the name.
        combo(u"cboSP"_s)->setCurrentIndex(13);
        click(u"cmdReName"_s);
        QCOMPARE(lastMessage(), u"一括リネーム終了"_s);
        // After the rename the name on disk reads back as the same text through the normal file
        // name encoding, so the item becomes valid.
        QCOMPARE(filesOnDisk(), QStringList{u"日本.txt"_s});
        QVERIFY(m_window->targetItems().first().valid);
    }

    void listMoves_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("expected");
        // If the first row is among those selected, moving up is refused for the whole selection,
        // even for row 2.
        QTest::newRow("first selected, up: nothing moves") << QList<int>{0, 2} << true
                                                           << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        // Rows c and d move up together past b: a b c d becomes a c d b.
        QTest::newRow("block up") << QList<int>{2, 3} << true << QStringList{u"a"_s, u"c"_s, u"d"_s, u"b"_s};
        // Rows a and b move down together past c: a b c d becomes c a b d.
        QTest::newRow("block down") << QList<int>{0, 1} << false << QStringList{u"c"_s, u"a"_s, u"b"_s, u"d"_s};
        QTest::newRow("last selected, down: nothing moves") << QList<int>{3} << false
                                                            << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    }
    void listMoves()
    {
        QFETCH(QList<int>, selected);
        QFETCH(bool, up);
        QFETCH(QStringList, expected);
        makeFiles({u"a"_s, u"b"_s, u"c"_s, u"d"_s});
        openWindow();
        for (int i : selected)
            m_window->targetList()->item(i)->setSelected(true);
        // cmdList(0) moves up and cmdList(1) moves down.
        click(up ? u"cmdList(0)"_s : u"cmdList(1)"_s);
        QCOMPARE(listed(), expected);
    }

    void deleteKeepsAPlace()
    {
        makeFiles({u"a"_s, u"b"_s, u"c"_s});
        openWindow();
        QListWidget* list = m_window->targetList();
        list->setCurrentRow(2);
        list->item(2)->setSelected(true);
        // cmdList(3) removes the selected rows from the list.
        click(u"cmdList(3)"_s);
        QCOMPARE(listed(), (QStringList{u"a"_s, u"b"_s}));
        // After the last row is removed, the new last row becomes current and selected.
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(list->item(1)->isSelected());
    }

    void sortBySizeReversed()
    {
        makeFiles({u"small"_s, u"big"_s, u"mid"_s});
        // small stays at 0 bytes, mid gets 20 and big gets 300, so all three sizes differ.
        for (auto [name, size] : {std::pair{u"big"_s, 300}, std::pair{u"mid"_s, 20}}) {
            QFile f(folder() + u'/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(size, 'x'));
        }
        openWindow();
        // Sort 5 orders by size from largest to smallest, and sort 4 from smallest to largest.
        m_window->S_Sort(5);
        QCOMPARE(listed(), (QStringList{u"big"_s, u"mid"_s, u"small"_s}));
        m_window->S_Sort(4);
        QCOMPARE(listed(), (QStringList{u"small"_s, u"mid"_s, u"big"_s}));
    }

    // Read-only clears every write bit; clearing it gives the owner's back, and only to a file
    // that had no write bit at all.
    void readOnly_data()
    {
        QTest::addColumn<bool>("check");
        QTest::addColumn<uint>("before");
        QTest::addColumn<uint>("after");
        // 0664 becomes 0444 when read-only is set; 0444 becomes 0644 when it is cleared; 0460
        // keeps its group write bit, so clearing changes nothing.
        QTest::newRow("set") << true << 0664u << 0444u;
        QTest::newRow("clear a read-only file") << false << 0444u << 0644u;
        QTest::newRow("clear leaves a group-writable file") << false << 0460u << 0460u;
    }
    void readOnly()
    {
        QFETCH(bool, check);
        QFETCH(uint, before);
        QFETCH(uint, after);
        makeFiles({u"a"_s});
        const QByteArray path = QFile::encodeName(folder() + u"/a"_s);
        // The mode is set before the window opens so the window reads it as prepared, with no
        // influence from the umask used at creation.
        QCOMPARE(::chmod(path.constData(), before), 0);
        openWindow();
        m_window->S_ShowFrame(1);
        child<QCheckBox>(u"chkAttr(0)"_s)->setChecked(check);
        click(u"cmdAttr"_s);
        QCOMPARE(lastMessage(), u"一括属性変更終了"_s);
        struct stat st {};
        QCOMPARE(::stat(path.constData(), &st), 0);
        // Masking with 07777 drops the file type bits from st_mode, leaving only the permission
        // bits.
        QCOMPARE(uint(st.st_mode & 07777), after);
    }

    void timeStamps()
    {
        makeFiles({u"a"_s, u"b"_s});
        openWindow();
        m_window->S_ShowFrame(1);
        // The date and time pickers hold QDateTimeEdit widgets; the test sets those inner editors
        // directly.
        auto* date = child<QWidget>(u"picDate(1)"_s)->findChild<QDateTimeEdit*>();
        auto* time = child<QWidget>(u"picTime(1)"_s)->findChild<QDateTimeEdit*>();
        date->setDate(QDate(2001, 2, 3));
        time->setTime(QTime(4, 5, 6));
        // Row 1 stays checked and row 2 is turned off, so the modification time takes the picked
        // value and the access time does not.
        child<QCheckBox>(u"chkStamp(2)"_s)->setChecked(false);
        click(u"cmdStamp"_s);
        QCOMPARE(lastMessage(), u"一括タイムスタンプ変更終了"_s);
        // The picked date and time are taken as local time, as QDateTime builds them.
        const qint64 wanted = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)).toSecsSinceEpoch();
        for (const char* name : {"/a", "/b"}) {
            struct stat st {};
            QCOMPARE(::stat((QFile::encodeName(folder()) + name).constData(), &st), 0);
            QCOMPARE(qint64(st.st_mtim.tv_sec), wanted);
            QVERIFY(qint64(st.st_atim.tv_sec) != wanted);
        }
        // Row 0 cannot be checked on this system, so with row 1 also off no row is left to change.
        child<QCheckBox>(u"chkStamp(1)"_s)->setChecked(false);
        click(u"cmdStamp"_s);
        QCOMPARE(lastMessage(), u"どの日時を変更するかチェックが入っていません！"_s);
    }

    void filterThroughTheDialog()
    {
        makeFiles({u"a.jpg"_s, u"b.gif"_s, u"c.txt"_s});
        openWindow();
        QString given;
        // The injected dialog records the pattern it is given and returns a new one, replacing any
        // real dialog.
        m_window->setExtensionDialog([&given](const QString& current) {
            given = current;
            return u"*.jpg;*.GIF"_s;
        });
        child<QAction>(u"mnuEditFilter"_s)->trigger();
        // The default pattern matches every file.
        QCOMPARE(given, u"*.*"_s);
        // b.gif is kept by *.GIF, so the pattern match ignores case.
        QCOMPARE(listed(), (QStringList{u"a.jpg"_s, u"b.gif"_s}));
        QCOMPARE(child<QAction>(u"mnuEditFilter"_s)->text(), u"拡張子で絞る(変更済)(&D)"_s);
        // The chosen pattern is stored under ReName/Pattern in the settings file.
        QCOMPARE(modINI::F_ReadIni(u"ReName"_s, u"Pattern"_s, QString(), m_services->settingsFile), u"*.jpg;*.GIF"_s);
    }

    void saveFolderAsks()
    {
        openWindow();
        // Saving the folder asks first, so Yes is queued before the menu action.
        m_prompt.answerMessage(MsgAnswer::Yes);
        child<QAction>(u"mnuFileSave"_s)->trigger();
        QCOMPARE(modINI::F_ReadIni(u"ReName"_s, u"Folder"_s, QString(), m_services->settingsFile), folder());
    }
};

QTEST_MAIN(tst_frmReName)
#include "tst_frmReName.moc"
