// The painter's clipboard commands, clearing, flips, mosaic and printing, driven through the
// window with the picture checked pixel by pixel: '.' white, '#' black, 'r' red, 'b' blue.
#include "common/SharedServices.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/paint/CanvasView.h"
#include "tools/paint/PaintCanvas.h"
#include "tools/paint/frmGraphic.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// pictureOf builds an RGB32 image from text rows. Its width is the length of the first row and its
// height is the number of rows. Each '#', 'r' or 'b' becomes opaque black, red or blue, and any
// other character becomes white. Callers pass rows of equal length.
QImage pictureOf(const QStringList& rows)
{
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            switch (rows.at(y).at(x).unicode()) {
            case '#': image.setPixel(x, y, 0xFF000000u); break;
            case 'r': image.setPixel(x, y, 0xFFFF0000u); break;
            case 'b': image.setPixel(x, y, 0xFF0000FFu); break;
            default: image.setPixel(x, y, 0xFFFFFFFFu); break;
            }
        }
    }
    return image;
}

// rowsOf turns an image back into rows. The mask drops alpha, so only the RGB part picks the
// character. Any colour outside the four becomes '?', so an averaged or blended pixel fails a
// comparison with the expected rows.
QStringList rowsOf(const QImage& image)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            switch (image.pixel(x, y) & 0xFFFFFFu) {
            case 0xFFFFFFu: row += u'.'; break;
            case 0x000000u: row += u'#'; break;
            case 0xFF0000u: row += u'r'; break;
            case 0x0000FFu: row += u'b'; break;
            default: row += u'?'; break;
            }
        }
        rows << row;
    }
    return rows;
}

// The 4 x 3 sample has red in the top-left corner and blue in the bottom-right one. Neither flip
// maps it onto itself, so each flip gives rows that differ from it.
const QStringList kSample{u"rr.."_s, u"r..."_s, u"...b"_s};

}  // namespace

// The prompt, shell, clock and services live for the whole run, but each test gets a new window in
// init and loses it in cleanup. The prompt is cleared on both sides so answers queued by one test
// never reach the next.
class tst_frmGraphicEdit : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    ManualClock m_clock;
    // This is built once in initTestCase and passed by reference to every window, so it must
    // outlive each of them.
    std::unique_ptr<SharedServices> m_services;
    // The QPointer turns null if the window is destroyed first, so the delete in cleanup never
    // frees it twice.
    QPointer<frmGraphic> m_window;

    PaintCanvas* canvas() const { return m_window->canvas(); }
    QStringList shown() const { return rowsOf(canvas()->visibleImage()); }
    // The action is found by object name. A misspelt name stops the run with qFatal instead of
    // letting a test pass without doing anything.
    void trigger(const QString& name) const
    {
        auto* action = m_window->findChild<QAction*>(name);
        if (!action)
            qFatal("no action %s", qPrintable(name));
        action->trigger();
    }
    // The window shows `rows` as its committed picture.
    void show(const QStringList& rows)
    {
        canvas()->setImage(pictureOf(rows));
        m_window->layOutView();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The variable is set before SharedServices is built, so anything reading HAKONIWA_HOME
        // finds the temporary folder.
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock}, m_home.path());
    }
    void init()
    {
        m_prompt.clear();
        // The clipboard is cleared so that a picture left by an earlier cut or copy cannot satisfy
        // the empty-clipboard paste row or the clipboard checks.
        QApplication::clipboard()->clear();
        m_window = new frmGraphic(*m_services);
    }
    void cleanup()
    {
        delete m_window.data();
        m_prompt.clear();
    }

    void flipsMirrorAndUndoTakesThemBack_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("upside down") << u"mnuFlipV"_s << QStringList{u"...b"_s, u"r..."_s, u"rr.."_s};
        QTest::newRow("left to right") << u"mnuFlipH"_s << QStringList{u"..rr"_s, u"...r"_s, u"b..."_s};
    }
    // Flipping twice must restore the sample. The test then flips a third time and undoes it, to
    // check undo on its own rather than a second flip.
    void flipsMirrorAndUndoTakesThemBack()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, expected);
        show(kSample);
        QVERIFY(!m_window->isChanged());
        trigger(action);
        QCOMPARE(shown(), expected);
        QVERIFY(m_window->isChanged());
        trigger(action);
        QCOMPARE(shown(), kSample);
        trigger(action);
        m_window->undo();
        QCOMPARE(shown(), kSample);
        // Undo must leave no temp.bmp behind in the program folder.
        QVERIFY(!QFile::exists(m_services->programFolder + u"temp.bmp"_s));
    }

    void mosaicAsksForItsSize_data()
    {
        QTest::addColumn<QStringList>("answers");  // "cancel" for Cancel
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("applied");
        QTest::newRow("default") << QStringList{u"10"_s} << 1 << true;
        QTest::newRow("31 works as 30") << QStringList{u"31"_s} << 1 << true;
        QTest::newRow("4 asks again") << QStringList{u"4"_s, u"5"_s} << 2 << true;
        QTest::newRow("full-width digits") << QStringList{u"１０"_s} << 1 << true;
        QTest::newRow("empty ends") << QStringList{QString()} << 1 << false;
        QTest::newRow("letters end") << QStringList{u"abc"_s} << 1 << false;
        QTest::newRow("cancel ends") << QStringList{u"cancel"_s} << 1 << false;
    }
    // Answers are queued before the menu runs; "cancel" becomes std::nullopt. The rows cover 31
    // taken as 30, 4 below the range asking again, full-width digits accepted, and empty, letters
    // or Cancel ending with nothing applied.
    void mosaicAsksForItsSize()
    {
        QFETCH(QStringList, answers);
        QFETCH(int, asked);
        QFETCH(bool, applied);
        show(kSample);
        for (const QString& answer : answers)
            m_prompt.answerInput(answer == u"cancel"_s ? std::nullopt : std::optional<QString>(answer));
        trigger(u"mnuMosaic"_s);
        // The number of records equals the number of times the size was asked. The last one must
        // show the 5 to 30 range and the default value 10.
        QCOMPARE(m_prompt.records().size(), asked);
        QCOMPARE(m_prompt.last().text, u"モザイクの大きさを入力してください。\r\n5～30"_s);
        QCOMPARE(m_prompt.last().value, u"10"_s);
        // One block covers the whole 4 x 3 picture: 3 red, 1 blue and 8 white pixels.
        const quint32 average = 0xFF000000u | quint32(((3 * 255 + 8 * 255) * 2 + 12) / 24) << 16
                                | quint32((8 * 255 * 2 + 12) / 24) << 8 | quint32(((1 * 255 + 8 * 255) * 2 + 12) / 24);
        // Each channel of the expected average rounds to nearest as (2 * sum + 12) / 24. Red: (3 +
        // 8) * 255 = 2805 gives 5622 / 24 = 234. Green: 8 * 255 = 2040 gives 170. Blue: 9 * 255 =
        // 2295 gives 191. Without the mosaic the two corners keep their blue and red.
        QCOMPARE(canvas()->visibleImage().pixel(3, 2), applied ? average : 0xFF0000FFu);
        QCOMPARE(canvas()->visibleImage().pixel(0, 0), applied ? average : 0xFFFF0000u);
        QCOMPARE(m_window->isChanged(), applied);
        // Undo must also restore the sample after a mosaic that was never applied.
        m_window->undo();
        QCOMPARE(shown(), kSample);
    }

    void cutCopyAndDeleteActOnTheSelection_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("onClipboard");
        QTest::addColumn<bool>("stillFloating");
        // Cut and delete whiten the 2 x 2 selection. The blue pixel outside it stays.
        const QStringList erased{u"...."_s, u"...."_s, u"...b"_s};
        QTest::newRow("cut") << u"mnuCut"_s << erased << true << false;
        QTest::newRow("copy") << u"mnuCopy"_s << kSample << true << true;
        QTest::newRow("delete") << u"mnuDelete"_s << erased << false << false;
    }
    void cutCopyAndDeleteActOnTheSelection()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, expected);
        QFETCH(bool, onClipboard);
        QFETCH(bool, stillFloating);
        show(kSample);
        // The selection covers "rr" and "r.", which is what the clipboard rows are checked
        // against.
        canvas()->startSelection(QRect(0, 0, 2, 2));
        trigger(action);
        QCOMPARE(shown(), expected);
        // Only copy leaves the selection floating; cut and delete drop it.
        QCOMPARE(canvas()->hasSelection(), stillFloating);
        const QImage clip = QApplication::clipboard()->image();
        QCOMPARE(!clip.isNull(), onClipboard);
        if (onClipboard)
            QCOMPARE(rowsOf(clip), (QStringList{u"rr"_s, u"r."_s}));
    }

    void commandsWithoutASelectionChangeNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("cut") << u"mnuCut"_s;
        QTest::newRow("copy") << u"mnuCopy"_s;
        QTest::newRow("delete") << u"mnuDelete"_s;
        QTest::newRow("paste with an empty clipboard") << u"mnuPaste"_s;
    }
    void commandsWithoutASelectionChangeNothing()
    {
        QFETCH(QString, action);
        show(kSample);
        trigger(action);
        QCOMPARE(shown(), kSample);
        QVERIFY(!canvas()->hasSelection());
        // This also shows that cut and copy put nothing on the clipboard when nothing is selected.
        QVERIFY(QApplication::clipboard()->image().isNull());
    }

    void pasteFloatsInTheMiddleOfTheView_data()
    {
        QTest::addColumn<QSize>("canvasSize");
        QTest::addColumn<int>("scrolled");
        QTest::addColumn<QPoint>("topLeft");
        // The expected top-left centres the 20 x 10 paste in the view, then moves it into canvas
        // coordinates. A canvas narrower than the view is offset by half the difference, which is
        // subtracted. A scrolled canvas adds the scroll value instead.
        const int vw = CanvasView::kViewWidth;
        const int vh = CanvasView::kViewHeight;
        QTest::newRow("small canvas, centred")
            << QSize(100, 100) << 0 << QPoint((vw - 20) / 2 - (vw - 100) / 2, (vh - 10) / 2 - (vh - 100) / 2);
        QTest::newRow("wide canvas scrolled right")
            << QSize(1000, 100) << 64 << QPoint((vw - 20) / 2 + 64, (vh - 10) / 2 - (vh - 100) / 2);
    }
    void pasteFloatsInTheMiddleOfTheView()
    {
        QFETCH(QSize, canvasSize);
        QFETCH(int, scrolled);
        QFETCH(QPoint, topLeft);
        m_window->setBlankImage(canvasSize);
        // The scroll is set before the paste because the paste position depends on the visible
        // part of the canvas.
        m_window->view()->horizontalBar()->setValue(scrolled);
        // The clipboard holds a solid red picture 20 wide and 10 high.
        QApplication::clipboard()->setImage(pictureOf(QStringList(10, QString(20, u'r'))));
        trigger(u"mnuPaste"_s);
        QVERIFY(canvas()->hasSelection());
        QCOMPARE(canvas()->selectionRect(), QRect(topLeft, QSize(20, 10)));
        // Floating: the picture under it is untouched until it is put down.
        QCOMPARE(canvas()->visibleImage().pixel(topLeft), 0xFFFFFFFFu);
    }

    void pasteOverASelectionKeepsItsPlace()
    {
        // Pasting over a selection keeps that selection's top-left at (1, 1) but takes the size of
        // the pasted picture, so the 2 x 2 area becomes 3 x 1.
        show(kSample);
        canvas()->startSelection(QRect(1, 1, 2, 2));
        QApplication::clipboard()->setImage(pictureOf({u"bbb"_s}));
        trigger(u"mnuPaste"_s);
        QCOMPARE(canvas()->selectionRect(), QRect(1, 1, 3, 1));
        QCOMPARE(rowsOf(canvas()->selectionImage()), QStringList{u"bbb"_s});
    }

    void clearAsksFirst_data()
    {
        QTest::addColumn<bool>("button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("menu, yes") << false << int(MsgAnswer::Yes) << true;
        QTest::newRow("menu, no") << false << int(MsgAnswer::No) << false;
        QTest::newRow("button, yes") << true << int(MsgAnswer::Yes) << true;
    }
    // Both the menu item and the view's clear button must ask a Yes/No question first. Only Yes
    // whitens the picture.
    void clearAsksFirst()
    {
        QFETCH(bool, button);
        QFETCH(int, answer);
        QFETCH(bool, cleared);
        show(kSample);
        m_prompt.answerMessage(MsgAnswer(answer));
        if (button)
            m_window->view()->clearButton()->click();
        else
            trigger(u"mnuClearAll"_s);
        QCOMPARE(m_prompt.last().text, u"画像を消去してもいいですか？"_s);
        QCOMPARE(m_prompt.last().buttons, MsgButtons::YesNo);
        QCOMPARE(shown(), cleared ? QStringList(3, u"...."_s) : kSample);
        // Clearing keeps the picture size at 4 x 3.
        QCOMPARE(canvas()->imageSize(), QSize(4, 3));
    }

    void printGoesToThePrinterAfterTheQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("printed");
        QTest::newRow("ok") << int(MsgAnswer::Ok) << true;
        QTest::newRow("cancel") << int(MsgAnswer::Cancel) << false;
    }
    void printGoesToThePrinterAfterTheQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, printed);
        QTemporaryDir out;
        const QString pdf = out.filePath(u"page.pdf"_s);
        // HAKONIWA_PRINT_TO points printing at a PDF in a temporary folder. It is unset right
        // after the trigger so later tests are unaffected.
        qputenv("HAKONIWA_PRINT_TO", QFile::encodeName(pdf));
        show(kSample);
        m_prompt.answerMessage(MsgAnswer(answer));
        trigger(u"mnuPrint"_s);
        qunsetenv("HAKONIWA_PRINT_TO");
        // Exactly one question is asked. The PDF exists only after Ok and then starts with the
        // "%PDF-" signature.
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, u"印刷してよろしいですか？"_s);
        QCOMPARE(m_prompt.last().buttons, MsgButtons::OkCancel);
        QCOMPARE(QFile::exists(pdf), printed);
        if (printed) {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.read(5) == "%PDF-");
        }
    }
};

QTEST_MAIN(tst_frmGraphicEdit)
#include "tst_frmGraphicEdit.moc"
