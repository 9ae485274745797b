/*
 * Drives the card, movie and CD windows and the print dialog over stores in a fresh temporary
 * folder. Each test first fills a store directly through CatalogStore, then builds the window with
 * open<>(), which reads the file as it starts. Prompts go through a ScriptedPrompt: it records
 * every message and file dialog for later checks and answers with whatever answerMessage or
 * answerFiles queued. A fixed ManualClock sets the day shown in window titles. Widgets are found
 * by object names such as txtField(n), cboList(n), lblPos and cmdTool(n).
 */
#include "catalogs/CatalogStore.h"
#include "catalogs/frmCD.h"
#include "catalogs/frmCard.h"
#include "catalogs/frmCatalogPrint.h"
#include "catalogs/frmMovie.h"
#include "common/SharedServices.h"
#include "platform/Cp932.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// The windows on a data folder of their own, on 12 June 2024 (a Wednesday).
class tst_frmCatalog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void launchWords_data();
    void launchWords();
    void cardShowsStoredLists_data();
    void cardShowsStoredLists();
    void newRecordAfterFive();
    void requiredFields_data();
    void requiredFields();
    void textTooLongForItsFieldIsRefused();
    void searchSwitchesToTheWorkPage();
    void searchWithoutKeyOrHit();
    void deleteAsksFirst();
    void sortOfAnEmptyStoreWarns();
    void csvExport();
    void csvFailures_data();
    void csvFailures();
    void printToPdf();
    void helpMissing();
    void hintLine_data();
    void hintLine();
    void focusColoursEnterAndEditCommands();

private:
    // The old window is destroyed before the services it was built on are replaced. cleanup()
    // keeps the same order: window first, then services.
    template <typename Window>
    Window* open()
    {
        m_window.reset();
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock}, m_dir->path(), m_dir->path());
        auto window = std::make_unique<Window>(*m_services);
        Window* raw = window.get();
        m_window = std::move(window);
        return raw;
    }
    // Returns null when the open window has no box with that index.
    QLineEdit* text(int index) const { return m_window->findChild<QLineEdit*>(u"txtField(%1)"_s.arg(index)); }
    // The position label, shown as "current / count", for example "2 / 3".
    QString position() const { return m_window->findChild<QLabel*>(u"lblPos"_s)->text(); }
    // A store of `kind` filled before a window opens it.
    void fill(CatalogKind kind, const QList<QStringList>& rows)
    {
        CatalogStore store(CatalogLayout::of(kind), m_dir->path());
        QVERIFY(store.F_Open().isEmpty());
        for (const QStringList& row : rows) {
            CatalogRecord record(store.layout());
            for (int field = 0; field < row.size(); ++field) {
                if (!row.at(field).isEmpty())
                    QVERIFY(record.setText(field, row.at(field)).isEmpty());
            }
            store.S_New();
            QVERIFY(store.F_Write(record).isEmpty());
        }
    }
    QByteArray fileBytes(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Cleared in init(), so last() and records() only see prompts from the running test.
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    // Window titles carry this day, shown with its weekday (水).
    ManualClock m_clock{QDateTime(QDate(2024, 6, 12), QTime(9, 0))};
    std::unique_ptr<SharedServices> m_services;
    // Held as the base type, so any of the three windows can be kept here and destroyed the same
    // way.
    std::unique_ptr<frmCatalog> m_window;
};

void tst_frmCatalog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompt.clear();
}

void tst_frmCatalog::cleanup()
{
    m_window.reset();
    m_services.reset();
}

void tst_frmCatalog::launchWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("kind");   // -1: refused
    // Only the exact upper-case launch words pick a layout.
    QTest::newRow("CARD") << u"CARD"_s << int(CatalogKind::Card);
    QTest::newRow("MOVIE") << u"MOVIE"_s << int(CatalogKind::Movie);
    QTest::newRow("CD") << u"CD"_s << int(CatalogKind::CD);
    // Lower case, an empty word, a leading blank or a repeated word all give a null layout, shown
    // here as -1.
    QTest::newRow("lower case") << u"card"_s << -1;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("blank before") << u" CD"_s << -1;
    QTest::newRow("two words") << u"CD CD"_s << -1;
}

void tst_frmCatalog::launchWords()
{
    QFETCH(QString, word);
    QFETCH(int, kind);
    const CatalogLayout* layout = CatalogLayout::F_FromLaunchWord(word);
    QCOMPARE(layout ? int(layout->kind) : -1, kind);
}

void tst_frmCatalog::cardShowsStoredLists_data()
{
    QTest::addColumn<QString>("blood");
    QTest::addColumn<QString>("prefecture");
    QTest::addColumn<int>("bloodIndex");
    QTest::addColumn<int>("prefectureIndex");
    QTest::newRow("AB in Kyoto") << u"AB"_s << u"京都府"_s << 4 << 26;
    // A prefecture missing from the list selects index 0 rather than failing.
    QTest::newRow("prefecture not in the list") << u"O"_s << u"江戸"_s << 3 << 0;
}

void tst_frmCatalog::cardShowsStoredLists()
{
    QFETCH(QString, blood);
    QFETCH(QString, prefecture);
    QFETCH(int, bloodIndex);
    QFETCH(int, prefectureIndex);
    // Field 2 is left blank; fields 4 and 5 carry the blood type and prefecture that the two lists
    // must show.
    fill(CatalogKind::Card, {{u"山田太郎"_s, u"ヤマダタロウ"_s, {}, u"35"_s, blood, prefecture}});
    frmCard* window = open<frmCard>();
    QCOMPARE(window->windowTitle(), u"名刺・住所管理  2024/06/12(水)"_s);
    QCOMPARE(text(0)->text(), u"山田太郎"_s);
    // Text box 3 is right-aligned.
    QCOMPARE(text(3)->alignment() & Qt::AlignRight, Qt::AlignRight);
    QCOMPARE(window->findChild<QComboBox*>(u"cboList(0)"_s)->currentIndex(), bloodIndex);
    QCOMPARE(window->findChild<QComboBox*>(u"cboList(1)"_s)->currentIndex(), prefectureIndex);
    QCOMPARE(window->findChild<QComboBox*>(u"cboList(2)"_s)->currentIndex(), 0);
    QCOMPARE(position(), u"1 / 1"_s);
    // A card window opens on page 0.
    QCOMPARE(window->page(), 0);
}

void tst_frmCatalog::newRecordAfterFive()
{
    fill(CatalogKind::CD, QList<QStringList>(5, {u"G"_s, u"T"_s}));
    frmCD* window = open<frmCD>();
    window->S_NewRecord();
    // A new record shows one past the five stored ones, with every box and check box cleared.
    QCOMPARE(position(), u"6 / 5"_s);
    QCOMPARE(text(0)->text(), QString());
    QVERIFY(!window->findChild<QCheckBox*>(u"chkFlag(0)"_s)->isChecked());
    text(0)->setText(u"ジャズ"_s);
    text(1)->setText(u"Kind of Blue"_s);
    window->findChild<QCheckBox*>(u"chkFlag(0)"_s)->setChecked(true);
    window->S_WriteRecord();
    // A successful write shows no message at all.
    QVERIFY(m_prompt.records().isEmpty());
    QCOMPARE(window->store().count(), 6);
    // Leaving and coming back to record 6 proves its title and flag were read from the store, not
    // left over in the form.
    window->S_First();
    window->S_Last();
    QCOMPARE(position(), u"6 / 6"_s);
    QCOMPARE(text(1)->text(), u"Kind of Blue"_s);
    QVERIFY(window->findChild<QCheckBox*>(u"chkFlag(0)"_s)->isChecked());
}

void tst_frmCatalog::requiredFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message");
    // The search box holds the focus before each write, so a focus that moved can be told apart
    // from one that stayed.
    QTest::addColumn<int>("focused");   // text box index, -1: the focus stays where it was
    QTest::newRow("card without name") << int(CatalogKind::Card) << QStringList{{}, u"ヤマダ"_s}
                                       << u"氏名を入力してください。"_s << 0;
    // A reading of two blanks counts as missing.
    QTest::newRow("card with a blank reading") << int(CatalogKind::Card) << QStringList{u"山田"_s, u"  "_s}
                                               << u"フリガナを入力してください。"_s << 1;
    QTest::newRow("movie without reading") << int(CatalogKind::Movie) << QStringList{u"SF"_s, u"題"_s}
                                           << u"ダイメイを入力してください。"_s << 2;
    // The genre is checked before the title and reading, which are both filled in this row.
    QTest::newRow("movie without genre") << int(CatalogKind::Movie) << QStringList{{}, u"題"_s, u"ダイ"_s}
                                         << u"ジャンルを入力してください。"_s << 0;
    // For a CD with no title, the focus is not moved into any text box.
    QTest::newRow("cd without title") << int(CatalogKind::CD) << QStringList{u"G"_s}
                                      << u"タイトルを入力してください。"_s << -1;
}

void tst_frmCatalog::requiredFields()
{
    QFETCH(int, kind);
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    QFETCH(int, focused);
    frmCatalog* window = nullptr;
    if (CatalogKind(kind) == CatalogKind::Card)
        window = open<frmCard>();
    else if (CatalogKind(kind) == CatalogKind::Movie)
        window = open<frmMovie>();
    else
        window = open<frmCD>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (CatalogKind(kind) == CatalogKind::Card)
        static_cast<frmCard*>(window)->S_ShowPage(1);
    for (int i = 0; i < texts.size(); ++i)
        text(i)->setText(texts.at(i));
    window->searchBox()->setFocus();
    window->S_WriteRecord();
    QCOMPARE(m_prompt.last().text, message);
    QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
    QCOMPARE(window->store().count(), 0);
    // A refused record leaves the file empty (or absent; fileBytes treats both the same).
    QCOMPARE(fileBytes(window->store().path()), QByteArray());
    QWidget* expected = focused < 0 ? static_cast<QWidget*>(window->searchBox()) : text(focused);
    QTRY_COMPARE(QApplication::focusWidget(), expected);
    if (CatalogKind(kind) == CatalogKind::Card)
        QCOMPARE(static_cast<frmCard*>(window)->page(), 0);
}

void tst_frmCatalog::textTooLongForItsFieldIsRefused()
{
    frmMovie* window = open<frmMovie>();
    text(0)->setText(u"SF"_s);
    // Each of these kanji takes two bytes in CP932. Twenty of them make 40 bytes, past the 30-byte
    // limit of the title field; 15 make exactly 30, which is accepted.
    text(1)->setText(QString(20, u'映'));
    text(2)->setText(u"エイ"_s);
    window->S_WriteRecord();
    QVERIFY2(m_prompt.last().text.contains(u"「題名」は 30 バイトまで"_s), qPrintable(m_prompt.last().text));
    QCOMPARE(window->store().count(), 0);
    text(1)->setText(QString(15, u'映'));
    window->S_WriteRecord();
    QCOMPARE(window->store().count(), 1);
}

void tst_frmCatalog::searchSwitchesToTheWorkPage()
{
    QStringList row{u"山田"_s, u"ヤマダ"_s};
    // Resizing to 21 entries makes index 20 the department field; the entries between stay empty.
    row.resize(21);
    row[20] = u"営業部"_s;   // 部署
    fill(CatalogKind::Card, {{u"佐藤"_s, u"サトウ"_s}, row});
    frmCard* window = open<frmCard>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->searchBox()->setText(u"営業"_s);
    window->S_Search();
    QVERIFY(m_prompt.records().isEmpty());
    // The hit is in record 2, so the window moves there without any message.
    QCOMPARE(position(), u"2 / 2"_s);
    QCOMPARE(window->page(), 1);
    // The hit field sits on page 1 and is shown in text box 14, which receives the focus.
    QTRY_COMPARE(QApplication::focusWidget(), text(14));
    QCOMPARE(window->searchBox()->text(), u"営業"_s);
    // After the search the title is the plain window name, without the day shown at opening.
    QCOMPARE(window->windowTitle(), u"名刺・住所管理"_s);
}

void tst_frmCatalog::searchWithoutKeyOrHit()
{
    fill(CatalogKind::CD, {{u"G"_s, u"abc"_s}, {u"G"_s, u"xyz"_s}});
    frmCD* window = open<frmCD>();
    // Searching with an empty search box only warns.
    window->S_Search();
    QCOMPARE(m_prompt.last().text, u"キーワードが入力されていません"_s);
    window->S_Next();
    window->searchBox()->setText(u"ABC"_s);
    // From record 2 the key cannot reach "abc" in record 1, because the search never looks back.
    // The position stays at 2.
    window->S_Search();
    QCOMPARE(m_prompt.last().text, u"キーワードは見つかりませんでした。"_s);
    QCOMPARE(m_prompt.last().icon, MsgIcon::Information);
    QCOMPARE(position(), u"2 / 2"_s);
    window->S_First();
    m_prompt.clear();
    // From record 1 the upper-case key finds "abc" silently, as matching ignores case.
    window->S_Search();
    QVERIFY(m_prompt.records().isEmpty());
    QCOMPARE(text(1)->text(), u"abc"_s);
}

void tst_frmCatalog::deleteAsksFirst()
{
    fill(CatalogKind::Movie, {{u"A"_s, u"1"_s, u"1"_s}, {u"B"_s, u"2"_s, u"2"_s}, {u"C"_s, u"3"_s, u"3"_s}});
    frmMovie* window = open<frmMovie>();
    window->S_Next();
    // No answer is queued, so the confirmation does not lead to a delete, and count and position
    // stay as they were.
    window->S_DeleteRecord();
    QCOMPARE(m_prompt.last().text, u"現在表示されているレコードを削除します。"_s);
    QCOMPARE(m_prompt.last().title, u"レコード削除"_s);
    QCOMPARE(m_prompt.last().buttons, MsgButtons::OkCancel);
    QCOMPARE(window->store().count(), 3);
    QCOMPARE(position(), u"2 / 3"_s);
    m_prompt.answerMessage(MsgAnswer::Ok);
    window->S_DeleteRecord();
    // After the confirmed delete the window shows record 1 of 2; the next record is "C", so the
    // gap closed.
    QCOMPARE(position(), u"1 / 2"_s);
    QCOMPARE(text(0)->text(), u"A"_s);
    window->S_Next();
    QCOMPARE(text(0)->text(), u"C"_s);
    QCOMPARE(window->windowTitle(), u"映画管理"_s);
}

void tst_frmCatalog::sortOfAnEmptyStoreWarns()
{
    frmMovie* window = open<frmMovie>();
    window->S_Sort(1);
    QCOMPARE(m_prompt.last().text, u"並び替えるデータがありません。"_s);
    QCOMPARE(window->store().count(), 0);
}

void tst_frmCatalog::csvExport()
{
    fill(CatalogKind::CD, {{u"ロック"_s, u"B"_s}, {u"ジャズ"_s, u"A"_s}});
    frmCD* window = open<frmCD>();
    // Sorting by the genre puts "ジャズ" ahead of "ロック", so the window reloads record 1.
    window->S_Sort(0);
    QCOMPARE(text(0)->text(), u"ジャズ"_s);
    const QString path = m_dir->filePath(u"out.csv"_s);
    // The queued path answers the save dialog that S_MakeCsv opens.
    m_prompt.answerFiles({path});
    window->S_MakeCsv();
    const ScriptedPrompt::Record dialog = m_prompt.records().at(0);
    QCOMPARE(dialog.file.title, u"CSVに名前を付けて保存"_s);
    QVERIFY(!dialog.file.open);
    // The filters come in pairs: a label followed by its pattern.
    QCOMPARE(dialog.file.filters, (QStringList{u"CSVファイル (*.csv)"_s, u"*.csv"_s, u"すべてのファイル"_s, u"*.*"_s}));
    QCOMPARE(m_prompt.last().text, u"作成完了"_s);
    // Text fields are quoted and the one number is not. Each line ends in CR LF, and the file is
    // CP932-encoded.
    QCOMPARE(fileBytes(path),
             Cp932::encode(u"\"ジャズ\",\"A\",\"\",\"\",\"\",\"\",\"\",0,\"\",\"\"\r\n"
                           u"\"ロック\",\"B\",\"\",\"\",\"\",\"\",\"\",0,\"\",\"\"\r\n"_s).bytes);
    QCOMPARE(window->windowTitle(), u"CD管理"_s);
}

void tst_frmCatalog::csvFailures_data()
{
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<QString>("start");     // how the message starts
    QTest::addColumn<QString>("title");
    // An empty answer list stands for a cancelled dialog; it is reported as a bad file name and
    // leaves the title as it was at opening.
    QTest::newRow("cancelled") << QStringList{} << u"ファイル名が不正です。"_s << u"CD管理  2024/06/12(水)"_s;
    // A path in a folder that does not exist makes the write fail. The title is left showing the
    // CSV work.
    QTest::newRow("missing folder") << QStringList{u"/nonexistent-folder/out.csv"_s} << u"CSV保存失敗！\r\n\r\n2\r\n"_s
                                    << u"CSVファイル作成中"_s;
}

void tst_frmCatalog::csvFailures()
{
    QFETCH(QStringList, answer);
    QFETCH(QString, start);
    QFETCH(QString, title);
    frmCD* window = open<frmCD>();
    m_prompt.answerFiles(answer);
    window->S_MakeCsv();
    QVERIFY2(m_prompt.last().text.startsWith(start), qPrintable(m_prompt.last().text));
    QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
    QCOMPARE(window->windowTitle(), title);
}

void tst_frmCatalog::printToPdf()
{
    fill(CatalogKind::Card, {{u"山田太郎"_s, u"ヤマダ"_s}});
    frmCard* window = open<frmCard>();
    const QString pdf = m_dir->filePath(u"cards.pdf"_s);
    // HAKONIWA_PRINT_TO sends the print to this PDF path, so the test needs no printer.
    qputenv("HAKONIWA_PRINT_TO", QFile::encodeName(pdf));
    {
        frmCatalogPrint dialog(m_prompt, window->store(), window);
        QCOMPARE(dialog.windowTitle(), u"名刺・住所管理 印刷設定"_s);
        // Every print option starts unchecked.
        QVERIFY(!dialog.options().contains(true));
        dialog.findChild<QCheckBox*>(u"chkPrint(0)"_s)->setChecked(true);
        dialog.S_Start();
        QCOMPARE(m_prompt.last().text, u"印刷してもよろしいですか？"_s);
        // Without a queued answer the confirmation rejects the dialog and no PDF is written.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(pdf));
        m_prompt.answerMessage(MsgAnswer::Yes);
        dialog.S_Start();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    qunsetenv("HAKONIWA_PRINT_TO");
    // The PDF is checked only after the dialog is destroyed and the variable is unset.
    QVERIFY(fileBytes(pdf).startsWith("%PDF"));
    frmCD cds(*m_services);
    frmCatalogPrint cdDialog(m_prompt, cds.store(), &cds);
    // For the CD store, print option 2 is shown and option 3 is hidden.
    QVERIFY(cdDialog.findChild<QCheckBox*>(u"chkPrint(2)"_s)->isVisibleTo(&cdDialog));
    QVERIFY(!cdDialog.findChild<QCheckBox*>(u"chkPrint(3)"_s)->isVisibleTo(&cdDialog));
}

void tst_frmCatalog::helpMissing()
{
    frmCD* window = open<frmCD>();
    // The temporary folder holds no help file, so the help command can only report that it is
    // missing.
    window->findChild<QAction*>(u"mnuHelp"_s)->trigger();
    QCOMPARE(m_prompt.last().text, u"ヘルプファイルが見つかりません。"_s);
}

// The edit commands act on the box that last had the focus, even after the focus moved on to a
// check box or a list.
void tst_frmCatalog::focusColoursEnterAndEditCommands()
{
    frmCD* window = open<frmCD>();
    QGuiApplication::clipboard()->setText(u"kept"_s);
    // Before any box has had the focus there is no current edit box, so Copy leaves the clipboard
    // unchanged.
    window->findChild<QAction*>(u"mnuCopy"_s)->trigger();   // no current box yet: nothing happens
    QCOMPARE(QGuiApplication::clipboard()->text(), u"kept"_s);
    QCOMPARE(window->currentEditBox(), nullptr);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    text(6)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), text(6));
    // The focused text box gets a yellow background.
    QCOMPARE(text(6)->palette().color(QPalette::Base), QColor(255, 255, 0));
    // Return moves the focus to the next box and gives the old one a white background again.
    QTest::keyClick(text(6), Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), text(7));
    QCOMPARE(text(6)->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(window->currentEditBox(), text(7));
    text(6)->setFocus();
    auto* owned = window->findChild<QCheckBox*>(u"chkFlag(0)"_s);
    owned->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), owned);
    // A check box with the focus is also coloured yellow, yet the current edit box stays text box
    // 6.
    QCOMPARE(owned->palette().color(QPalette::Window), QColor(255, 255, 0));
    QCOMPARE(window->currentEditBox(), text(6));

    text(6)->setText(u"46"_s);
    text(6)->selectAll();
    QGuiApplication::clipboard()->setText(u"old"_s);
    window->findChild<QAction*>(u"mnuCopy"_s)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"46"_s);
    text(6)->deselect();
    // Copy with nothing selected puts an empty string on the clipboard in place of the earlier
    // copy.
    window->findChild<QAction*>(u"mnuCopy"_s)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    text(6)->selectAll();
    window->findChild<QAction*>(u"mnuCut"_s)->trigger();
    QCOMPARE(text(6)->text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), u"46"_s);
    window->findChild<QAction*>(u"mnuPaste"_s)->trigger();
    QCOMPARE(text(6)->text(), u"46"_s);
    // Delete with no selection removes nothing.
    window->findChild<QAction*>(u"mnuDel"_s)->trigger();   // nothing selected: nothing removed
    QCOMPARE(text(6)->text(), u"46"_s);
    // Undo takes back the paste, leaving the box empty as it was after the cut.
    window->findChild<QAction*>(u"mnuUndo"_s)->trigger();
    QCOMPARE(text(6)->text(), QString());
}

void tst_frmCatalog::hintLine_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("tip");
    // For some buttons the hint line text differs from the tooltip.
    QTest::newRow("write") << 0 << u"修正データを書き込みます"_s << u"現在の内容を書き込みます"_s;
    QTest::newRow("delete") << 2 << u"現在表示されているデータを削除します"_s << u"現在のレコードを削除します"_s;
    QTest::newRow("search") << 3 << u"データを検索します"_s << u"検索します"_s;
    QTest::newRow("first") << 4 << u"最初のデータを表示します"_s << u"最初のデータを表示します"_s;
    QTest::newRow("delete text") << 11 << u"削除(Delete)"_s << u"削除(Delete)"_s;
}

void tst_frmCatalog::hintLine()
{
    QFETCH(int, button);
    QFETCH(QString, hint);
    QFETCH(QString, tip);
    frmCard* window = open<frmCard>();
    auto* act = window->findChild<QAction*>(u"cmdTool(%1)"_s.arg(button));
    QCOMPARE(act->toolTip(), tip);
    // Hovering the action is what puts its hint into lblHint.
    act->hover();
    QCOMPARE(window->findChild<QLabel*>(u"lblHint"_s)->text(), hint);
}

// A full application object is needed here, since the tests build widgets and use the clipboard.
QTEST_MAIN(tst_frmCatalog)
#include "tst_frmCatalog.moc"
