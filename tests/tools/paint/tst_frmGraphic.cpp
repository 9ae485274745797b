// The painter window driven through its canvas's mouse, its menus and its controls, with the
// picture checked pixel by pixel. Pictures are written as text: '.' white, '#' black, 'r' red,
// 'b' blue, 'y' yellow (inverted blue), 'c' cyan (inverted red).
#include "common/UpDownButton.h"
#include "common/SharedServices.h"
#include "common/modMain.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/paint/CanvasView.h"
#include "tools/paint/ColorBox.h"
#include "tools/paint/FloatingSelection.h"
#include "tools/paint/PaintCanvas.h"
#include "tools/paint/frmGraphic.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

// Palette indices passed to pickPaletteColor. The tests read index 12 back as red and index 9 as
// blue through the pixels they leave.
constexpr int kRed = 12;
constexpr int kBlue = 9;

// Masks off alpha and maps the six known colours to letters. Anything else, such as a smoothed
// text pixel, becomes '?'.
QStringList picture(const QImage& image)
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
            case 0xFFFF00u: row += u'y'; break;
            case 0x00FFFFu: row += u'c'; break;
            default: row += u'?'; break;
            }
        }
        rows << row;
    }
    return rows;
}

QStringList blank(int width, int height)
{
    return QStringList(height, QString(width, u'.'));
}

}  // namespace

class tst_frmGraphic : public QObject {
    Q_OBJECT
private:
    // Home directory for this run. It is given both to HAKONIWA_HOME and to SharedServices, and
    // helpOpensItsSection writes a Help file into it.
    QTemporaryDir m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    ManualClock m_clock;
    std::unique_ptr<SharedServices> m_services;
    // QPointer so that cleanup and closingReleasesTheArrowsAndTheWindow see null once the window
    // has been deleted.
    QPointer<frmGraphic> m_window;
    // Set on press and cleared on release. A QPointer drops to null if the grabbing widget, such
    // as a floating selection, is deleted mid-gesture.
    QPointer<QWidget> m_grabber;  // where a pressed mouse button sends its events

    // Valid only between init and cleanup, since it goes through the current window.
    PaintCanvas* canvas() const { return m_window->canvas(); }
    QStringList shown() const { return picture(canvas()->visibleImage()); }
    template <typename T> T* child(const QString& name) const
    {
        // Fails the whole run with the missing name instead of dereferencing null, so a renamed
        // object shows up at once.
        T* found = m_window->findChild<T*>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }

    // Mouse events as the window system delivers them: a press goes to the widget under the
    // point (the canvas, a floating selection, the text box), and that widget keeps the mouse
    // until the button comes up. Points are canvas pixels.
    void send(QWidget* target, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // Maps the canvas pixel into the target's coordinates and adds half a pixel, so the point
        // sits at the pixel's centre and rounding cannot land on a neighbour.
        const QPointF local = QPointF(target->mapFrom(canvas(), p)) + QPointF(0.5, 0.5);
        QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void press(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        // childAt lets a floating selection or the text box above the point take the press, as the
        // window system would.
        QWidget* under = canvas()->childAt(p);
        m_grabber = under ? under : canvas();
        send(m_grabber, QEvent::MouseButtonPress, p, button, button);
    }
    void move(QPoint p)
    {
        // With a button held, the move goes to the grabbing widget with LeftButton in its buttons.
        // Otherwise it is a hover over the canvas with no buttons.
        const bool held = !m_grabber.isNull();
        send(held ? m_grabber.data() : canvas(), QEvent::MouseMove, p, Qt::NoButton,
             held ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons());
    }
    void release(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget* target = m_grabber ? m_grabber.data() : canvas();
        // The grab is cleared before sending, so moves after a release are hovers even if the
        // release handler creates or deletes widgets.
        m_grabber = nullptr;
        send(target, QEvent::MouseButtonRelease, p, button, Qt::NoButton);
    }
    // A one-point path gives a press and a release at the same pixel with no move in between.
    void drag(const QList<QPoint>& path)
    {
        press(path.first());
        for (qsizetype i = 1; i < path.size(); ++i)
            move(path.at(i));
        release(path.last());
    }
    // A picture of `width` x `height` with the tool and the colour chosen.
    void start(int width, int height, int tool, int color = kRed)
    {
        m_window->setBlankImage(QSize(width, height));
        m_window->pickPaletteColor(color);
        m_window->chooseTool(tool);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before SharedServices is built, so anything it resolves from the environment points
        // at the temporary home.
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock}, m_home.path());
    }
    void init()
    {
        // Clearing the prompt and shell records means each test counts only its own dialogs and
        // shell calls.
        m_prompt.clear();
        m_shell.clear();
        m_window = new frmGraphic(*m_services);
    }
    void cleanup()
    {
        // Deleting through data() is harmless when the window is already gone, because delete on
        // null does nothing.
        delete m_window.data();
    }

    void opensOnABlankPictureWithThePen()
    {
        QCOMPARE(m_window->windowTitle(), u"無題"_s);
        QCOMPARE(canvas()->imageSize(), QSize(256, 256));
        QCOMPARE(canvas()->visibleImage().pixel(0, 0), PaintCanvas::backgroundColor().rgb());
        QCOMPARE(m_window->tool(), int(frmGraphic::Pen));
        QVERIFY(child<QAction>(u"mnuTool(0)"_s)->isChecked());
        QCOMPARE(m_window->pen().color, QColor(Qt::black));
        QCOMPARE(child<ColorBox>(u"picNowColor"_s)->color(), QColor(Qt::black));
        QCOMPARE(child<QLineEdit>(u"txtPenWidth"_s)->text(), u"1"_s);
        QCOMPARE(child<QAction>(u"mnuFontSize"_s)->text(), u"フォントサイズ　：　9(&S)"_s);
        // Spot checks across the sixteen-entry palette: first, a dark one, the grey at 7 and white
        // at the last index.
        QCOMPARE(child<ColorBox>(u"picColor(0)"_s)->color(), QColor::fromRgb(0x000000u));
        QCOMPARE(child<ColorBox>(u"picColor(4)"_s)->color(), QColor::fromRgb(0x800000u));
        QCOMPARE(child<ColorBox>(u"picColor(7)"_s)->color(), QColor::fromRgb(0xC0C0C0u));
        QCOMPARE(child<ColorBox>(u"picColor(15)"_s)->color(), QColor::fromRgb(0xFFFFFFu));
        // No other colour exists until the dialog has been answered once.
        QVERIFY(!child<ColorBox>(u"picOtherColor"_s)->color().isValid());
        QVERIFY(!child<QLabel>(u"lblChanged"_s)->isVisibleTo(m_window));
        QVERIFY(!child<QLabel>(u"lblReadOnly"_s)->isVisibleTo(m_window));
        QVERIFY(!child<QLineEdit>(u"txtWidth"_s)->isEnabled());
        QVERIFY(!child<QPushButton>(u"cmdSize"_s)->isEnabled());
        QCOMPARE(child<QLineEdit>(u"txtWidth"_s)->text(), u"256"_s);
        QCOMPARE(child<QLineEdit>(u"txtHeight"_s)->text(), u"256"_s);
        QVERIFY(!canvas()->textBox()->isVisibleTo(m_window));
        QVERIFY(!m_window->isChanged());
    }

    void toolsDrawOnTheCanvas_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("fillMode");
        QTest::addColumn<QList<QPoint>>("path");  // press, moves, release at the last point
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("pen press without moving leaves one dot") << int(frmGraphic::Pen) << 1 << false
            << QList<QPoint>{{3, 3}}
            << QStringList{u"......."_s, u"......."_s, u"......."_s, u"...r..."_s, u"......."_s, u"......."_s, u"......."_s};
        QTest::newRow("pen follows the mouse") << int(frmGraphic::Pen) << 1 << false
            << QList<QPoint>{{1, 1}, {4, 1}, {4, 3}}
            << QStringList{u"......."_s, u".rrrr.."_s, u"....r.."_s, u"....r.."_s, u"......."_s, u"......."_s, u"......."_s};
        QTest::newRow("pen 3 wide") << int(frmGraphic::Pen) << 3 << false << QList<QPoint>{{3, 3}}
            << QStringList{u"......."_s, u"......."_s, u"..rrr.."_s, u"..rrr.."_s, u"..rrr.."_s, u"......."_s, u"......."_s};
        // Intermediate moves only change the preview. The line drawn runs from the press to the
        // release point.
        QTest::newRow("line from (0,0) to (4,4)") << int(frmGraphic::Line) << 1 << false
            << QList<QPoint>{{0, 0}, {6, 2}, {2, 5}, {4, 4}}
            << QStringList{u"r......"_s, u".r....."_s, u"..r...."_s, u"...r..."_s, u"....r.."_s, u"......."_s, u"......."_s};
        // Unlike the pen, a line whose ends coincide leaves no pixel.
        QTest::newRow("line without movement draws nothing") << int(frmGraphic::Line) << 1 << false
            << QList<QPoint>{{2, 2}} << blank(7, 7);
        // Drawn to (9,3) on a 7-wide picture, the line keeps only columns 3–6.
        QTest::newRow("line past the edge is cut off") << int(frmGraphic::Line) << 1 << false
            << QList<QPoint>{{3, 3}, {9, 3}}
            << QStringList{u"......."_s, u"......."_s, u"......."_s, u"...rrrr"_s, u"......."_s, u"......."_s, u"......."_s};
        // Both corners are inclusive: (1,1) to (5,4) gives a 5 × 4 outline, and the move to (3,6)
        // leaves no trace.
        QTest::newRow("rectangle with its corners") << int(frmGraphic::Rectangle) << 1 << false
            << QList<QPoint>{{1, 1}, {3, 6}, {5, 4}}
            << QStringList{u"......."_s, u".rrrrr."_s, u".r...r."_s, u".r...r."_s, u".rrrrr."_s, u"......."_s, u"......."_s};
        QTest::newRow("rectangle dragged up and left") << int(frmGraphic::Rectangle) << 1 << false
            << QList<QPoint>{{5, 4}, {1, 1}}
            << QStringList{u"......."_s, u".rrrrr."_s, u".r...r."_s, u".r...r."_s, u".rrrrr."_s, u"......."_s, u"......."_s};
        QTest::newRow("rectangle in fill mode") << int(frmGraphic::Rectangle) << 1 << true
            << QList<QPoint>{{1, 1}, {5, 4}}
            << QStringList{u"......."_s, u".rrrrr."_s, u".rrrrr."_s, u".rrrrr."_s, u".rrrrr."_s, u"......."_s, u"......."_s};
        // The circle is centred on the press point and reaches the release point, here 3 pixels
        // away along the row.
        QTest::newRow("circle around the press point") << int(frmGraphic::Circle) << 1 << false
            << QList<QPoint>{{3, 3}, {5, 5}, {6, 3}}
            << QStringList{u"..rrr.."_s, u".r...r."_s, u"r.....r"_s, u"r.....r"_s, u"r.....r"_s, u".r...r."_s, u"..rrr.."_s};
        QTest::newRow("circle in fill mode") << int(frmGraphic::Circle) << 1 << true
            << QList<QPoint>{{3, 3}, {4, 2}}
            << QStringList{u"......."_s, u"......."_s, u"...r..."_s, u"..rrr.."_s, u"...r..."_s, u"......."_s, u"......."_s};
    }
    void toolsDrawOnTheCanvas()
    {
        QFETCH(int, tool);
        QFETCH(int, width);
        QFETCH(bool, fillMode);
        QFETCH(QList<QPoint>, path);
        QFETCH(QStringList, expected);
        start(7, 7, tool);
        // Width is set through the box's text, the same route a user takes. The box feeds
        // pen().width.
        child<QLineEdit>(u"txtPenWidth"_s)->setText(QString::number(width));
        if (fillMode)
            m_window->toggleFillMode();
        drag(path);
        QCOMPARE(shown(), expected);
    }

    void dragPreviewIsInvertedAndLeavesNoTrace()
    {
        // The picture is filled blue first so that the inverted preview shows as yellow rather
        // than blending with white.
        start(5, 3, frmGraphic::FloodFill, kBlue);
        press({0, 0});
        release({0, 0});
        m_window->pickPaletteColor(kRed);
        m_window->chooseTool(frmGraphic::Line);
        press({0, 0});
        move({4, 2});
        // Each move erases the previous preview before inverting the new line. If it did not, old
        // yellow pixels would remain in the later comparisons.
        QCOMPARE(shown(), (QStringList{u"ybbbb"_s, u"byybb"_s, u"bbbyy"_s}));
        move({4, 0});
        QCOMPARE(shown(), (QStringList{u"yyyyy"_s, u"bbbbb"_s, u"bbbbb"_s}));
        move({0, 2});
        QCOMPARE(shown(), (QStringList{u"ybbbb"_s, u"ybbbb"_s, u"ybbbb"_s}));
        release({0, 2});
        // Only on release is the line drawn in the pen colour, red.
        QCOMPARE(shown(), (QStringList{u"rbbbb"_s, u"rbbbb"_s, u"rbbbb"_s}));
    }

    void floodFillStopsAtABorderOfAnotherColour()
    {
        start(7, 5, frmGraphic::Rectangle);
        drag({{1, 0}, {5, 4}});
        m_window->pickPaletteColor(kBlue);
        m_window->chooseTool(frmGraphic::FloodFill);
        press({3, 2});
        release({3, 2});
        QCOMPARE(shown(), (QStringList{u".rrrrr."_s, u".rbbbr."_s, u".rbbbr."_s, u".rbbbr."_s, u".rrrrr."_s}));
    }

    void floodFillOnItsOwnColourChangesNothing()
    {
        // Index 15 is white, the colour already there, so the fill finds nothing to change and the
        // picture must not be marked changed.
        start(4, 4, frmGraphic::FloodFill, 15);
        press({1, 1});
        release({1, 1});
        QCOMPARE(shown(), blank(4, 4));
        QVERIFY(!m_window->isChanged());
    }

    void dropperTakesThePixelsColour()
    {
        start(4, 4, frmGraphic::Pen, kBlue);
        press({2, 1});
        release({2, 1});
        m_window->pickPaletteColor(kRed);
        m_window->chooseTool(frmGraphic::Dropper);
        press({2, 1});
        release({2, 1});
        QCOMPARE(m_window->pen().color, QColor::fromRgb(0x0000FFu));
        QCOMPARE(child<ColorBox>(u"picNowColor"_s)->color(), QColor::fromRgb(0x0000FFu));
        // The dropper takes the colour on press alone, without a release, and never alters the
        // picture.
        press({0, 0});
        QCOMPARE(m_window->pen().color, QColor::fromRgb(0xFFFFFFu));
        QCOMPARE(shown(), (QStringList{u"...."_s, u"..b."_s, u"...."_s, u"...."_s}));
    }

    void mousePositionCountsFromOne_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QString>("text");
        // Pixel coordinates are shown counted from 1, so pixel (6,4) reads as X=7, Y=5.
        QTest::newRow("top left") << QPoint(0, 0) << u"X=1 , Y=1"_s;
        QTest::newRow("bottom right") << QPoint(6, 4) << u"X=7 , Y=5"_s;
    }
    void mousePositionCountsFromOne()
    {
        QFETCH(QPoint, pixel);
        QFETCH(QString, text);
        start(7, 5, frmGraphic::Pen);
        move(pixel);
        QCOMPARE(child<QLabel>(u"lblMousePos"_s)->text(), text);
    }

    void undoRestoresThePixelsOfTheLastDrawingOnly()
    {
        start(5, 5, frmGraphic::Line);
        drag({{0, 0}, {4, 0}});
        const QStringList lineOnly = shown();
        m_window->chooseTool(frmGraphic::Rectangle);
        drag({{1, 1}, {3, 3}});
        QCOMPARE(shown(), (QStringList{u"rrrrr"_s, u".rrr."_s, u".r.r."_s, u".rrr."_s, u"....."_s}));
        child<QAction>(u"mnuUndo"_s)->trigger();
        QCOMPARE(shown(), lineOnly);
        // Only one step is kept: a second undo does not remove the line as well.
        m_window->undo();
        QCOMPARE(shown(), lineOnly);
    }

    void undoWhileDraggingEndsTheGesture()
    {
        start(5, 5, frmGraphic::Line);
        press({0, 0});
        move({4, 4});
        // Undo in the middle of a drag drops the preview, and the rest of that gesture draws
        // nothing even after the release.
        m_window->undo();
        QCOMPARE(shown(), blank(5, 5));
        move({4, 0});
        release({4, 0});
        QCOMPARE(shown(), blank(5, 5));
    }

    void pressAfterALostReleaseStartsAfresh()
    {
        start(5, 5, frmGraphic::Rectangle);
        press({0, 0});
        move({4, 4});
        // A second press without a release must start a new rectangle from (1,1) and discard the
        // first one's preview.
        press({1, 1});  // the release of the first drag never arrived
        move({3, 3});
        release({3, 3});
        QCOMPARE(shown(), (QStringList{u"....."_s, u".rrr."_s, u".r.r."_s, u".rrr."_s, u"....."_s}));
    }

    void choosingAToolCommitsAndMarksItsButton()
    {
        start(5, 5, frmGraphic::Rectangle);
        drag({{0, 0}, {4, 4}});
        const QStringList drawn = shown();
        m_window->chooseTool(frmGraphic::Circle);
        // chooseTool commits the rectangle, so this undo has nothing to take back.
        m_window->undo();
        QCOMPARE(shown(), drawn);
        QVERIFY(child<QAction>(u"mnuTool(3)"_s)->isChecked());
        QVERIFY(!child<QAction>(u"mnuTool(2)"_s)->isChecked());
        for (int t = 0; t < frmGraphic::ToolCount; ++t)
            QCOMPARE(child<QToolButton>(u"optTool(%1)"_s.arg(t))->palette().color(QPalette::Button),
                     t == frmGraphic::Circle ? QColor(Qt::white) : QColor::fromRgb(0xC0C0C0u));
        // optTool(7) is the Text tool and mnuTool(4) is Selection.
        child<QToolButton>(u"optTool(7)"_s)->click();
        QCOMPARE(m_window->tool(), int(frmGraphic::Text));
        child<QAction>(u"mnuTool(4)"_s)->trigger();
        QCOMPARE(m_window->tool(), int(frmGraphic::Selection));
    }

    void paletteClickCommitsAndTakesTheColour()
    {
        start(5, 5, frmGraphic::Pen);
        press({1, 1});
        release({1, 1});
        QTest::mouseClick(child<ColorBox>(u"picColor(9)"_s), Qt::LeftButton);
        QCOMPARE(m_window->pen().color, QColor::fromRgb(0x0000FFu));
        // A palette click also commits, so undo afterwards keeps the red dot at (1,1).
        m_window->undo();
        QCOMPARE(shown().at(1), u".r..."_s);
    }

    void fillModeTogglesItsMarks()
    {
        QToolButton* button = child<QToolButton>(u"cmdFillMode"_s);
        QCOMPARE(button->palette().color(QPalette::Button), QColor::fromRgb(0xC0C0C0u));
        button->click();
        QVERIFY(m_window->pen().fillMode);
        QVERIFY(child<QAction>(u"mnuFillMode"_s)->isChecked());
        QCOMPARE(button->palette().color(QPalette::Button), QColor(Qt::white));
        child<QAction>(u"mnuFillMode"_s)->trigger();
        QVERIFY(!m_window->pen().fillMode);
        QVERIFY(!child<QAction>(u"mnuFillMode"_s)->isChecked());
        QCOMPARE(button->palette().color(QPalette::Button), QColor::fromRgb(0xC0C0C0u));
    }

    void changedMarkFollowsRealChanges()
    {
        // A dropper click, a zero-length line and a right press that opens the menu are all
        // actions that leave the pixels as they were.
        start(5, 5, frmGraphic::Dropper);
        press({1, 1});
        release({1, 1});
        m_window->chooseTool(frmGraphic::Line);
        press({1, 1});
        release({1, 1});
        press({2, 2}, Qt::RightButton);
        // The right press opened the tool menu, so it is closed before checking.
        child<QMenu>(u"mnuTool"_s)->close();
        QVERIFY(!m_window->isChanged());
        QVERIFY(!child<QLabel>(u"lblChanged"_s)->isVisibleTo(m_window));
        drag({{0, 0}, {1, 0}});
        QVERIFY(m_window->isChanged());
        QVERIFY(child<QLabel>(u"lblChanged"_s)->isVisibleTo(m_window));
    }

    void rightPressOpensTheToolMenu()
    {
        start(5, 5, frmGraphic::Pen);
        press({2, 2}, Qt::RightButton);
        QMenu* menu = child<QMenu>(u"mnuTool"_s);
        QVERIFY(menu->isVisible());
        menu->close();
        QCOMPARE(shown(), blank(5, 5));
    }

    void selectionCarriesWhatItCovers_data()
    {
        QTest::addColumn<QList<QPoint>>("path");
        QTest::addColumn<QRect>("rect");
        // Selections include both corners. (3,2) back to (0,0) gives 4 × 3, and a drag to x = 40
        // on a 7-wide picture stops at column 6, giving width 5.
        QTest::newRow("down and right") << QList<QPoint>{{1, 1}, {3, 2}} << QRect(1, 1, 3, 2);
        QTest::newRow("up and left") << QList<QPoint>{{3, 2}, {0, 0}} << QRect(0, 0, 4, 3);
        QTest::newRow("past the right edge ends at the last column")
            << QList<QPoint>{{2, 1}, {40, 3}} << QRect(2, 1, 5, 3);
        // The path ends where it started, so the moves in between do not count and one pixel is
        // selected.
        QTest::newRow("one pixel") << QList<QPoint>{{2, 2}, {3, 3}, {2, 2}} << QRect(2, 2, 1, 1);
    }
    void selectionCarriesWhatItCovers()
    {
        QFETCH(QList<QPoint>, path);
        QFETCH(QRect, rect);
        start(7, 5, frmGraphic::Pen);
        drag({{0, 0}, {6, 4}});  // a diagonal to be copied
        const QImage before = canvas()->visibleImage();
        m_window->chooseTool(frmGraphic::Selection);
        drag(path);
        QVERIFY(canvas()->hasSelection());
        QCOMPARE(canvas()->selectionRect(), rect);
        // Selecting copies the covered pixels without changing the picture.
        QCOMPARE(canvas()->selectionImage(), before.copy(rect));
        QCOMPARE(canvas()->visibleImage(), before);
    }

    void selectionDraggedAndPutDown()
    {
        start(7, 7, frmGraphic::Pen);
        press({1, 1});
        release({1, 1});
        m_window->chooseTool(frmGraphic::Selection);
        drag({{0, 0}, {2, 2}});
        // Taken at (1,1), the middle of the 3 × 3 selection at (0,0), and released at (5,4): the
        // selection shifts by (4,3).
        drag({{1, 1}, {3, 2}, {5, 4}});  // taken by its middle pixel
        QCOMPARE(canvas()->selectionRect(), QRect(4, 3, 3, 3));
        QCOMPARE(shown().at(4), u"......."_s);  // floating, not yet on the picture
        // The right press puts the selection down. The dot lands at (5,4) while the dot at (1,1)
        // stays, so the selection carried a copy.
        press({5, 5}, Qt::RightButton);
        QVERIFY(!canvas()->hasSelection());
        QCOMPARE(shown(), (QStringList{u"......."_s, u".r....."_s, u"......."_s, u"......."_s,
                                        u".....r."_s, u"......."_s, u"......."_s}));
        // Undo removes only the put-down pixels.
        m_window->undo();
        QCOMPARE(shown().at(4), u"......."_s);
    }

    void selectionDroppedOffThePictureGoesBack()
    {
        start(7, 7, frmGraphic::Selection);
        drag({{1, 1}, {2, 2}});
        // Released at (30,3), off the 7 × 7 picture, the selection returns to where it was lifted
        // from.
        drag({{1, 1}, {4, 4}, {30, 3}});
        QCOMPARE(canvas()->selectionRect(), QRect(1, 1, 2, 2));
    }

    void abandonedSelectionLeavesThePictureAsItWas()
    {
        start(7, 7, frmGraphic::Pen);
        drag({{0, 1}, {6, 1}});
        const QStringList before = shown();
        m_window->chooseTool(frmGraphic::Selection);
        drag({{0, 0}, {3, 2}});
        drag({{1, 1}, {3, 4}});
        // A left press outside the selection abandons it without writing its pixels.
        press({6, 6});
        release({6, 6});
        QVERIFY(!canvas()->hasSelection());
        QCOMPARE(shown(), before);
        // A right press on the canvas drops a selection too, without the menu.
        drag({{0, 0}, {3, 2}});
        press({6, 6}, Qt::RightButton);
        QVERIFY(!canvas()->hasSelection());
        QVERIFY(!child<QMenu>(u"mnuTool"_s)->isVisible());
        QCOMPARE(shown(), before);
    }

    void textIsPutDownWithEnter()
    {
        start(60, 30, frmGraphic::Text);
        press({4, 3});
        release({4, 3});
        QLineEdit* box = canvas()->textBox();
        QVERIFY(box->isVisibleTo(m_window));
        QCOMPARE(box->pos(), QPoint(4, 3));
        QCOMPARE(box->height(), 15);  // 9 points at 25 twips a point
        QTest::keyClicks(box, u"AB"_s);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box->isVisibleTo(m_window));
        QVERIFY(box->text().isEmpty());
        const QImage image = canvas()->visibleImage();
        QRect inked;
        // Bounding box of every non-white pixel, found by a full scan.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != 0xFFFFFFFFu)
                    inked |= QRect(x, y, 1, 1);
        QVERIFY(!inked.isEmpty());
        QVERIFY2(inked.left() >= 4 && inked.top() >= 3, qPrintable(u"text drawn at %1,%2"_s.arg(inked.left()).arg(inked.top())));
        // In the current colour, smoothed towards the white beneath at most.
        bool solid = false;
        for (int y = inked.top(); y <= inked.bottom(); ++y)
            for (int x = inked.left(); x <= inked.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                // Smoothed pixels lie between red and white, so red stays 255 and green equals
                // blue. Any other colour fails.
                QVERIFY(qRed(p) == 255 && qGreen(p) == qBlue(p));
                solid = solid || (p & 0xFFFFFFu) == 0xFF0000u;
            }
        QVERIFY(solid);
        QVERIFY(m_window->isChanged());
    }

    void anotherToolDropsTheTextUnwritten()
    {
        start(40, 20, frmGraphic::Text);
        press({2, 2});
        release({2, 2});
        QTest::keyClicks(canvas()->textBox(), u"x"_s);
        // Switching tool hides the box and empties it without drawing the typed text.
        m_window->chooseTool(frmGraphic::Pen);
        QVERIFY(!canvas()->textBox()->isVisibleTo(m_window));
        QVERIFY(canvas()->textBox()->text().isEmpty());
        QCOMPARE(shown(), blank(40, 20));
    }

    void penWidthBoxKeepsToItsRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("7") << u"7"_s << u"7"_s << 7;
        QTest::newRow("0 becomes 1") << u"0"_s << u"1"_s << 1;
        QTest::newRow("25 becomes 20") << u"25"_s << u"20"_s << 20;
        // The box refuses letters, so the selected "4" stays.
        QTest::newRow("letters cannot be typed") << u"a"_s << u"4"_s << 4;
        // Backspace over the selected text empties the box, which then reads 1 with width 1.
        QTest::newRow("an empty box becomes 1") << QString() << u"1"_s << 1;
    }
    void penWidthBoxKeepsToItsRange()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, width);
        QLineEdit* box = child<QLineEdit>(u"txtPenWidth"_s);
        box->setText(u"4"_s);
        box->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), text);
        QCOMPARE(m_window->pen().width, width);
    }

    // Ctrl+Z undoes the drawing wherever the focus was left: in the window as it opened, in the
    // pen width box after Enter, or after a width typed without Enter and a drawing. The width
    // stays as set.
    void undoKeyActsOnThePicture_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::newRow("as the window opened") << QString() << false;
        QTest::newRow("width confirmed with Enter") << u"2"_s << true;
        QTest::newRow("width typed, then drawn") << u"2"_s << false;
    }
    void undoKeyActsOnThePicture()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        // Showing and activating the window is needed for focus and the Ctrl+Z shortcut to reach
        // real widgets.
        m_window->show();
        QApplication::setActiveWindow(m_window);
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        start(5, 5, frmGraphic::Line);
        QLineEdit* box = child<QLineEdit>(u"txtPenWidth"_s);
        if (!typed.isEmpty()) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, typed);
            if (enter)
                QTest::keyClick(box, Qt::Key_Return);
        }
        const int width = m_window->pen().width;
        drag({{0, 2}, {4, 2}});
        QVERIFY(shown() != blank(5, 5));
        // Drawing leaves focus on the canvas in every row, even after typing in the width box.
        QCOMPARE(QApplication::focusWidget(), canvas());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown(), blank(5, 5));
        QCOMPARE(m_window->pen().width, width);
        QCOMPARE(box->text(), QString::number(width));
    }

    void penWidthArrowsStepAndSampleFollows()
    {
        // Range 1–20. Two steps up from width 1 give 3, and the pen sample picture must be
        // redrawn.
        UpDownButton* arrows = m_window->findChild<UpDownButton*>();
        QVERIFY(arrows);
        QCOMPARE(arrows->minimum(), 1);
        QCOMPARE(arrows->maximum(), 20);
        const QImage thin = child<QLabel>(u"picPenSample"_s)->pixmap().toImage();
        arrows->stepUp();
        arrows->stepUp();
        QCOMPARE(m_window->pen().width, 3);
        QVERIFY(child<QLabel>(u"picPenSample"_s)->pixmap().toImage() != thin);
    }

    void colourDialogChoosesTheColour()
    {
        m_prompt.answerColor(0x123456u);
        QTest::mouseClick(child<ColorBox>(u"picOtherColor"_s), Qt::LeftButton);
        QCOMPARE(m_prompt.last().kind, ScriptedPrompt::Kind::ColorDialog);
        // The dialog opens on the current other colour, which is white while none has been chosen.
        QCOMPARE(m_prompt.last().value, u"ffffff"_s);  // no colour yet: white
        QCOMPARE(m_window->pen().color, QColor::fromRgb(0x123456u));
        QCOMPARE(m_window->otherColor(), std::optional<QColor>(QColor::fromRgb(0x123456u)));
        QCOMPARE(child<ColorBox>(u"picOtherColor"_s)->color(), QColor::fromRgb(0x123456u));

        // The caption opens it too, on the colour chosen last; Cancel keeps every colour.
        m_window->pickPaletteColor(kRed);
        QTest::mouseClick(child<QLabel>(u"lblOther"_s), Qt::LeftButton);
        // Both the picture and the caption open the same dialog. Only two dialogs have been
        // recorded at this point.
        QCOMPARE(m_prompt.records().size(), 2);
        QCOMPARE(m_prompt.last().value, u"123456"_s);
        QCOMPARE(m_window->pen().color, QColor::fromRgb(0xFF0000u));
        QCOMPARE(m_window->otherColor(), std::optional<QColor>(QColor::fromRgb(0x123456u)));

        // Black is a colour like any other.
        m_prompt.answerColor(0x000000u);
        m_window->pickOtherColor();
        QCOMPARE(m_window->pen().color, QColor(Qt::black));
        QCOMPARE(child<ColorBox>(u"picOtherColor"_s)->color(), QColor(Qt::black));
    }

    void fontSizeIsAskedFor_data()
    {
        QTest::addColumn<QList<std::optional<QString>>>("answers");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("questions");
        QTest::newRow("12") << QList<std::optional<QString>>{u"12"_s} << 12 << 1;
        // Accepted sizes are 8–20. Answers of 7 and 21 ask again, then 10.6 rounds to 11 after
        // three questions.
        QTest::newRow("out of range asks again, then rounds")
            << QList<std::optional<QString>>{u"7"_s, u"21"_s, u"10.6"_s} << 11 << 3;
        QTest::newRow("full-width digits") << QList<std::optional<QString>>{u"１５"_s} << 15 << 1;
        QTest::newRow("not a number ends") << QList<std::optional<QString>>{u"abc"_s} << 9 << 1;
        QTest::newRow("cancel ends") << QList<std::optional<QString>>{std::nullopt} << 9 << 1;
        // 0.4 rounds to 0, which ends the asking with the size still 9.
        QTest::newRow("0.4 rounds to 0 and ends") << QList<std::optional<QString>>{u"0.4"_s} << 9 << 1;
    }
    void fontSizeIsAskedFor()
    {
        QFETCH(QList<std::optional<QString>>, answers);
        QFETCH(int, size);
        QFETCH(int, questions);
        for (const std::optional<QString>& a : answers)
            m_prompt.answerInput(a);
        child<QAction>(u"mnuFontSize"_s)->trigger();
        QCOMPARE(m_prompt.records().size(), questions);
        QCOMPARE(m_prompt.last().text, u"フォントサイズを入力してください。\r\n8～20"_s);
        QCOMPARE(m_prompt.last().value, u"9"_s);
        QCOMPARE(m_window->pen().fontSize, size);
        QCOMPARE(child<QAction>(u"mnuFontSize"_s)->text(), u"フォントサイズ　：　%1(&S)"_s.arg(size));
    }

    void fontStylesToggle()
    {
        QAction* italic = child<QAction>(u"mnuFont(1)"_s);
        italic->trigger();
        QVERIFY(m_window->pen().italic);
        QVERIFY(italic->isChecked());
        QVERIFY(!m_window->pen().bold);
        italic->trigger();
        QVERIFY(!m_window->pen().italic);
        QVERIFY(!italic->isChecked());
        // Strike-out has no menu click here. The check is that the action's mark and the font
        // built by pen().font follow the call.
        m_window->toggleFontStyle(frmGraphic::StrikeOut);
        QVERIFY(child<QAction>(u"mnuFont(3)"_s)->isChecked());
        QVERIFY(m_window->pen().font(96).strikeOut());
    }

    void viewFitsThePicture_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("hMax");  // -1: bar hidden
        QTest::addColumn<int>("vMax");
        QTest::addColumn<QPoint>("canvasPos");
        // The view is 512 × 400. A smaller picture is centred at ((512−w)/2, (400−h)/2), with the
        // half pixel dropped: 17 × 399 gives (247,0).
        QTest::newRow("smaller is centred") << QSize(256, 256) << -1 << -1 << QPoint(128, 72);
        QTest::newRow("odd remainder") << QSize(17, 399) << -1 << -1 << QPoint(247, 0);
        QTest::newRow("as large as the view") << QSize(512, 400) << -1 << -1 << QPoint(0, 0);
        // The scroll maximum is the picture size minus the view size: 1000−512 = 488, and 2000−400
        // = 1600.
        QTest::newRow("wider") << QSize(1000, 300) << 488 << -1 << QPoint(0, 50);
        QTest::newRow("largest") << QSize(2000, 2000) << 1488 << 1600 << QPoint(0, 0);
    }
    void viewFitsThePicture()
    {
        QFETCH(QSize, size);
        QFETCH(int, hMax);
        QFETCH(int, vMax);
        QFETCH(QPoint, canvasPos);
        m_window->setBlankImage(size);
        QScrollBar* h = child<QScrollBar>(u"hsbCanvas"_s);
        QScrollBar* v = child<QScrollBar>(u"vsbCanvas"_s);
        QCOMPARE(h->isVisibleTo(m_window), hMax >= 0);
        QCOMPARE(v->isVisibleTo(m_window), vMax >= 0);
        if (hMax >= 0)
            QCOMPARE(h->maximum(), hMax);
        if (vMax >= 0)
            QCOMPARE(v->maximum(), vMax);
        QCOMPARE(canvas()->pos(), canvasPos);
        QCOMPARE(child<QLineEdit>(u"txtWidth"_s)->text(), QString::number(size.width()));
        QCOMPARE(child<QLineEdit>(u"txtHeight"_s)->text(), QString::number(size.height()));
    }

    void scrollBarsShiftTheCanvas()
    {
        m_window->setBlankImage(QSize(1000, 900));
        QScrollBar* h = child<QScrollBar>(u"hsbCanvas"_s);
        QScrollBar* v = child<QScrollBar>(u"vsbCanvas"_s);
        QCOMPARE(h->singleStep(), 1);
        // A page step moves the canvas 32 left and a single step moves it 1 up, which gives
        // (−32,−1).
        QCOMPARE(h->pageStep(), 32);
        h->triggerAction(QAbstractSlider::SliderPageStepAdd);
        v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(canvas()->pos(), QPoint(-32, -1));
        // One wheel notch down moves the vertical bar one page, from 1 to 33.
        QWheelEvent wheel(QPointF(5, 5), m_window->view()->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_window->view(), &wheel);
        QCOMPARE(v->value(), 33);
        // Pixels are still picture pixels: the mouse is read on the canvas itself.
        m_window->chooseTool(frmGraphic::Pen);
        // Points are mapped from the canvas, so the far corner (999,899) is still reachable after
        // scrolling. The pen is black because no start() chose a colour.
        press({999, 899});
        release({999, 899});
        QCOMPARE(canvas()->visibleImage().pixel(999, 899), 0xFF000000u);
    }

    void helpOpensItsSection()
    {
        // An empty Help file in the home directory is enough for the help action, and its one
        // shell call must carry "[I]".
        QFile help(m_home.filePath(u"Help"_s));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        child<QAction>(u"mnuHelp"_s)->trigger();
        QFile::remove(help.fileName());
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().arguments, QStringList{u"[I]"_s});
    }

    void closingReleasesTheArrowsAndTheWindow()
    {
        QPointer<UpDownButton> arrows = m_window->findChild<UpDownButton*>();
        QVERIFY(arrows);
        m_window->show();
        // Closing destroys the arrows at once. The window itself is gone only after deferred
        // deletes have run.
        QVERIFY(m_window->close());
        QVERIFY(arrows.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_window.isNull());
    }
};

QTEST_MAIN(tst_frmGraphic)
#include "tst_frmGraphic.moc"
