/*
 * Builds the calculator window: menus, a mode list and a stack of three panels, with the focused
 * control's tool tip in the status bar. S_SetMode keeps the list, the stack and the checked menu
 * item in step, and moves the focus into the chosen panel once the window has been activated. An
 * application-wide event filter sends key presses in this window to handleKey. On the pad these
 * become button presses or memory stores through CalcKeyMap; in the other modes only Escape is
 * used, and it clears the panel.
 */
#include "dentaku/frmCalc.h"

#include "common/SharedServices.h"
#include "dentaku/AreaPanel.h"
#include "dentaku/CalcKeyMap.h"
#include "dentaku/CalcPad.h"
#include "dentaku/ExtraPanel.h"
#include "platform/IClock.h"
#include "platform/IPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The position in this list is the mode number, the stack index and the menu item's index.
const QStringList modeNames = {u"関数電卓"_s, u"面積・体積計算"_s, u"オマケ計算"_s};

bool isListStep(int key)
{
    switch (key) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

}  // namespace

frmCalc::frmCalc(SharedServices& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_prompt(services.platform.promptRef())
{
    setObjectName(u"frmCalc"_s);
    setWindowTitle(caption(services.platform.clockRef().now().date()));
    buildMenus();
    setCentralWidget(buildCentre());
    m_statusBar.F_CreateStatusBar(this, false);
    // The connection is kept so that the destructor can cut it.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { showToolTipOf(now); });
    // The application-wide filter sees each key before the focused control does, so the pad gets
    // keys whichever control has the focus.
    qApp->installEventFilter(this);
    S_SetMode(0);
    // A window opens at no more than two thirds of the screen unless told otherwise, which
    // squeezes the memories below the width of a long number.
    if (const QScreen* place = screen())
        resize(sizeHint().boundedTo(place->availableGeometry().size()));
}

// The children go before QObject would cut these links, and their focus changes must not
// reach a half-destroyed window.
frmCalc::~frmCalc()
{
    disconnect(m_focusWatch);
    qApp->removeEventFilter(this);
}

QString frmCalc::caption(const QDate& today)
{
    static const QStringList weekdays = {u"月"_s, u"火"_s, u"水"_s, u"木"_s, u"金"_s, u"土"_s, u"日"_s};
    // dayOfWeek runs from 1 (Monday) to 7, so subtracting 1 indexes this list; an invalid date
    // gives 0, and value(-1) gives an empty string.
    return u"けいさん丸  "_s + today.toString(u"yyyy/MM/dd"_s) + u'(' + weekdays.value(today.dayOfWeek() - 1) + u')';
}

void frmCalc::buildMenus()
{
    QMenu* modeMenu = menuBar()->addMenu(u"モード(&M)"_s);
    modeMenu->setObjectName(u"mnuMode"_s);
    for (int i = 0; i < 3; ++i) {
        QAction* item = modeMenu->addAction(modeNames.at(i));
        item->setObjectName(u"mnuMode(%1)"_s.arg(i));
        item->setCheckable(true);
        // S_SetMode sets the list's index, whose change signal calls S_SetMode once more; that
        // nested call stops because setting the same index emits nothing.
        connect(item, &QAction::triggered, this, [this, i] { S_SetMode(i); });
        m_modeItems[static_cast<std::size_t>(i)] = item;
    }
    QAction* help = menuBar()->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(help, &QAction::triggered, this, &frmCalc::S_OpenHelp);
    QAction* quit = menuBar()->addAction(u"終了(&X)"_s);
    quit->setObjectName(u"mnuExit"_s);
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

QWidget* frmCalc::buildCentre()
{
    auto* centre = new QWidget(this);
    auto* box = new QVBoxLayout(centre);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"モード"_s, centre));
    m_modeList = new QComboBox(centre);
    m_modeList->setObjectName(u"cboMode"_s);
    m_modeList->addItems(modeNames);
    m_modeList->setToolTip(u"計算のモードを選びます"_s);
    top->addWidget(m_modeList);
    top->addStretch();
    box->addLayout(top);
    m_frames = new QStackedWidget(centre);
    m_calc = new CalcPad(m_prompt, m_frames);
    m_area = new AreaPanel(m_prompt, m_frames);
    m_extra = new ExtraPanel(m_prompt, m_frames);
    m_frames->addWidget(m_calc);
    m_frames->addWidget(m_area);
    m_frames->addWidget(m_extra);
    box->addWidget(m_frames, 1);
    connect(m_modeList, &QComboBox::currentIndexChanged, this, &frmCalc::S_SetMode);
    return centre;
}

void frmCalc::S_SetMode(int mode)
{
    // Out-of-range numbers are ignored, including the -1 the list reports when it has no current
    // item.
    if (mode < 0 || mode > 2)
        return;
    m_modeList->setCurrentIndex(mode);
    m_frames->setCurrentIndex(mode);
    for (int i = 0; i < 3; ++i)
        m_modeItems[static_cast<std::size_t>(i)]->setChecked(i == mode);
    // Before the first activation the focus is not moved; event() repeats the call when the window
    // first becomes active.
    if (!m_activated)
        return;
    if (mode == 0)
        m_calc->enterFirst();
    else if (mode == 1)
        m_area->enterFirst();
    else
        m_extra->enterFirst();
}

int frmCalc::mode() const
{
    return m_frames->currentIndex();
}

void frmCalc::showToolTipOf(QWidget* widget)
{
    if (widget && widget->window() == this)
        m_statusBar.S_SetTextStatusBar(widget->toolTip());
}

bool frmCalc::event(QEvent* event)
{
    // Only the first activation counts, so later returns to the window keep the focus where it
    // was.
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        S_SetMode(mode());
    }
    return QMainWindow::event(event);
}

bool frmCalc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only keys aimed at this window's widgets are handled, so other windows such as message
        // boxes get their keys untouched. Returning true consumes the key.
        if (widget && widget->window() == this && handleKey(*static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool frmCalc::handleKey(const QKeyEvent& key)
{
    if (mode() != 0) {
        if (key.key() != Qt::Key_Escape)
            return false;
        // Escape clears the areas or extras panel and is consumed; other keys reach the focused
        // control.
        mode() == 1 ? m_area->clear() : m_extra->clear();
        return true;
    }
    // The mode list keeps only the keys that step through the modes; everything else still
    // works the pad, or the keyboard would seem dead until the focus leaves the list.
    if (m_modeList->hasFocus() && isListStep(key.key()))
        return false;
    // Keys with Alt or Ctrl go on to the menus and the controls.
    if (key.modifiers().testFlag(Qt::AltModifier) || key.modifiers().testFlag(Qt::ControlModifier))
        return false;
    const CalcKeyAction action = CalcKeyMap::F_ActionForKey(key.key(), key.modifiers());
    // A memory store takes precedence over a button; when both are negative the key is not
    // consumed.
    if (action.storeMemory >= 0)
        m_calc->storeMemory(action.storeMemory);
    else if (action.button >= 0)
        m_calc->pressButton(action.button);
    else
        return false;
    return true;
}

void frmCalc::S_OpenHelp()
{
    m_services.main.S_OpenHelp(u"[D]"_s, this);
}
