/*
 * Runs the hub's main window: a mode row that switches between tool buttons and the launcher page,
 * a clock, a memory meter, menus, the tray icon and the table of tool windows. Buttons and menu
 * entries go through S_GoTool, which opens a tool window made on first use by a registered
 * factory, or starts an external program. S_OpenFiles sends files by OpenRequest's kinds to the
 * editor, the painter or the archive program. A half-second timer runs only while the window is
 * seen. Closing sets m_ending, asks each tool window to close, and quits only when all agree.
 */
#include "hub/frmMain.h"

#include "common/ElidedLabel.h"
#include "common/RenderedIcon.h"
#include "hub/HubTools.h"
#include "hub/OpenRequest.h"
#include "hub/RunturePage.h"
#include "hub/frmAbout.h"
#include "common/modINI.h"
#include "common/modMain.h"
#include "platform/AppPaths.h"
#include "platform/IClock.h"
#include "platform/IPrompt.h"
#include "platform/IShell.h"
#include "platform/UserIconTheme.h"
#include "tools/paint/frmGraphic.h"
#include "tools/text/frmText.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QStackedLayout>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int kButtonSize = 37;   // 555 twips
constexpr int kGridPitch = 40;    // 600 twips between columns and rows
constexpr int kMeterWidth = 205;  // 3075 twips
constexpr int kMeterHeight = 10;
// The bar width used when the memory reading fails, so the meter keeps a thin sliver.
constexpr int kFailedBarWidth = 1;  // 10 twips

QString indexed(const QString& name, int index)
{
    // Builds indexed object names such as optMode(1) or cmdGo(12).
    return u"%1(%2)"_s.arg(name).arg(index);
}

QLabel* boxedLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
}  // namespace

frmMain::frmMain(SharedServices& services, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_services(services)
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(u"はこにわ～"_s);
    // The hub ends through its own close path, also while it sits in the tray with no window shown.
    QApplication::setQuitOnLastWindowClosed(false);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(3);
    // The order of the stack counts: index 0 is the tool page and index 1 the launcher, which
    // showPage and showEvent rely on.
    layout->addWidget(buildModeButtons());
    auto* pageHolder = new QWidget(central);
    m_pages = new QStackedLayout(pageHolder);
    m_pages->addWidget(buildToolPage());
    m_pages->addWidget(buildLauncherPage());
    layout->addWidget(pageHolder);
    layout->addWidget(buildClock());
    layout->addWidget(buildMemoryMeter());
    setCentralWidget(central);
    // The menus come after the pages because buildToolMenu attaches its launcher entries to
    // m_runture, which buildLauncherPage creates.
    buildMenus();

    // The first tick fills the clock and the meter at once; the timer is made here but started
    // only by followVisibility once the window is shown.
    S_Tick();
    m_timer = new QTimer(this);
    m_timer->setObjectName(u"Timer1"_s);
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &frmMain::S_Tick);

    // A stored 10 selects the first design and any other value the second; a missing key reads as
    // 10.
    const QString mainIcon = modINI::F_ReadIni(u"Option"_s, u"MainICON"_s, u"10"_s, m_services.settingsFile);
    // store is false, so loading the setting does not write it straight back.
    S_SetIconDesign(mainIcon == u"10"_s ? 0 : 1, false);
    // Checking the button in code does not emit idClicked, so showPage is called by hand.
    m_optMode.at(0)->setChecked(true);
    showPage(0);
    // The stacked layout's size hint covers both pages, so fixing the window to it means switching
    // pages never resizes the window.
    setFixedSize(sizeHint());
    // Centred on its screen's available area; with no screen the window stays where it was put.
    if (const QScreen* where = screen())
        move(where->availableGeometry().center() - rect().center());
}

frmMain::~frmMain()
{
    // The factories make tool windows with no parent, so the hub deletes them itself; a QPointer
    // to a window already destroyed is null, and deleting null does nothing.
    for (const QPointer<QWidget>& w : std::as_const(m_toolWindows))
        delete w.data();
}

QWidget* frmMain::buildModeButtons()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(row);
    const QStringList captions{u"メイン"_s, u"らんちゃ～"_s};
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions.at(i), row);
        option->setObjectName(indexed(u"optMode"_s, i));
        group->addButton(option, i);
        layout->addWidget(option);
        m_optMode.append(option);
    }
    layout->addStretch();
    // idClicked passes the button's id, 0 or 1, straight to showPage as the page number.
    connect(group, &QButtonGroup::idClicked, this, &frmMain::showPage);
    return row;
}

QFrame* frmMain::buildToolPage()
{
    auto* frame = new QFrame(this);
    frame->setObjectName(u"FrameMode(0)"_s);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 8, 4, 4);
    auto* grid = new QGridLayout;
    grid->setSpacing(kGridPitch - kButtonSize);
    for (int i = 0; i < HubTools::kToolCount; ++i) {
        const HubTools::Entry& tool = HubTools::entry(i);
        auto* button = new QToolButton(frame);
        button->setObjectName(indexed(u"cmdGo"_s, i));
        button->setFixedSize(kButtonSize, kButtonSize);
        // The button's own size, and twice it for screens that scale by two.
        button->setIcon(RenderedIcon::F_Icon(tool.icon, devicePixelRatioF() > 1.0 ? QList<int>{32, 64}
                                                                                    : QList<int>{32}));
        button->setIconSize(QSize(32, 32));
        button->setToolTip(tool.toolTip);
        button->setAccessibleName(tool.toolTip);
        // The hub filters each button's events so that hovering over or focusing a button shows
        // its tool tip in the title label.
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, i] { S_GoTool(i); });
        // Five buttons per row, as on the launcher page.
        grid->addWidget(button, i / 5, i % 5);
        m_cmdGo.append(button);
    }
    layout->addLayout(grid);
    m_lblGoTitle = new ElidedLabel(Qt::ElideRight, frame);
    m_lblGoTitle->setObjectName(u"lblGoTitle"_s);
    m_lblGoTitle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_lblGoTitle->setAlignment(Qt::AlignCenter);
    m_lblGoTitle->setFullText(u"簡易もじかき～"_s);
    QFont titleFont(u"ＭＳ Ｐゴシック"_s);
    titleFont.setPointSizeF(9.75);
    titleFont.setBold(true);
    m_lblGoTitle->setFont(titleFont);
    layout->addWidget(m_lblGoTitle);
    return frame;
}

RunturePage* frmMain::buildLauncherPage()
{
    m_runture = new RunturePage(m_services, this);
    return m_runture;
}

QWidget* frmMain::buildClock()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    QFont clockFont(u"ＭＳ ゴシック"_s);
    clockFont.setPointSize(9);
    clockFont.setBold(true);
    m_lblDate = boxedLabel(QString(), u"lblDate"_s, row);
    m_lblDate->setToolTip(u"日付"_s);
    m_lblTime = boxedLabel(QString(), u"lblTime"_s, row);
    m_lblTime->setToolTip(u"時間"_s);
    for (QLabel* label : {m_lblDate, m_lblTime}) {
        label->setFont(clockFont);
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::WindowText, QColor(0, 255, 0));
        label->setPalette(pal);
    }
    layout->addWidget(m_lblDate, 3);
    layout->addWidget(m_lblTime, 2);
    return row;
}

QWidget* frmMain::buildMemoryMeter()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    m_lblMemory = new QLabel(u"メモリ使用率"_s, box);
    m_lblMemory->setObjectName(u"lblMemory"_s);
    m_picCont = new QFrame(box);
    m_picCont->setObjectName(u"picCont"_s);
    m_picCont->setFixedSize(kMeterWidth, kMeterHeight);
    m_picCont->setAutoFillBackground(true);
    QPalette yellow = m_picCont->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    m_picCont->setPalette(yellow);
    m_picMemory = new QWidget(m_picCont);
    m_picMemory->setObjectName(u"picMemory"_s);
    m_picMemory->setAutoFillBackground(true);
    QPalette red = m_picMemory->palette();
    red.setColor(QPalette::Window, Qt::red);
    m_picMemory->setPalette(red);
    // The red bar starts at zero width inside the yellow container; S_SetMemoryMeter resizes it on
    // every tick.
    m_picMemory->setGeometry(0, 0, 0, kMeterHeight);
    for (QWidget* w : {static_cast<QWidget*>(m_lblMemory), static_cast<QWidget*>(m_picCont), m_picMemory})
        w->setToolTip(u"メモリ使用率"_s);
    layout->addWidget(m_lblMemory);
    layout->addWidget(m_picCont, 0, Qt::AlignHCenter);
    return box;
}

void frmMain::buildMenus()
{
    QMenu* file = menuBar()->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"mnuFile"_s);
    m_mnuTray = file->addAction(u"タスクトレイへ(&T)"_s, this, &frmMain::S_ToTray);
    m_mnuTray->setObjectName(u"mnuTray"_s);
    // With no tray the entry stays in the menu but is disabled, its tool tip saying why.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        m_mnuTray->setEnabled(false);
        m_mnuTray->setToolTip(u"この画面にはタスクトレイ(通知領域)がありません"_s);
    }
    // Kept so that the tray code can show and hide the separator together with the tray entry.
    m_mnuTraySeparator = file->addSeparator();
    file->addAction(u"ショートカット作成(&S)"_s, this, &frmMain::S_CreateShortcut)->setObjectName(u"mnuFileShort"_s);
    file->addSeparator();
    // An exclusive group, so checking one icon entry unchecks the other; S_SetIconDesign does the
    // checking.
    auto* icons = new QActionGroup(this);
    const QStringList iconCaptions{u"アイコン１"_s, u"アイコン２"_s};
    for (int i = 0; i < iconCaptions.size(); ++i) {
        QAction* a = file->addAction(iconCaptions.at(i), this, [this, i] { S_SetIconDesign(i, true); });
        a->setObjectName(indexed(u"mnuFileIcon"_s, i));
        a->setCheckable(true);
        icons->addAction(a);
        m_mnuFileIcon.append(a);
    }
    // Exit goes through close(), the same path as the window's close button, so closeEvent decides
    // whether the hub ends.
    file->addAction(u"終了(&X)"_s, this, &QWidget::close)->setObjectName(u"mnuExit"_s);

    menuBar()->addMenu(buildToolMenu());

    QMenu* help = menuBar()->addMenu(u"ヘルプ(&I)"_s);
    help->setObjectName(u"mnuHelp"_s);
    help->addAction(u"リードミー(&R)"_s, this, [this] {
        S_OpenTextFile(u"Readme.txt"_s, u"リードミーファイルが見つかりません。"_s);
    })->setObjectName(u"mnuHelpHelp(0)"_s);
    help->addAction(u"更新履歴(&H)"_s, this, [this] {
        S_OpenTextFile(u"history.txt"_s, u"履歴ファイルが見つかりません。"_s);
    })->setObjectName(u"mnuHelpHelp(1)"_s);
    help->addAction(u"バージョン(&V)"_s, this, &frmMain::S_ShowAbout)->setObjectName(u"mnuHelpHelp(2)"_s);
}

QMenu* frmMain::buildToolMenu()
{
    m_mnuGo = new QMenu(u"ツール(&G)"_s, this);
    m_mnuGo->setObjectName(u"mnuGo"_s);
    for (int i = 0; i < HubTools::kToolCount; ++i) {
        QAction* a = m_mnuGo->addAction(HubTools::entry(i).caption, this, [this, i] { S_GoTool(i); });
        a->setObjectName(indexed(u"mnuGoTool"_s, i));
    }
    m_mnuGo->addSeparator();
    // The game sits apart below a separator at kGameIndex, which is also the highest index
    // S_GoTool accepts.
    m_mnuGo->addAction(HubTools::entry(HubTools::kGameIndex).caption, this, [this] {
        S_GoTool(HubTools::kGameIndex);
    })->setObjectName(u"mnuGoGame"_s);
    QMenu* run = m_mnuGo->addMenu(u"らんちゃー"_s);
    run->setObjectName(u"mnuGoRunMenu"_s);
    run->addSeparator();
    QList<QAction*> slotEntries;
    for (int i = 0; i < LauncherSlots::kSlotCount; ++i) {
        // Numbered from 1 with two digits, so slot 0 shows 01 and slot 19 shows 20; S_AttachMenu
        // then puts each slot's name in place of the caption and hides entries with no name.
        QAction* a = run->addAction(u"らんちゃー%1"_s.arg(i + 1, 2, 10, QLatin1Char('0')));
        a->setObjectName(indexed(u"mnuGoRun"_s, i));
        slotEntries.append(a);
    }
    m_runture->S_AttachMenu(slotEntries);
    m_mnuGo->addSeparator();
    // A second exit entry, so that the tray's popup of this menu can end the hub too.
    m_mnuGo->addAction(u"終了(&X)"_s, this, &QWidget::close)->setObjectName(u"mnuGoEnd"_s);
    return m_mnuGo;
}

void frmMain::showPage(int page)
{
    // Any page number other than 0 selects the launcher.
    m_pages->setCurrentIndex(page == 0 ? 0 : 1);
    // Targets come and go while the page is out of sight (media mounted, files restored).
    if (page != 0 && isVisible())
        m_runture->S_RefreshAll();
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The timer follows every show, hide and change of window state, so the clock and the meter
    // never tick unseen.
    followVisibility();
    if (m_pages->currentIndex() != 0)
        m_runture->S_RefreshAll();
}

void frmMain::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    followVisibility();
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        followVisibility();
}

void frmMain::followVisibility()
{
    const bool seen = isVisible() && !isMinimized();
    // Nothing happens when the timer already matches, so repeated events neither restart it nor
    // tick twice.
    if (seen == m_timer->isActive())
        return;
    if (seen) {
        // Ticking before the start updates the stale clock at once instead of half a second later.
        S_Tick();
        m_timer->start();
    } else {
        m_timer->stop();
    }
}

void frmMain::registerToolWindow(const QString& name, ToolWindowFactory factory)
{
    // insert replaces any factory already registered under the same name.
    m_factories.insert(name, std::move(factory));
}

void frmMain::S_GoTool(int index)
{
    // Negative indices and indices past the game entry are ignored.
    if (index < 0 || index > HubTools::kGameIndex)
        return;
    // An entry that names a window is a tool inside the hub; one without a window name is an
    // external program.
    if (!HubTools::entry(index).window.isEmpty())
        openToolWindow(index);
    else
        startProgram(index);
}

QWidget* frmMain::openToolWindow(int index)
{
    const HubTools::Entry& tool = HubTools::entry(index);
    // operator[] adds an empty entry on first use. A window destroyed since then reads as null
    // here and is made again.
    QPointer<QWidget>& window = m_toolWindows[tool.window];
    if (!window) {
        const auto factory = m_factories.constFind(tool.window);
        if (factory == m_factories.constEnd()) {
            // With no factory the caller gets null, which S_OpenFiles handles through
            // qobject_cast.
            m_services.platform.prompt->message(this, u"「%1」はまだ使えません。次の版をお待ちください。"_s.arg(HubTools::displayName(index)),
                                                MsgIcon::Information);
            return nullptr;
        }
        window = (*factory)(m_services);
    }
    // A minimized window is restored first, so the tool comes forward at its normal size.
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void frmMain::S_OpenFiles(const QStringList& paths)
{
    const QList<OpenRequest::Item> items = OpenRequest::sort(paths);
    // The editor and the painter hold one document each: every file is offered in turn, and
    // each one's save question guards the one before it.
    for (const QString& path : OpenRequest::pathsOf(items, OpenRequest::Kind::Text)) {
        // qobject_cast yields null when the window could not be made or is of another class, and
        // the file is then skipped.
        if (auto* editor = qobject_cast<frmText*>(openToolWindow(HubTools::kEditorIndex)))
            editor->S_OpenPath(path);
    }
    for (const QString& path : OpenRequest::pathsOf(items, OpenRequest::Kind::Picture)) {
        auto* painter = qobject_cast<frmGraphic*>(openToolWindow(HubTools::kPainterIndex));
        // When F_AskSave returns false, that file is skipped and the next one is still offered.
        if (painter && painter->F_AskSave())
            painter->LoadFile(path);
    }
    const QStringList archives = OpenRequest::pathsOf(items, OpenRequest::Kind::Archive);
    if (!archives.isEmpty())
        openArchives(archives);
    const QStringList unknown = OpenRequest::pathsOf(items, OpenRequest::Kind::Unknown);
    // All unreadable files share one message, one path per line.
    if (!unknown.isEmpty())
        m_services.platform.prompt->message(
            this, u"文字・画像・書庫のどれでもないので開けません。\r\n%1"_s.arg(unknown.join(u"\r\n"_s)),
            MsgIcon::Exclamation);
    const QStringList missing = OpenRequest::pathsOf(items, OpenRequest::Kind::NotAFile);
    if (!missing.isEmpty())
        m_services.platform.prompt->message(
            this, u"ファイルが見つからないか、普通のファイルではありません。\r\n%1"_s.arg(missing.join(u"\r\n"_s)),
            MsgIcon::Exclamation);
}

void frmMain::openArchives(const QStringList& archives)
{
    const HubTools::Launch launch = HubTools::launchOf(HubTools::kArchiveIndex, m_services.programFolder);
    // When the archive program is missing, one information message lists every archive instead of
    // starting anything.
    if (!QFileInfo(launch.program).isFile()) {
        m_services.platform.prompt->message(
            this, u"書庫を開く「%1」はまだありません。次の版をお待ちください。\r\n%2"_s.arg(
                      HubTools::displayName(HubTools::kArchiveIndex), archives.join(u"\r\n"_s)),
            MsgIcon::Information);
        return;
    }
    for (const QString& archive : archives) {
        QString error;
        // Each archive gets its own process, with the archive added after the fixed arguments; the
        // first failure is reported and the rest are not tried.
        if (!m_services.platform.shell->startProgram(launch.program, launch.arguments + QStringList{archive}, &error)) {
            m_services.platform.prompt->message(this, error, MsgIcon::Exclamation);
            return;
        }
    }
}

void frmMain::startProgram(int index)
{
    const HubTools::Launch launch = HubTools::launchOf(index, m_services.programFolder);
    // Checked before starting, so the message names the tool and the full path it looked for.
    if (!QFileInfo(launch.program).isFile()) {
        m_services.platform.prompt->message(this, u"「%1」が見つかりません。\r\n%2"_s.arg(HubTools::displayName(index),
                                                                                   launch.program),
                                            MsgIcon::Exclamation);
        return;
    }
    QString error;
    if (!m_services.platform.shell->startProgram(launch.program, launch.arguments, &error))
        m_services.platform.prompt->message(this, error, MsgIcon::Exclamation);
}

void frmMain::S_Tick()
{
    m_lblDate->setText(m_services.main.F_GetDateText(false));
    m_lblTime->setText(m_services.platform.clock->now().toString(u"HH:mm:ss"_s));
    std::optional<int> percent;
    // After a failed reading the percent stays empty, so the meter shows the failure text and a
    // thin bar rather than the last value.
    if (m_memory.S_GetMemoryInfo())
        percent = m_memory.lngUseRatio();
    S_SetMemoryMeter(percent);
}

void frmMain::S_SetMemoryMeter(std::optional<int> percent)
{
    // The bar scales with the container: 37 % of 205 pixels is 37 × 205 / 100 = 75 pixels, the
    // integer division rounding down.
    const int width = percent ? *percent * m_picCont->width() / 100 : kFailedBarWidth;
    m_picMemory->setGeometry(0, 0, width, m_picCont->height());
    m_lblMemory->setText(clsMemory::F_MeterText(percent));
}

QIcon frmMain::F_Picture(const QString& name)
{
    return RenderedIcon::F_Icon(name, {16, 24, 32, 48, 64});
}

QIcon frmMain::F_DesignIcon(int design)
{
    return F_Picture(design == 0 ? u"app1"_s : u"app2"_s);
}

void frmMain::S_SetIconDesign(int design, bool store)
{
    // Any design other than 0 becomes 1, which also keeps the at() below within the two icon
    // entries.
    m_iconDesign = design == 0 ? 0 : 1;
    setWindowIcon(F_DesignIcon(m_iconDesign));
    // The tray icon exists only after the first S_ToTray; before that only the window icon
    // changes.
    if (m_tray)
        m_tray->setIcon(windowIcon());
    m_mnuFileIcon.at(m_iconDesign)->setChecked(true);
    if (!store)
        return;
    QString error;
    // Only 10 and 11 are written; the constructor reads any value other than 10 as the second
    // design.
    if (!modINI::F_WriteIni(u"Option"_s, u"MainICON"_s, m_iconDesign == 0 ? u"10"_s : u"11"_s,
                            m_services.settingsFile, &error))
        m_services.platform.prompt->message(
            this, u"設定ファイルに書き込めませんでした。\r\n%1\r\n%2"_s.arg(m_services.settingsFile, error),
            MsgIcon::Exclamation);
}

void frmMain::S_ToTray()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // The tray icon is made once and kept; later calls only update its picture and show it.
    if (!m_tray) {
        m_tray = new QSystemTrayIcon(windowIcon(), this);
        m_tray->setObjectName(u"trayIcon"_s);
        m_tray->setToolTip(u"はこにわ～"_s);
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger) {
                // A click on the tray icon brings the window back and makes the tray entry and its
                // separator visible again, undoing showTrayMenu.
                m_mnuTray->setVisible(true);
                m_mnuTraySeparator->setVisible(true);
                showNormal();
                raise();
                activateWindow();
            } else if (reason == QSystemTrayIcon::Context) {
                showTrayMenu();
            }
        });
    }
    m_tray->setIcon(windowIcon());
    m_tray->show();
    // Hiding stops the timer through hideEvent; the application keeps running because quitting on
    // the last closed window was turned off.
    hide();
}

void frmMain::showTrayMenu()
{
    m_mnuTray->setVisible(false);
    m_mnuTraySeparator->setVisible(false);
    m_mnuGo->popup(QCursor::pos());
}

void frmMain::S_CreateShortcut()
{
    const QString desktop = m_services.folder.F_GetSPFolder(0);
    // The folder is created first, in case it is missing, before the launcher file is written into
    // it.
    QDir().mkpath(desktop);
    const QString link = AppPaths::withSlash(desktop) + u"はこにわ～.desktop"_s;
    // The launcher names the hub's icon, so it goes into the user's icon theme first.
    const QString iconError
        = UserIconTheme::F_Install(u"hakoniwa"_s, RenderedIcon::F_Icon(m_iconDesign == 0 ? u"app1"_s : u"app2"_s,
                                                                      UserIconTheme::F_Sizes()));
    // A failure to install the icon is reported but does not stop the launcher file from being
    // written.
    if (!iconError.isEmpty())
        m_services.platform.prompt->message(this, u"アイコンを保存できませんでした。\r\n"_s + iconError,
                                            MsgIcon::Exclamation);
    const QString error = m_services.fileExe.F_CreateLNK(m_services.programFolder + u"hakoniwa"_s, link);
    if (error.isEmpty()) {
        m_services.platform.prompt->message(this, u"ショートカットをデスクトップに作成しました"_s, MsgIcon::Information);
        return;
    }
    // The number and the reason stand side by side, as the error is shown everywhere else.
    QString detail = error;
    detail.replace(u"\r\n"_s, QString());
    m_services.platform.prompt->message(this, u"ショートカットの作成に失敗しました。\r\n\r\n"_s + detail,
                                        MsgIcon::Exclamation);
}

void frmMain::S_OpenTextFile(const QString& fileName, const QString& missingMessage)
{
    const QString path = m_services.programFolder + fileName;
    // A missing file gets the caller's own message rather than an error from trying to open it.
    if (!m_services.file.F_ExistFile(path)) {
        m_services.platform.prompt->message(this, missingMessage, MsgIcon::Exclamation);
        return;
    }
    // The file opens with the desktop's default application for it; a non-empty result means it
    // could not be started.
    const QString error = m_services.fileExe.F_ExecuteFileRelation(path);
    if (!error.isEmpty())
        m_services.platform.prompt->message(this, error, MsgIcon::Exclamation);
}

void frmMain::S_ShowAbout()
{
    frmAbout about(m_services, m_iconDesign, this);
    about.exec();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::Enter) && watched->isWidgetType()) {
        // The cast only serves the lookup: indexOf finds nothing for any other widget, so those
        // events pass untouched.
        const int index = m_cmdGo.indexOf(static_cast<QToolButton*>(watched));
        if (index >= 0)
            m_lblGoTitle->setFullText(m_cmdGo.at(index)->toolTip());
    }
    // The event is never consumed, so the buttons still handle their own hover and focus.
    return QMainWindow::eventFilter(watched, event);
}

bool frmMain::F_CloseToolWindows(const QWidget* except)
{
    // Each tool window closes through its own path, so one holding unsaved work asks first;
    // its Cancel keeps the hub running. The list is copied: a window closing may open another.
    const QList<QPointer<QWidget>> windows = m_toolWindows.values();
    for (const QPointer<QWidget>& w : windows)
        if (w && w != except && w->isVisible() && !w->close())
            return false;
    return true;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Set before the tool windows close so that they can ask isEnding() whether the hub itself is
    // going, and cleared again when one refuses, so a later close of a single tool is not mistaken
    // for the hub's.
    m_ending = true;
    if (!F_CloseToolWindows()) {
        m_ending = false;
        event->ignore();
        return;
    }
    // The tray icon is hidden before quitting, since the hub may have been sitting in the tray.
    if (m_tray)
        m_tray->hide();
    event->accept();
    // quit is needed because the constructor turned off quitting on the last closed window, so
    // closing this window alone would not end the application.
    QCoreApplication::quit();
}
