/*
 * Builds the painter window and keeps its editing state: which tool is current, the pen, the
 * running mouse gesture and the changed mark. The constructor makes one object per tool in the
 * order of the Tool enum, builds the menus, tool bar, canvas view, side panel and file pane, and
 * then routes the canvas's press, move, release, Enter and put-down signals to the window's
 * handlers. Tool switching, undo and starting a blank picture each end the running gesture before
 * they touch the canvas, because the current tool must first take its own preview off. Closing
 * asks to save a changed picture and can refuse to close.
 */
#include "tools/paint/frmGraphic.h"

#include "common/UpDownButton.h"
#include "common/SharedServices.h"
#include "platform/IPrompt.h"
#include "tools/paint/CanvasView.h"
#include "tools/paint/ColorBox.h"
#include "tools/paint/CircleTool.h"
#include "tools/paint/DropperTool.h"
#include "tools/paint/FloodFillTool.h"
#include "tools/paint/LineTool.h"
#include "tools/paint/PaintCanvas.h"
#include "tools/paint/PaintPalette.h"
#include "tools/paint/PenTool.h"
#include "tools/paint/RectangleTool.h"
#include "tools/paint/SelectionTool.h"
#include "tools/paint/TextTool.h"

#include <QAction>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Chosen buttons are painted white and the others grey; showToolButtons uses the same pair for the
// fill-mode button.
const QColor kChosenButton = QColor(0xFF, 0xFF, 0xFF);
const QColor kOtherButton = QColor(0xC0, 0xC0, 0xC0);

void paintButton(QToolButton* button, const QColor& color)
{
    QPalette pal = button->palette();
    pal.setColor(QPalette::Button, color);
    button->setPalette(pal);
}

}  // namespace

frmGraphic::frmGraphic(SharedServices& services, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_services(services), m_colorDialog(services.platform.prompt)
{
    setObjectName(u"frmGraphic"_s);
    setAccessibleName(u"もぐら簡易ペインター"_s);
    setAttribute(Qt::WA_DeleteOnClose);

    // The array owns the text tool; m_textTool is a second, non-owning pointer that stays valid as
    // long as the window lives.
    auto* textTool = new TextTool;
    m_textTool = textTool;
    // Positions must match the Tool enum, because currentTool indexes this array by m_tool.
    m_tools = {std::make_unique<PenTool>(),       std::make_unique<LineTool>(),
               std::make_unique<RectangleTool>(), std::make_unique<CircleTool>(),
               std::make_unique<SelectionTool>(), std::make_unique<FloodFillTool>(),
               std::make_unique<DropperTool>(),   std::unique_ptr<PaintTool>(textTool)};

    buildMenus();
    addToolBar(buildToolBar());
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    auto* row = new QHBoxLayout;
    m_view = new CanvasView(central);
    m_canvas = m_view->canvas();
    m_canvas->setAcceptDrops(true);
    // The filter sends drags and drops on the canvas through eventFilter to canvasDragEvent.
    m_canvas->installEventFilter(this);
    connect(m_view->clearButton(), &QPushButton::clicked, this, &frmGraphic::S_ClearAll);
    row->addWidget(m_view, 0, Qt::AlignTop);
    row->addWidget(buildSidePanel(), 0, Qt::AlignTop);
    column->addLayout(row);
    column->addWidget(buildFilePane());
    setCentralWidget(central);

    connect(m_canvas, &PaintCanvas::pressed, this, &frmGraphic::canvasPressed);
    connect(m_canvas, &PaintCanvas::moved, this, &frmGraphic::canvasMoved);
    connect(m_canvas, &PaintCanvas::released, this, &frmGraphic::canvasReleased);
    connect(m_canvas, &PaintCanvas::textEntered, this, &frmGraphic::putText);
    // A floating selection put down onto the picture counts as a change, the same as a tool's
    // stroke.
    connect(m_canvas, &PaintCanvas::selectionPutDown, this, &frmGraphic::markChanged);

    // load needs the labels, size boxes, palette boxes and pen-width box, so it can only run after
    // every builder above.
    load();
    // The window opens with the picture's keys working, not in the first box that takes the focus.
    m_canvas->setFocus(Qt::OtherFocusReason);
    // Fixed size: the window fits its controls and cannot be resized or maximised.
    setFixedSize(sizeHint());
}

frmGraphic::~frmGraphic() = default;

void frmGraphic::load()
{
    setWindowTitle(u"無題"_s);
    m_lblChanged->hide();
    m_lblReadOnly->hide();
    m_txtWidth->setEnabled(false);
    m_txtHeight->setEnabled(false);
    m_cmdSize->setEnabled(false);
    setCurrentColor(Qt::black);
    showFontSize();
    // The start picture is 256 by 256; setBlankImage also clears the file path and both marks.
    setBlankImage(QSize(256, 256));
    // m_tool is already Pen here, but the call still checks the Pen menu item and paints the tool
    // buttons.
    chooseTool(Pen);
    // m_picColor was built from kColors.size(), so each index here has a colour.
    for (int i = 0; i < m_picColor.size(); ++i)
        m_picColor.at(i)->setColor(QColor::fromRgb(PaintPalette::kColors.at(size_t(i))));
    // The up-down control lives until closeEvent destroys it.
    m_udPenWidth = m_control.F_UpDownCreate(this, m_txtPenWidth, PenSettings::kMaxWidth, PenSettings::kMinWidth,
                                            PenSettings::kMinWidth);
}

ToolContext frmGraphic::context()
{
    // A fresh context is built for every call, binding the canvas, pen, gesture and this window as
    // the tool host.
    return {*m_canvas, m_pen, m_gesture, *this};
}

PaintTool& frmGraphic::currentTool()
{
    // at() throws for an index outside the array; chooseTool never stores one.
    return *m_tools.at(size_t(m_tool));
}

void frmGraphic::abandonGesture()
{
    ToolContext c = context();
    // The tool runs while the gesture flags still describe the gesture, so it can see what it has
    // to take back.
    currentTool().abandon(c);
    m_gesture.pressed = false;
    m_gesture.moved = false;
}

void frmGraphic::chooseTool(int tool)
{
    // An unknown tool number changes nothing, not even the running gesture.
    if (tool < 0 || tool >= ToolCount)
        return;
    // This must come before m_tool changes: the old tool has to abandon its own gesture, and its
    // preview has to be off before commit stores the picture.
    abandonGesture();
    m_canvas->commit();
    m_canvas->hideTextBox(true);
    m_canvas->endSelection();
    m_tool = tool;
    // The tool actions share one exclusive action group, so checking this one unchecks the rest.
    m_mnuTool.at(tool)->setChecked(true);
    showToolButtons();
}

void frmGraphic::showToolButtons()
{
    for (int i = 0; i < m_optTool.size(); ++i)
        paintButton(m_optTool.at(i), i == m_tool ? kChosenButton : kOtherButton);
    paintButton(m_cmdFillMode, m_pen.fillMode ? kChosenButton : kOtherButton);
}

void frmGraphic::toggleFillMode()
{
    m_pen.fillMode = !m_pen.fillMode;
    m_mnuFillMode->setChecked(m_pen.fillMode);
    showToolButtons();
}

void frmGraphic::undo()
{
    // Undo while dragging would leave the gesture's preview to be inverted onto the restored
    // picture; the gesture ends instead.
    m_gesture.pressed = false;
    m_gesture.moved = false;
    m_canvas->undo();
}

void frmGraphic::setBlankImage(QSize size)
{
    // A blank picture ends any gesture and text box first, so nothing left over is drawn onto the
    // new picture.
    abandonGesture();
    m_canvas->hideTextBox(true);
    m_canvas->reset(size);
    m_documentPath.clear();
    // A blank picture starts unchanged and with no file, so closing it at once asks nothing.
    showChanged(false);
    m_lblReadOnly->hide();
    layOutView();
}

void frmGraphic::layOutView()
{
    // The view is laid out first; the boxes then show the canvas's new width and height.
    m_view->layOut();
    m_txtWidth->setText(QString::number(m_canvas->imageSize().width()));
    m_txtHeight->setText(QString::number(m_canvas->imageSize().height()));
}

void frmGraphic::showChanged(bool changed)
{
    m_changed = changed;
    m_lblChanged->setVisible(changed);
}

void frmGraphic::markChanged()
{
    showChanged(true);
}

void frmGraphic::takeColor(const QColor& color)
{
    setCurrentColor(color);
}

void frmGraphic::closeEvent(QCloseEvent* event)
{
    // Only a changed picture asks; an unchanged one closes at once.
    if (m_changed) {
        const MsgAnswer answer = m_services.platform.prompt->message(
            this, u"画像内容が変更されています。保存しますか？"_s, MsgIcon::Question, MsgButtons::YesNoCancel);
        // A save that failed or was cancelled keeps the window, and the picture, open.
        if (answer == MsgAnswer::Cancel || (answer == MsgAnswer::Yes && !S_Save())) {
            event->ignore();
            return;
        }
    }
    // The up-down control is destroyed only once the close is sure to go ahead.
    m_control.S_UpDownDestroy(m_udPenWidth);
    m_udPenWidth = nullptr;
    event->accept();
}

bool frmGraphic::eventFilter(QObject* watched, QEvent* event)
{
    // Canvas drag events are consumed only when canvasDragEvent handles them; the rest reach the
    // canvas.
    if (watched == m_canvas && canvasDragEvent(event))
        return true;
    // The "他" label works as a button: a left-button release on it opens the colour dialog and is
    // consumed.
    if (watched == m_lblOther && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        pickOtherColor();
        return true;
    }
    if ((watched == m_txtWidth || watched == m_txtHeight) && event->type() == QEvent::FocusIn) {
        // Entering a size box selects its number, after the click that entered it has placed
        // the caret.
        auto* box = static_cast<QLineEdit*>(watched);
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    // Events not consumed above, the size boxes' FocusIn among them, go on to the base handler and
    // reach their widget.
    return QMainWindow::eventFilter(watched, event);
}
