// Renders every window of the suite offscreen to build/screenshots/<window>.png, so anyone can
// look at all of them after a build. Each row builds one window in the state worth looking at.
#include "brickspin/BrickSession.h"
#include "brickspin/StageEnd.h"
#include "brickspin/frmBrickMain.h"
#include "brickspin/frmPlay.h"
#include "brickspin/frmRanking.h"
#include "brickspin/frmStageClear.h"
#include "tests/brickspin/ScriptedRandom.h"
#include "catalogs/CatalogStore.h"
#include "catalogs/frmCD.h"
#include "catalogs/frmCard.h"
#include "catalogs/frmCatalogPrint.h"
#include "catalogs/frmMovie.h"
#include "dentaku/AreaCalc.h"
#include "dentaku/AreaPanel.h"
#include "dentaku/CalcPad.h"
#include "dentaku/ShapePicture.h"
#include "dentaku/frmCalc.h"
#include "common/FilePane.h"
#include "help/frmHelp.h"
#include "hub/frmAbout.h"
#include "hub/RunturePage.h"
#include "hub/frmMain.h"
#include "hub/frmRun.h"
#include "mousebot/frmMousebot.h"
#include "platform/AppStartup.h"
#include "platform/FindFilesDialog.h"
#include "tests/mousebot/MouseFakes.h"
#include "tests/support/ManualClock.h"
#include "platform/PropertiesDialog.h"
#include "platform/QtPrompt.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "schedule/frmInput.h"
#include "schedule/frmSchedule.h"
#include "tools/care/CareWindows.h"
#include "tools/text/frmText.h"
#include "tools/paint/FloatingSelection.h"
#include "tools/paint/PaintCanvas.h"
#include "tools/paint/frmGraphic.h"
#include "tools/split/frmDivision.h"
#include "tools/getlink/frmGetLink.h"
#include "tools/replace/frmReplace.h"
#include "tools/text/frmTextIns.h"
#include "tools/text/frmTextRep.h"
#include "common/FilePane.h"
#include "tools/rename/frmExtension.h"
#include "tools/rename/frmReName.h"
#include "tools/filelist/frmFileList.h"
#include "tools/kensho/frmKensho.h"
#include "platform/Cp932.h"
#include "archive/frmComp.h"
#include "tools/system/frmSystem.h"
#include "platform/ISystemSession.h"
#include "archive/ArchiveText.h"
#include "archive/ArchiverSet.h"
#include "archive/frmArchive.h"
#include "archive/frmList.h"
#include "archive/frmSub.h"
#include "tests/archive/ScriptedArchiver.h"
#include "tools/tone/frmTone.h"

#include "common/clsDTPicker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

using WindowFactory = std::function<std::unique_ptr<QWidget>()>;
// Registering the std::function type lets QTest::addColumn and QFETCH carry it as row data, so
// each row stores a recipe and its window is built only when render runs that row, not all at once
// while render_data runs.
Q_DECLARE_METATYPE(WindowFactory)

class tst_Screenshots : public QObject {
    Q_OBJECT
private:
    // Temporary directory that initTestCase exports as HAKONIWA_HOME. It holds the sample files
    // the rows create, and they stay there across rows until the test object is destroyed, when
    // QTemporaryDir removes the directory.
    QTemporaryDir m_home;
    // Shared by Platform and several dialogs; the frmDivision row queues a folder answer on it
    // before the window asks for one.
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    // Starts at a fixed moment, and nothing in this file advances it, so any window that asks the
    // platform for the time sees the same value on every run.
    ManualClock m_clock{QDateTime(QDate(2026, 12, 12), QTime(21, 49, 17))};
    // Folder the PNGs go to, filled in by initTestCase; render writes <row tag>.png here.
    QString m_outDir;
    // Held by pointer so it can be built in initTestCase, after HAKONIWA_HOME is set and the
    // translation, fonts and icons are installed.
    std::unique_ptr<SharedServices> m_services;
    // A LauncherSlots of the test's own, used by the frmRun rows; the frmMain rows register into
    // the slots of their window's launcher page instead.
    std::unique_ptr<LauncherSlots> m_slots;
    // Replaced on every brickSession call, and the Brickspin windows are given a reference to it,
    // so each such window must be rendered and destroyed before the next row calls brickSession;
    // render destroys its window when the row ends.
    std::unique_ptr<BrickSession> m_brick;
    // Kept as a member because frmStageClear is handed a reference to it and must be able to use
    // it after the factory lambda has returned.
    std::unique_ptr<StageEnd> m_brickEnd;
    // One scripted random source, passed to frmPlay and to the slot machine's S_Advance calls so
    // the play picture repeats from run to run.
    ScriptedRandom m_brickRandom{{0.5, 0.1, 0.9}, 0.3};

    // Builds a fresh Normal-mode session from the same seeded records each time, starts it at the
    // given stage and returns a reference to the member that now owns it.
    BrickSession& brickSession(int stage)
    {
        // Records carry a best total and a first-stage best, each with a player name, so the title
        // and ranking windows have scores and names to draw.
        BrickRecords records;
        records.maxStage = 4;
        records.bestTotal = 2480;
        records.bestTotalName = u"たろう"_s;
        records.stageBest[0] = 320;
        records.stageName[0] = u"はなこ"_s;
        m_brick = std::make_unique<BrickSession>(BrickSession::Mode::Normal, records);
        // Started before it is returned, so every caller receives a session already in play at the
        // requested stage.
        m_brick->S_StartGame(stage);
        return *m_brick;
    }

    // Built on demand from pointers to the members; those pointers stay valid for as long as the
    // test object lives.
    Platform platform() { return Platform{&m_prompt, &m_shell, &m_clock}; }
    // One file with a non-ASCII name, written in initTestCase and reused by many rows: the
    // launcher, frmRun, PropertiesDialog, the file pane copy, frmBackUp and the frmSub dump.
    QString sampleFile() const { return m_home.path() + u"/日本語のメモ.txt"_s; }

    // A few shapes, a line of text and a floating selection, drawn with the window's own tools.
    static void paintSample(frmGraphic& w)
    {
        // Simulates one drag: colour, then tool, then a press at the first point, a move through
        // every point including the first, and a release at the last. A one-point path such as the
        // flood fill at (172,70) becomes a press, one move and a release at the same spot.
        auto stroke = [&w](int tool, int color, QList<QPoint> path) {
            w.pickPaletteColor(color);
            w.chooseTool(tool);
            w.canvasPressed(path.first(), Qt::LeftButton, {});
            for (const QPoint& p : path)
                w.canvasMoved(p);
            w.canvasReleased(path.last(), Qt::LeftButton);
        };
        // Toggled before the rectangle and back right after it, so only the rectangle is drawn
        // with the opposite fill setting.
        w.toggleFillMode();
        stroke(frmGraphic::Rectangle, 9, {{16, 16}, {104, 84}});
        w.toggleFillMode();
        // The pen width is typed into the window's own field, as a user would: 3 for the circle,
        // then 5 for the line and the freehand stroke.
        w.findChild<QLineEdit*>(u"txtPenWidth"_s)->setText(u"3"_s);
        stroke(frmGraphic::Circle, 12, {{172, 70}, {172, 118}});
        // Fills at (172,70), the point where the circle stroke started.
        stroke(frmGraphic::FloodFill, 14, {{172, 70}});
        w.findChild<QLineEdit*>(u"txtPenWidth"_s)->setText(u"5"_s);
        stroke(frmGraphic::Line, 2, {{24, 230}, {120, 200}, {232, 150}});
        stroke(frmGraphic::Pen, 4, {{30, 140}, {50, 128}, {70, 150}, {90, 128}, {110, 150}});
        // A single click with the Text tool at (24,100); the string then goes into the canvas's
        // text box and putText places it on the picture.
        stroke(frmGraphic::Text, 0, {{24, 100}});
        w.canvas()->textBox()->setText(u"はこにわ～"_s);
        w.putText();
        // A selection dragged from (150,160) to (230,236) is then moved to (160,170), so the
        // picture shows it floating away from where it was cut.
        stroke(frmGraphic::Selection, 0, {{150, 160}, {230, 236}});
        w.canvas()->selection()->move(160, 170);
        w.canvasMoved({1, 1});
    }

private Q_SLOTS:
    // Order matters here: the environment variable first, then the translation, font and icon
    // setup, then the services and launcher slots that depend on them, and last the output folder
    // and the sample file.
    void initTestCase()
    {
        // Set before SharedServices is constructed below, so the services are created while it
        // already points at the temporary directory.
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        AppStartup::installJapaneseTranslation(*qApp);
        AppStartup::installFontSubstitutions();
        AppStartup::installIconTheme();
        m_services = std::make_unique<SharedServices>(platform());
        m_slots = std::make_unique<LauncherSlots>(m_services->settingsFile, m_services->fileExe, m_shell);
        // HAKONIWA_SCREENSHOTS overrides the output folder; otherwise it is "screenshots" under
        // the current directory. mkpath also succeeds when the folder already exists.
        m_outDir = qEnvironmentVariable("HAKONIWA_SCREENSHOTS", QDir::currentPath() + u"/screenshots"_s);
        QVERIFY(QDir().mkpath(m_outDir));
        // One CRLF line of 8 bytes; QFile closes and flushes when it goes out of scope at the end
        // of the function.
        QFile f(sampleFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("sample\r\n");
    }

    // One row per picture, and the row tag becomes the file name. Rows run in the order added, and
    // files left in m_home persist between them. frmReName-attributes and frmFileList use the
    // folder frmReName creates, and frmCard-work and frmKensho-office run after the rows that
    // write their data, so reordering rows changes what those pictures show.
    void render_data()
    {
        // The column name must match the QFETCH in render.
        QTest::addColumn<WindowFactory>("make");
        QTest::newRow("frmMain") << WindowFactory([this] { return std::make_unique<frmMain>(*m_services); });
        // Registers slots 0, 1, 2 and 6 with a file, a folder, a system program and a path that
        // never exists. The launcher is then refreshed and the optMode(1) button clicked before
        // the picture.
        QTest::newRow("frmMain-launcher") << WindowFactory([this] {
            auto window = std::make_unique<frmMain>(*m_services);
            LauncherSlots& slots = window->launcherPage()->slots();
            slots.F_Register(0, sampleFile(), u"メモ"_s);
            slots.F_Register(1, m_home.path(), u"ホーム"_s);
            slots.F_Register(2, u"/usr/bin/env"_s, u"env"_s);
            // Nothing ever creates this file, so the launcher shows a slot whose target is absent.
            slots.F_Register(6, m_home.path() + u"/消えたファイル.txt"_s, u"消えた"_s);
            window->launcherPage()->S_RefreshAll();
            window->findChild<QRadioButton*>(u"optMode(1)"_s)->click();
            return window;
        });
        QTest::newRow("frmRun") << WindowFactory([this] {
            return std::make_unique<frmRun>(*m_services, *m_slots, 0, sampleFile());
        });
        QTest::newRow("frmRun-longPath") << WindowFactory([this] {
            // Twelve copies of a long folder name make a very long path; nothing creates it on
            // disk.
            const QString path = m_home.path() + u"/とても長いフォルダの名前"_s.repeated(12) + u"/日本語のメモ.txt"_s;
            return std::make_unique<frmRun>(*m_services, *m_slots, 0, path);
        });
        QTest::newRow("frmMain-longTitles") << WindowFactory([this] {
            auto window = std::make_unique<frmMain>(*m_services);
            LauncherSlots& slots = window->launcherPage()->slots();
            slots.F_Register(3, sampleFile(), u"とても長い名前を付けたらんちゃ～のメモ帳です"_s);
            window->launcherPage()->S_RefreshAll();
            window->findChild<QRadioButton*>(u"optMode(1)"_s)->click();
            // A synthetic Enter event sent to slot 3's button, the slot just registered, so the
            // window is pictured as if the pointer were resting on it.
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(window->findChild<QWidget*>(u"picGoRun(3)"_s), &enter);
            return window;
        });
        QTest::newRow("frmGraphic") << WindowFactory([this] {
            auto window = std::make_unique<frmGraphic>(*m_services);
            paintSample(*window);
            return window;
        });
        QTest::newRow("frmText") << WindowFactory([this] {
            // The memo is written as UTF-8 with CRLF lines and includes half-width katakana. If
            // the file cannot be opened nothing is written, and LoadFile still runs.
            const QString memo = m_home.path() + u"/買い物メモ.txt"_s;
            QFile f(memo);
            if (f.open(QIODevice::WriteOnly))
                f.write(u"■ 今日の買い物\r\n・牛乳 2本\r\n・食パン（6枚切り）\r\n・ﾊﾝｶｸｶﾅ と ABC 123\r\n"_s.toUtf8());
            f.close();
            auto window = std::make_unique<frmText>(*m_services);
            window->LoadFile(memo);
            // Text typed after the load makes the editor show more than the file on disk holds.
            window->activeEditor()->moveCursor(QTextCursor::End);
            window->activeEditor()->insertPlainText(u"・たまご"_s);
            return window;
        });
        QTest::newRow("frmAbout")
            << WindowFactory([this] { return std::make_unique<frmAbout>(*m_services, 0); });
        QTest::newRow("PropertiesDialog")
            << WindowFactory([this] { return std::make_unique<PropertiesDialog>(sampleFile()); });
        QTest::newRow("FindFilesDialog")
            << WindowFactory([this] { return std::make_unique<FindFilesDialog>(m_home.path()); });
        QTest::newRow("frmHelp") << WindowFactory([] {
            return std::make_unique<frmHelp>(
                u"■ 使い方\r\n1. 「ファイル(F)」メニューの「開く(O)」を選びます。\r\n"
                u"2. 文字を入力して「上書き保存(S)」で保存します。\r\n\r\n■ キー操作\r\n"
                u"Esc キーでこの画面を閉じます。ABCabc0123 ｶﾀｶﾅ 全角カタカナ\r\n"_s);
        });
        QTest::newRow("frmCalc") << WindowFactory([this] {
            auto window = std::make_unique<frmCalc>(*m_services);
            // Presses 3 + 4 × 2 = through the pad, so the display shows whatever the engine
            // computes for that key sequence.
            for (int button : {CalcEngine::Key3, CalcEngine::Plus, CalcEngine::Key4, CalcEngine::Multiply,
                               CalcEngine::Key2, CalcEngine::Equals})
                window->calcPad()->pressButton(button);
            return window;
        });
        QTest::newRow("frmCalc-area") << WindowFactory([this] {
            auto window = std::make_unique<frmCalc>(*m_services);
            // Mode 1, two of the area fields filled, then calculate(10) called directly rather
            // than through a button.
            window->S_SetMode(1);
            window->findChild<QLineEdit*>(u"txtArea(0)"_s)->setText(u"3"_s);
            window->findChild<QLineEdit*>(u"txtArea(5)"_s)->setText(u"2"_s);
            window->findChild<AreaPanel*>()->calculate(10);
            return window;
        });
        QTest::newRow("frmCalc-extra") << WindowFactory([this] {
            auto window = std::make_unique<frmCalc>(*m_services);
            // Mode 2 with 255 typed in, then the first extra-function button clicked.
            window->S_SetMode(2);
            window->findChild<QLineEdit*>(u"txtValue"_s)->setText(u"255"_s);
            window->findChild<QPushButton*>(u"cmdExtra(0)"_s)->click();
            return window;
        });
        QTest::newRow("frmTextIns") << WindowFactory([this] {
            auto dialog = std::make_unique<frmTextIns>(nullptr, m_prompt, nullptr);
            dialog->findChild<QComboBox*>(u"cboKind"_s)->setCurrentIndex(5);
            return dialog;
        });
        QTest::newRow("frmTextRep") << WindowFactory([this] {
            auto dialog = std::make_unique<frmTextRep>(m_prompt, m_services->main, nullptr, nullptr);
            // The search string spans two lines, and the replacement is one line.
            dialog->S_FormLoad(u"検索する文字列\n二行目"_s, u"置換後の文字列"_s);
            return dialog;
        });
        QTest::newRow("frmSchedule") << WindowFactory([this] {
            auto window = std::make_unique<frmSchedule>(*m_services);
            // Each S_New takes its answer from the input callback set just before it, so the two
            // calls add two different entries in this order before day 23 is selected.
            window->setInputDialog([](const QString&, const QString&) {
                return frmSchedule::InputResult{u"09:30:00\t打合せ　会議室Ａ"_s, true, 15};
            });
            window->S_New();
            window->setInputDialog([](const QString&, const QString&) {
                return frmSchedule::InputResult{u"18:00:00\t忘年会"_s, false, 0};
            });
            window->S_New();
            window->S_SelectDay(23);
            return window;
        });
        QTest::newRow("frmInput") << WindowFactory([this] {
            auto dialog = std::make_unique<frmInput>(m_prompt);
            dialog->S_Prepare(u"09:30:00\t打合せ　会議室Ａ"_s, u"2026/12/12"_s);
            return dialog;
        });
        QTest::newRow("frmInput-repeat") << WindowFactory([this] {
            auto dialog = std::make_unique<frmInput>(m_prompt);
            dialog->S_Prepare(u"18:00:00\t忘年会"_s, u"2026/12/13"_s);
            // The repeat box is ticked and its end field filled after S_Prepare, so these values
            // are not overwritten by the prepared entry.
            dialog->findChild<QCheckBox*>(u"chkLoop"_s)->setChecked(true);
            dialog->findChild<QLineEdit*>(u"txtLoopEnd"_s)->setText(u"15"_s);
            return dialog;
        });
        // The picker's field and its drop-down calendar as the picker colours it: days of the
        // neighbouring months in the trailing colour.
        QTest::newRow("clsDTPicker-calendar") << WindowFactory([] {
            // Wrapping the picker in a QObject parented to the window ties the picker's lifetime
            // to the window; Qt deletes the holder, and the picker with it, when render destroys
            // the window.
            struct Holder : QObject {
                clsDTPicker picker;
            };
            auto window = std::make_unique<QWidget>();
            auto* layout = new QVBoxLayout(window.get());
            auto* host = new QWidget(window.get());
            // The picker draws into this fixed-width host, which the layout places above the
            // calendar copy.
            host->setFixedWidth(160);
            layout->addWidget(host);
            auto* holder = new Holder;
            holder->setParent(window.get());
            clsDTPicker& picker = holder->picker;
            picker.setPictureBox(host);
            picker.setStyle(0);
            picker.Create();
            picker.setCalendarBackColor(QColor(255, 255, 240));
            picker.setCalendarForeColor(QColor(0, 0, 0));
            picker.setCalendarTrailingColor(QColor(0, 150, 0));
            picker.setValue(QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
            // The drop-down is never opened. Instead its calendar widget is resized and grabbed,
            // and the resulting pixmap is shown in a label, so the calendar appears in the same
            // picture as the field. The label holds a copy taken at this moment.
            QCalendarWidget* calendar = picker.hwnd()->calendarWidget();
            calendar->resize(320, 220);
            auto* shown = new QLabel(window.get());
            shown->setPixmap(calendar->grab());
            layout->addWidget(shown);
            return window;
        });
        QTest::newRow("MsgBox") << WindowFactory([] {
            // The box is created and moved into a unique_ptr<QWidget> while the local prompt still
            // exists; the window that render shows is the message box itself.
            QtPrompt prompt(u"はこにわ～"_s, u"/"_s);
            return std::unique_ptr<QWidget>(prompt.createMessageBox(nullptr, u"変更を保存しますか？"_s,
                                                                    MsgIcon::Question,
                                                                    MsgButtons::YesNoCancel, {}).release());
        });
        // The calculator's shape pictures at twice their smallest size, one per shape.
        static const char* const shapeTags[] = {"default", "triangle", "rectangle", "trapezoid", "circle",
                                                "sphere", "triprism", "box", "cylinder", "tripyramid",
                                                "pyramid", "cone"};
        // Runs from -1 to ShapeCount - 1, and tags are looked up at shape + 1. For example, shape
        // -1 gives the row "frmCalc-shape-00-default" and shape 2 gives
        // "frmCalc-shape-03-trapezoid". The tag array has 12 entries, so a new shape needs a tag
        // added alongside it.
        for (int shape = -1; shape < AreaCalc::ShapeCount; ++shape) {
            QTest::newRow(qPrintable(u"frmCalc-shape-%1-%2"_s.arg(shape + 1, 2, 10, QChar(u'0')).arg(
                              QLatin1StringView(shapeTags[shape + 1]))))
                << WindowFactory([shape] {
                       auto picture = std::make_unique<ShapePicture>();
                       picture->setShape(shape);
                       picture->resize(440, 360);
                       return picture;
                   });
        }
        QTest::newRow("PropertiesDialog-kind") << WindowFactory([this] {
            // A small C source file, so the dialog is pictured for a file of a different kind from
            // the text sample.
            const QString source = m_home.path() + u"/keisan.c"_s;
            QFile f(source);
            if (f.open(QIODevice::WriteOnly))
                f.write("int main(void) { return 0; }\n");
            f.close();
            return std::make_unique<PropertiesDialog>(source);
        });
        // The pane is shown and exposed inside the factory because the right-click needs a
        // laid-out tree to find the item's rectangle. The picture is taken after the menu has
        // opened and been hidden again.
        QTest::newRow("FilePane-folderMenuClosed") << WindowFactory([this] {
            QDir(m_home.path()).mkpath(u"pane/サブフォルダ"_s);
            QDir(m_home.path()).mkpath(u"pane/資料"_s);
            QFile(sampleFile()).copy(m_home.path() + u"/pane/メモ.txt"_s);
            auto pane = std::make_unique<FilePane>(m_prompt, m_services->fileExe, m_services->folder);
            pane->resize(520, 220);
            pane->S_SetFolder(m_home.path() + u"/pane"_s);
            pane->show();
            // Only a warning here; render's own exposure check decides whether the row fails.
            if (!QTest::qWaitForWindowExposed(pane.get()))
                qWarning("the file pane did not show");
            QTreeWidget* folders = pane->folderBox();
            const QList<QTreeWidgetItem*> found =
                folders->findItems(u"資料"_s, Qt::MatchExactly | Qt::MatchRecursive);
            const QPoint at = folders->visualItemRect(found.value(0)).center();
            // A QTest mouse press does not produce a context-menu event, so one is sent by hand
            // between the press and the release at the same point.
            QTest::mousePress(folders->viewport(), Qt::RightButton, {}, at);
            QContextMenuEvent menu(QContextMenuEvent::Mouse, at, folders->viewport()->mapToGlobal(at));
            QApplication::sendEvent(folders->viewport(), &menu);
            QTest::mouseRelease(folders->viewport(), Qt::RightButton, {}, at);
            // Hidden explicitly so the capture shows the pane after its menu has closed.
            pane->popupMenu()->hide();
            return pane;
        });
        QTest::newRow("frmDivision") << WindowFactory([this] {
            auto window = std::make_unique<frmDivision>(*m_services);
            // The answer is queued before S_ChooseFolder asks for a folder, so the scripted prompt
            // returns m_home.
            m_prompt.answerFolder(m_home.path());
            window->S_ChooseFolder();
            window->S_SetSameFolder(false);
            window->S_SetKeepExtension(true);
            return window;
        });
        QTest::newRow("frmReName") << WindowFactory([this] {
            const QString folder = m_home.path() + u"/写真"_s;
            QDir().mkpath(folder);
            // Each temporary QFile creates an empty file and closes at the end of the statement.
            // The folder is reused by frmReName-attributes and frmFileList.
            for (const QString& name : {u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s, u"IMG_0003.JPG"_s, u"旅行メモ.txt"_s})
                QFile(folder + u'/' + name).open(QIODevice::WriteOnly);
            auto window = std::make_unique<frmReName>(*m_services);
            window->filePane()->S_SetFolder(folder);
            window->findChild<QLineEdit*>(u"txtString"_s)->setText(u"旅行_"_s);
            return window;
        });
        QTest::newRow("frmReName-attributes") << WindowFactory([this] {
            auto window = std::make_unique<frmReName>(*m_services);
            window->filePane()->S_SetFolder(m_home.path() + u"/写真"_s);
            window->S_ShowFrame(1);
            return window;
        });
        QTest::newRow("frmExtension") << WindowFactory([this] {
            auto dialog = std::make_unique<frmExtension>(m_prompt);
            dialog->S_Prepare(u"*.jpg;*.gif"_s);
            return dialog;
        });
        QTest::newRow("frmGetLink") << WindowFactory([this] {
            auto window = std::make_unique<frmGetLink>(*m_services);
            // The source mixes an absolute link containing "../", a relative link and upper-case
            // tags with an extra attribute.
            window->findChild<QPlainTextEdit*>(u"txtSource"_s)->setPlainText(
                u"<p>配布ファイル</p>\n<a href=\"http://www.example.jp/soft/tool/../arc01.lzh\">一つ目</a>\n"
                "<a href=\"index.html\">目次</a>\n<A HREF=\"pics/写真.jpg\" TARGET=\"_blank\">写真</A>"_s);
            // The spy is attached before S_Extract starts, then the row waits up to five seconds
            // for extractionEnded before filling txtNumber.
            QSignalSpy ended(window.get(), &frmGetLink::extractionEnded);
            window->S_Extract();
            ended.wait(5000);
            window->findChild<QLineEdit*>(u"txtNumber"_s)->setText(u"A.lzh"_s);
            return window;
        });
        QTest::newRow("frmReplace") << WindowFactory([this] {
            auto window = std::make_unique<frmReplace>(*m_services);
            QStringList paths;
            // Three files named 置換1 to 置換3: the first holds "abc" twice with CRLF, the second
            // none, and the third once with an LF ending.
            const QList<QByteArray> contents = {"abc abc\r\n", "nothing\r\n", "abc\n"};
            for (int i = 0; i < int(contents.size()); ++i) {
                paths << m_home.path() + u"/置換%1.txt"_s.arg(i + 1);
                QFile out(paths.last());
                // A failed open or short write only warns, and the row goes on with whatever was
                // written.
                if (!out.open(QIODevice::WriteOnly) || out.write(contents.at(i)) != contents.at(i).size())
                    qWarning("the sample file could not be written");
            }
            window->S_DropFiles(paths);
            window->findChild<QPlainTextEdit*>(u"txtFind"_s)->setPlainText(u"abc"_s);
            window->findChild<QPlainTextEdit*>(u"txtReplace"_s)->setPlainText(u"あいう"_s);
            window->findChild<QCheckBox*>(u"chkBackup"_s)->click();
            // Counts are refreshed after the find and replace texts are set, so they reflect "abc"
            // in the dropped files.
            window->S_RefreshCounts();
            // The log names paths.at(1), the file whose content has no "abc".
            window->findChild<QPlainTextEdit*>(u"txtLog"_s)->setPlainText(
                paths.at(1) + u"は置換の対象となる文字列がありませんでした。"_s);
            return window;
        });
        // The mouse automation window in a Wayland session, with steps in its list.
        QTest::newRow("frmMousebot") << WindowFactory([this] {
            // Static because Devices refers to it and it must outlive the window. The key and
            // ticker are heap objects reparented to the window, so they are deleted with it.
            static RecordingInput input;
            auto* key = new FakeKey;
            auto* ticker = new ManualTicker;
            auto window = std::make_unique<frmMousebot>(
                *m_services, frmMousebot::Devices{input, *key, *ticker, QRect(0, 0, 1280, 1024), true});
            key->setParent(window.get());
            ticker->setParent(window.get());
            auto* list = window->findChild<QListWidget*>(u"lstData"_s);
            // The third step's coordinates, 1279 and 1023, are the last pixel inside the 1280×1024
            // rectangle passed in Devices.
            list->addItems({MouseStep{51, 100, 200, 0}.F_ListLine(), MouseStep{20, 640, 480, 10}.F_ListLine(),
                            MouseStep{3, 1279, 1023, 9}.F_ListLine()});
            list->item(1)->setSelected(true);
            return window;
        });
        QTest::newRow("Brickspin-title") << WindowFactory([this] {
            return std::make_unique<frmBrickMain>(*m_services, brickSession(1));
        });
        QTest::newRow("Brickspin-play") << WindowFactory([this] {
            // This uses stage 5, and m_brick now refers to the session handed to this window, so
            // the later m_brick->AddScore changes the score the window shows.
            auto window = std::make_unique<frmPlay>(*m_services, brickSession(5), m_brickRandom);
            // Paused before the game state is edited by hand; S_TickAt(2000) is the last call
            // before the picture is taken.
            window->S_Pause();
            BrickGame& g = window->game();
            g.SpawnBall(1);
            g.SpawnBall(2);
            g.ball(1).y = 3300;
            g.ball(2).y = 2700;
            g.ball(2).x = 4600;
            g.block(0).shown = false;
            g.block(12).hits = 2;
            g.block(12).colour = 0xFFFF3232;
            g.item(0).shown = true;
            g.item(0).x = 700;
            g.item(0).y = 3000;
            g.item(4).shown = true;
            g.item(4).x = 5200;
            g.item(4).y = 2600;
            g.LongRacket();
            // Two hit-and-advance rounds, both drawing from m_brickRandom, so the reels move the
            // same way on every run.
            g.slotMachine().F_Hit(0);
            g.slotMachine().S_Advance(m_brickRandom);
            g.slotMachine().F_Hit(1000);
            g.slotMachine().S_Advance(m_brickRandom);
            m_brick->AddScore(2600);
            window->S_TickAt(2000);
            return window;
        });
        QTest::newRow("Brickspin-stageClear") << WindowFactory([this] {
            BrickSession& session = brickSession(3);
            session.AddScore(420);
            // Built from the session after AddScore(420) and stored in the member, because the
            // window keeps a reference to it. The ini path lies inside m_home.
            m_brickEnd = std::make_unique<StageEnd>(session, false);
            return std::make_unique<frmStageClear>(*m_services, session, *m_brickEnd, m_home.filePath(u"BRKSPN.ini"_s));
        });
        QTest::newRow("Brickspin-ranking") << WindowFactory([this] {
            return std::make_unique<frmRanking>(brickSession(1).records());
        });
        QTest::newRow("frmBackUp") << WindowFactory([this] {
            auto window = std::make_unique<frmBackUp>(*m_services);
            // A run is started and stopped at once, so the picture shows the window after a
            // stopped backup of the sample file.
            window->S_AddFiles({sampleFile()});
            window->S_Start();
            window->S_Stop();
            return window;
        });
        QTest::newRow("frmUnLock") << WindowFactory([this] {
            auto window = std::make_unique<frmUnLock>(*m_services);
            window->filePane()->S_SetFolder(m_home.path());
            return window;
        });
        QTest::newRow("frmSearchDust") << WindowFactory([this] {
            auto window = std::make_unique<frmSearchDust>(*m_services);
            // Neither path exists. Each result carries an empty byte array, and all results are
            // ticked before the picture.
            window->S_AddResults({{m_home.path() + u"/古い下書き.bak"_s, QByteArray()},
                                  {m_home.path() + u"/.local/share/applications/消えたアプリ.desktop"_s, QByteArray()}});
            window->S_TickAll(true);
            return window;
        });
        QTest::newRow("frmFileList") << WindowFactory([this] {
            auto window = std::make_unique<frmFileList>(*m_services);
            // Points at the folder the frmReName row filled.
            window->pane()->S_SetFolder(m_home.path() + u"/写真"_s);
            window->S_Recommend();
            return window;
        });
        // Opens the catalog in the data folder, fills only the non-empty texts, so {} leaves a
        // field unset, then writes one new record. On failure QVERIFY2 records a failure for the
        // current row and returns only from this lambda, so the factory still builds its window.
        const auto catalogRecord = [this](CatalogKind kind, const QStringList& texts) {
            CatalogStore store(CatalogLayout::of(kind), m_services->dataFolder);
            QVERIFY2(store.F_Open().isEmpty(), "the sample catalog could not be opened");
            CatalogRecord record(store.layout());
            for (int field = 0; field < texts.size(); ++field) {
                if (!texts.at(field).isEmpty())
                    record.setText(field, texts.at(field));
            }
            store.S_New();
            const QString error = store.F_Write(record);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        };
        // The record is written before the window is constructed.
        QTest::newRow("frmCard") << WindowFactory([catalogRecord, this] {
            catalogRecord(CatalogKind::Card, {u"山田 太郎"_s, u"ヤマダ タロウ"_s, u"1980/04/01"_s, u"44"_s, u"AB"_s,
                                              u"京都府"_s, u"600-8001"_s, u"京都市下京区四条通１－２"_s, u"はこにわビル３階"_s,
                                              u"075-000-0000"_s, u"090-0000-0000"_s, {}, u"taro@example.jp"_s});
            return std::make_unique<frmCard>(*m_services);
        });
        // Runs after frmCard, which has already written a card to the same data folder.
        QTest::newRow("frmCard-work") << WindowFactory([this] {
            auto window = std::make_unique<frmCard>(*m_services);
            window->S_ShowPage(1);
            return window;
        });
        QTest::newRow("frmMovie") << WindowFactory([catalogRecord, this] {
            catalogRecord(CatalogKind::Movie, {u"時代劇"_s, u"七人の侍"_s, u"シチニンノサムライ"_s, u"Seven Samurai"_s,
                                               u"1954"_s, u"日本"_s, u"207"_s, {}, u"黒田 明"_s, u"三船 一郎"_s});
            return std::make_unique<frmMovie>(*m_services);
        });
        QTest::newRow("frmCD") << WindowFactory([catalogRecord, this] {
            catalogRecord(CatalogKind::CD, {u"ジャズ"_s, u"青の時間"_s, u"はこにわトリオ"_s, u"2001/05/21"_s,
                                            u"2,800"_s, u"9"_s, u"46"_s});
            return std::make_unique<frmCD>(*m_services);
        });
        QTest::newRow("frmCatalogPrint") << WindowFactory([this] {
            // Static because the dialog keeps a reference to the store, which must outlive both
            // the lambda and the dialog.
            static CatalogStore store(CatalogLayout::of(CatalogKind::Card), m_services->dataFolder);
            auto dialog = std::make_unique<frmCatalogPrint>(m_prompt, store, nullptr);
            dialog->findChild<QCheckBox*>(u"chkPrint(0)"_s)->setChecked(true);
            return dialog;
        });
        QTest::newRow("frmKensho") << WindowFactory([this] {
            // The address book file is written in CP932 with CRLF lines, and some Data_ keys are
            // left out; frmKensho-office runs on the same file afterwards.
            QFile book(m_services->dataFolder + u"kensho.dat"_s);
            if (book.open(QIODevice::WriteOnly))
                book.write(Cp932::encode(u"[DataType1]\r\nData_0=山田　花子\r\nData_1=やまだ　はなこ\r\nData_2=ヤマダ　ハナコ\r\n"
                                         u"Data_3=123-4567\r\nData_4=東京都\r\nData_5=港区芝公園1-2-3 はこにわハイツ 405号室（とても長い住所の例）\r\n"
                                         u"Data_8=03-1234-5678\r\nData_10=hanako@example.jp\r\nData_11=1990/04/01\r\n"_s).bytes);
            book.close();
            return std::make_unique<frmKensho>(*m_services);
        });
        QTest::newRow("frmKensho-office") << WindowFactory([this] {
            auto window = std::make_unique<frmKensho>(*m_services);
            window->S_ShowSet(2);
            return window;
        });
        QTest::newRow("frmComp") << WindowFactory([this] {
            QDir().mkpath(m_home.path() + u"/旅行の写真"_s);
            auto dialog = std::make_unique<frmComp>(*m_services);
            dialog->S_Prepare(m_home.path() + u"/旅行の写真"_s, 0);
            return dialog;
        });
        QTest::newRow("frmSystem") << WindowFactory([this] {
            // A session with a few settings panels of its own, so the picture does not depend on
            // what this machine has installed.
            class PictureSession final : public ISystemSession {
            public:
                QString folder;
                bool requestPower(Power, QString*) override { return false; }
                QStringList currentDesktops() const override { return {u"GNOME"_s}; }
                QStringList applicationFolders() const override { return {folder}; }
                RunResult run(const QString&, const QStringList&) override { return {}; }
            };
            const QString apps = m_home.path() + u"/system-apps"_s;
            QDir().mkpath(apps);
            const QList<QPair<QString, QString>> panels = {{u"display"_s, u"ディスプレイ"_s}, {u"sound"_s, u"サウンド"_s},
                                                          {u"network"_s, u"ネットワーク"_s}, {u"mouse"_s, u"マウスとタッチパッド"_s},
                                                          {u"keyboard"_s, u"キーボード"_s}, {u"power"_s, u"電源"_s}};
            // Each panel becomes a .desktop entry in the Settings category, with its id as Name
            // and its Japanese label as Name[ja].
            for (const auto& [id, name] : panels) {
                QFile f(apps + u'/' + id + u".desktop"_s);
                if (f.open(QIODevice::WriteOnly))
                    f.write("[Desktop Entry]\nType=Application\nExec=true\nCategories=Settings;\nName=" + id.toUtf8()
                            + "\nName[ja]=" + name.toUtf8() + '\n');
            }
            auto session = std::make_unique<PictureSession>();
            session->folder = apps;
            auto window = std::make_unique<frmSystem>(*m_services, std::move(session));
            auto* hours = window->findChild<QComboBox*>(u"cmbHour"_s);
            // Selected by text; if "0.5" were missing, findText would return -1 and the combo box
            // would show no selection.
            hours->setCurrentIndex(hours->findText(u"0.5"_s));
            window->S_OffStart();
            return window;
        });
        QTest::newRow("frmArchive") << WindowFactory([this] {
            const QString folder = m_home.path() + u"/書庫"_s;
            QDir().mkpath(folder);
            const QString archive = folder + u"/旅行の写真.zip"_s;
            // The archive is written by the scripted back-end with a type label and four entries
            // with sizes. A second, ordinary file beside it gives the pane more than one entry.
            ScriptedArchiver::write(archive, u"ZIP"_s,
                                    {{u"写真/1日目/海.jpg"_s, 1843211}, {u"写真/1日目/山.jpg"_s, 2210876},
                                     {u"写真/2日目/朝ごはん.jpg"_s, 987654}, {u"メモ.txt"_s, 1204}});
            QFile other(folder + u"/説明書.txt"_s);
            if (other.open(QIODevice::WriteOnly))
                other.write("readme\r\n");
            auto window = std::make_unique<frmArchive>(*m_services, archiveSet());
            window->filePane()->S_SetFolder(folder);
            window->S_OpenPath(archive);
            return window;
        });
        QTest::newRow("frmSub-log") << WindowFactory([] {
            auto window = std::make_unique<frmSub>();
            window->S_DispErrLog(u"/home/user/壊れた書庫.lzh の解凍失敗！\r\nこのファイル形式は未対応です。\r\n\r\n"_s);
            return window;
        });
        QTest::newRow("frmSub-dump") << WindowFactory([this] {
            auto window = std::make_unique<frmSub>();
            // Dumps the 8-byte sample file, then switches to view 1 so the dump is what gets
            // pictured.
            window->S_SetDump(ArchiveText::F_GetBinaryData(sampleFile(), 127));
            window->S_ShowView(1);
            return window;
        });
        QTest::newRow("frmList") << WindowFactory([this] {
            return std::make_unique<frmList>(archiveSet());
        });
        QTest::newRow("frmTone") << WindowFactory([this] {
            auto window = std::make_unique<frmTone>(*m_services);
            // Neither the folder nor the file exists; only the path is shown.
            window->S_SetPath(m_home.path() + u"/音楽/春の小川.mid"_s);
            return window;
        });
    }
    // Back-ends that answer from small text files, so the archive window shows a listing
    // without real archives.
    static ArchiverSet& archiveSet()
    {
        // Built once, on first call, by an immediately invoked lambda. The same set serves
        // frmArchive and frmList and lives until the program exits.
        static const std::unique_ptr<ArchiverSet> set = [] {
            std::vector<std::unique_ptr<clsArchiver>> backends;
            backends.push_back(std::make_unique<ScriptedArchiver>(u"LZH"_s, u"Unlha32.dll"_s, false, 0));
            backends.push_back(std::make_unique<ScriptedArchiver>(u"ZIP"_s, u"Unzip32.dll"_s, true, 251));
            backends.push_back(std::make_unique<ScriptedArchiver>(u"TAR"_s, u"Tar32.dll"_s, true, 362));
            return std::make_unique<ArchiverSet>(std::move(backends));
        }();
        return *set;
    }
    void render()
    {
        QFETCH(WindowFactory, make);
        // The window is built here, at row time, so each row's setup runs just before its own
        // picture and after all earlier rows.
        std::unique_ptr<QWidget> window = make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // A short wait after exposure lets queued events and repaints run before the grab.
        QTest::qWait(20);
        const QImage shot = window->grab().toImage();
        QVERIFY(!shot.isNull());
        // A window that drew nothing comes out as one flat colour.
        bool varied = false;
        // Scans every second row across its full width and stops at the first pixel that differs
        // from the top-left one. A 400×300 window checks at most 150 × 400 = 60,000 pixels.
        for (int y = 0; y < shot.height() && !varied; y += 2)
            for (int x = 0; x < shot.width() && !varied; ++x)
                varied = shot.pixel(x, y) != shot.pixel(0, 0);
        QVERIFY2(varied, "the window rendered as one flat colour");
        // Row tags are plain ASCII, so Latin-1 conversion keeps them intact; for example,
        // "frmCalc-shape-00-default" becomes frmCalc-shape-00-default.png. Saving picks PNG from
        // the suffix.
        const QString file = m_outDir + u'/' + QString::fromLatin1(QTest::currentDataTag()) + u".png"_s;
        // When the row ends, the unique_ptr deletes the window along with its child objects, such
        // as the picker holder and the mousebot's key and ticker.
        QVERIFY2(shot.save(file), qPrintable(file));
    }
};

// QTEST_MAIN sets up the application object and runs each slot. The moc include is needed because
// this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(tst_Screenshots)
#include "tst_Screenshots.moc"
