/*
 * The system panel window: a drop target for a wallpaper image, restart and shutdown buttons, a
 * timed shutdown, buttons that open the program folder and clear recent documents, and a list of
 * settings panels. The constructor builds the widgets and connects each button to a slot. Each
 * slot calls the static helpers PowerRequest, Wallpaper, RecentDocuments or SettingsPanels and
 * shows their Japanese message through the prompt. The timed shutdown keeps its state in
 * m_countdown and is driven by a one-minute QTimer; its last tick makes a shutdown request without
 * a question. m_exitFlag marks a power request in progress, and closeEvent reads it so it does not
 * ask about the countdown then.
 */
#include "tools/system/frmSystem.h"

#include "common/DroppedFiles.h"
#include "common/SharedServices.h"
#include "platform/IPrompt.h"
#include "platform/IShell.h"
#include "tools/system/PowerRequest.h"
#include "tools/system/RecentDocuments.h"
#include "tools/system/Wallpaper.h"
#include "tools/system/WallpaperPlan.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The timer only prompts a tick; ShutdownCountdown reads the clock for the real minutes.
constexpr int kMinuteMs = 60000;
// The start button's text doubles as the countdown state: S_OffStart compares it with kOffCancel
// to choose between starting and cancelling.
const QString kOffStart = u"設定"_s;
const QString kOffCancel = u"設定取消"_s;
}  // namespace

frmSystem::frmSystem(SharedServices& services, std::unique_ptr<ISystemSession> session, SystemPanelHooks hooks,
                     QWidget* parent)
    : QMainWindow(parent), m_services(services), m_prompt(services.platform.promptRef()),
      m_session(std::move(session)), m_hooks(std::move(hooks)), m_countdown(services.platform.clockRef())
{
    setObjectName(u"frmSystem"_s);
    // Closing deletes the window, and the countdown and timer go with it; only hiding keeps them.
    setAttribute(Qt::WA_DeleteOnClose);
    // A fixed frame without a maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setCentralWidget(buildCentre());
    buildMenus();
    setWindowTitle(u"システム  "_s + services.main.F_GetDateText(false));

    m_timer = new QTimer(this);
    m_timer->setObjectName(u"Timer1"_s);
    m_timer->setInterval(kMinuteMs);
    // The timer is parented to the window, so it is deleted with it.
    connect(m_timer, &QTimer::timeout, this, &frmSystem::S_Tick);

    // The panel list is filled once, when the window is built.
    S_ListPanels();
    resize(527, 356);
    // expandedTo makes the fixed size no smaller than the layout needs, for example with a larger
    // font.
    setFixedSize(QSize(527, 356).expandedTo(minimumSizeHint()));
}

frmSystem::~frmSystem() = default;

QWidget* frmSystem::buildCentre()
{
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);

    m_lblWall = new QLabel(u"壁紙にしたい画像をここにドラッグ＆ドロップして下さい。"_s, centre);
    m_lblWall->setObjectName(u"lblWall"_s);
    m_lblWall->setToolTip(u"壁紙にしたい画像をここにドラッグ＆ドロップして下さい"_s);
    m_lblWall->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_lblWall->setAlignment(Qt::AlignCenter);
    m_lblWall->setMinimumHeight(56);
    m_lblWall->setAcceptDrops(true);
    // Drags over the label are handled in eventFilter.
    m_lblWall->installEventFilter(this);
    layout->addWidget(m_lblWall);

    // Linux has no "Windows" to restart: the captions name the computer instead.
    const std::array<QString, 2> captions{u"コンピューターの再起動"_s, u"コンピューターのシャットダウン"_s};
    const std::array<QString, 2> tips{u"コンピューターの再起動を実行します"_s, u"コンピューターのシャットダウンを実行します"_s};
    auto* powerRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_cmdWinOff[i] = new QPushButton(captions[i], centre);
        m_cmdWinOff[i]->setObjectName(u"cmdWinOff(%1)"_s.arg(i));
        m_cmdWinOff[i]->setToolTip(tips[i]);
        // Button 0 restarts and button 1 shuts down; both ask for confirmation first.
        connect(m_cmdWinOff[i], &QPushButton::clicked, this, [this, i] { S_ExitWindows(i == 1, false); });
        powerRow->addWidget(m_cmdWinOff[i]);
    }
    layout->addLayout(powerRow);
    layout->addWidget(buildCountdownFrame(centre));

    auto* toolRow = new QHBoxLayout;
    auto* cmdExplorer = new QPushButton(u"ファイルマネージャー"_s, centre);
    cmdExplorer->setObjectName(u"cmdExplorer"_s);
    cmdExplorer->setToolTip(u"ファイルマネージャーでプログラムフォルダを開きます"_s);
    connect(cmdExplorer, &QPushButton::clicked, this, &frmSystem::S_OpenProgramFolder);
    auto* cmdClear = new QPushButton(u"最近使ったファイルのクリア"_s, centre);
    cmdClear->setObjectName(u"cmdClear"_s);
    cmdClear->setToolTip(u"最近使ったファイルのクリアを実行します"_s);
    connect(cmdClear, &QPushButton::clicked, this, &frmSystem::S_ClearRecent);
    toolRow->addWidget(cmdExplorer);
    toolRow->addWidget(cmdClear);
    layout->addLayout(toolRow);

    auto* lblSub = new QLabel(u"設定パネル一覧（ダブルクリックでリスト内容を起動可能）"_s, centre);
    lblSub->setObjectName(u"lblSub"_s);
    layout->addWidget(lblSub);
    m_lstCon = new QListWidget(centre);
    m_lstCon->setObjectName(u"lstCon"_s);
    m_lstCon->setToolTip(u"設定パネル一覧です"_s);
    connect(m_lstCon, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { S_StartPanel(item->text()); });
    layout->addWidget(m_lstCon, 1);
    return centre;
}

QGroupBox* frmSystem::buildCountdownFrame(QWidget* parent)
{
    auto* frame = new QGroupBox(u"設定時間後にコンピューターをシャットダウン"_s, parent);
    frame->setObjectName(u"Frame1"_s);
    QPalette blue = frame->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    frame->setPalette(blue);
    auto* row = new QHBoxLayout(frame);
    m_cmbHour = new QComboBox(frame);
    m_cmbHour->setObjectName(u"cmbHour"_s);
    m_cmbHour->setToolTip(u"時間を選択します"_s);
    m_cmbHour->addItems(ShutdownCountdown::F_HourChoices());
    // No hour is preselected; S_OffStart refuses to start until one is chosen.
    m_cmbHour->setCurrentIndex(-1);
    m_cmbHour->setMinimumWidth(80);
    auto* lblHour = new QLabel(u"時間後"_s, frame);
    lblHour->setObjectName(u"lblHour"_s);
    // Only the frame's caption is blue; its label keeps the ordinary text colour.
    QPalette plain = lblHour->palette();
    plain.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    lblHour->setPalette(plain);
    m_cmdOffStart = new QPushButton(kOffStart, frame);
    m_cmdOffStart->setObjectName(u"cmdOffStart"_s);
    m_cmdOffStart->setToolTip(u"シャットダウン内容を設定します"_s);
    connect(m_cmdOffStart, &QPushButton::clicked, this, &frmSystem::S_OffStart);
    row->addWidget(m_cmbHour);
    row->addWidget(lblHour);
    row->addStretch(1);
    row->addWidget(m_cmdOffStart);
    return frame;
}

void frmSystem::buildMenus()
{
    QMenu* file = menuBar()->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"mnuFile"_s);
    // Hidden, the window stays loaded and keeps counting; the hub's tool button shows it again.
    file->addAction(u"非表示(&N)"_s, this, &QWidget::hide)->setObjectName(u"mnuFileHide"_s);
    file->addAction(u"終了(&X)"_s, this, &QWidget::close)->setObjectName(u"mnuFileEnd"_s);
}

void frmSystem::S_ListPanels()
{
    m_lstCon->clear();
    m_lstCon->setEnabled(true);
    m_panels = SettingsPanels::F_Find(m_session->applicationFolders(), m_session->currentDesktops());
    for (const SettingsPanels::Panel& panel : std::as_const(m_panels))
        m_lstCon->addItem(panel.name);
    if (!m_panels.isEmpty())
        return;
    // Two explanation items stand in for the list, and the widget is disabled so they cannot be
    // activated.
    m_lstCon->addItem(u"設定パネル情報取得エラー"_s);
    m_lstCon->addItem(u"設定パネルのランチャー（.desktop）が見つかりません"_s);
    m_lstCon->setEnabled(false);
}

void frmSystem::S_StartPanel(const QString& name)
{
    // A text that matches no panel, such as an explanation item, is ignored without a message.
    const auto panel = std::find_if(m_panels.cbegin(), m_panels.cend(),
                                    [&name](const SettingsPanels::Panel& p) { return p.name == name; });
    if (panel == m_panels.cend())
        return;
    QString program;
    QStringList arguments;
    QString error;
    // Both reading the launcher and starting the program fill `error`, so either failure gets the
    // same message.
    if (SettingsPanels::F_Command(panel->file, &program, &arguments, &error)
        && m_services.platform.shellRef().startProgram(program, arguments, &error))
        return;
    m_prompt.message(this, u"「%1」を起動できませんでした。\r\n%2"_s.arg(panel->name, error), MsgIcon::Exclamation);
}

void frmSystem::S_ExitWindows(bool shutdown, bool silent)
{
    if (!silent
        && m_prompt.message(this, shutdown ? u"シャットダウンしてもよろしいですか？"_s : u"再起動してもよろしいですか？"_s,
                            MsgIcon::Question, MsgButtons::YesNo)
               != MsgAnswer::Yes)
        return;
    // This is set before the tool windows are asked. While it is set, closeEvent does not raise
    // the countdown question.
    m_exitFlag = true;
    // The login manager ends every program without asking, so the tool windows are asked here;
    // one that keeps unsaved work cancels the request.
    if (m_hooks.closeToolWindows && !m_hooks.closeToolWindows(this)) {
        m_exitFlag = false;
        return;
    }
    const QString error = PowerRequest::F_Send(*m_session,
                                               shutdown ? ISystemSession::Power::PowerOff : ISystemSession::Power::Reboot,
                                               m_services.dataFolder, m_services.platform.clockRef());
    // A dry run leaves the session running, so the panel goes on as before the request.
    if (error.isEmpty() && !PowerRequest::F_DryRun())
        return;
    // A dry run or a failed request clears the flag again.
    m_exitFlag = false;
    if (!error.isEmpty())
        m_prompt.message(this, error, MsgIcon::Exclamation);
}

void frmSystem::S_OffStart()
{
    if (m_cmdOffStart->text() == kOffCancel) {
        endCountdown();
        return;
    }
    const std::optional<int> total = ShutdownCountdown::F_TotalMinutes(m_cmbHour->currentText());
    // The index check and the parse are both needed; either one alone lets a bad selection
    // through.
    if (m_cmbHour->currentIndex() < 0 || !total) {
        m_prompt.message(this, u"設定時間が正しく選択されていません。"_s, MsgIcon::Exclamation);
        return;
    }
    m_countdown.S_Start(*total);
    m_cmdOffStart->setText(kOffCancel);
    // The first caption shows the full total, just as the first tick will.
    setWindowTitle(ShutdownCountdown::F_Caption(*total));
    m_timer->start();
    // The hour cannot change while counting; endCountdown enables it again.
    m_cmbHour->setEnabled(false);
}

void frmSystem::endCountdown()
{
    m_countdown.S_Cancel();
    m_cmdOffStart->setText(kOffStart);
    m_timer->stop();
    m_cmbHour->setEnabled(true);
    setWindowTitle(u"システム"_s);
}

void frmSystem::S_Tick()
{
    const ShutdownCountdown::Tick tick = m_countdown.S_Tick();
    // On the shutdown tick the caption shows 0 minutes before the request.
    setWindowTitle(ShutdownCountdown::F_Caption(tick.remainingMinutes));
    if (!tick.shutdownNow)
        return;
    // The countdown is over whatever the request brings: a window that kept its work, or a
    // refused request, leaves the panel idle rather than asking again every minute.
    endCountdown();
    // Silent means no confirmation, but the tool windows are still asked and may cancel the
    // request.
    S_ExitWindows(true, true);
}

void frmSystem::S_DropFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    if (paths.size() > 1) {
        m_prompt.message(this, u"ファイルは１つにしてください。"_s, MsgIcon::Exclamation);
        return;
    }
    const QString& path = paths.first();
    if (!WallpaperPlan::F_IsImage(path)) {
        m_prompt.message(this, u"画像ファイルではないため、壁紙にできません。\r\n"_s + path, MsgIcon::Exclamation);
        return;
    }
    const QStringList desktops = m_session->currentDesktops();
    // The desktop is checked before the confirmation, so the user is not asked about a wallpaper
    // that cannot be set.
    if (WallpaperPlan::F_Desktop(desktops) == WallpaperPlan::Desktop::Unknown) {
        m_prompt.message(this, WallpaperPlan::F_UnsupportedMessage(desktops), MsgIcon::Exclamation);
        return;
    }
    if (m_prompt.message(this, u"本当にこの画像を壁紙にしても良いですか？"_s, MsgIcon::Question, MsgButtons::OkCancel)
        != MsgAnswer::Ok)
        return;
    // The helper programs get an absolute, cleaned path: "pics/../a.png" becomes the full path to
    // "a.png".
    const QString error = Wallpaper::F_Set(*m_session, QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (!error.isEmpty())
        m_prompt.message(this, error, MsgIcon::Exclamation);
}

void frmSystem::S_OpenProgramFolder()
{
    const QString folder = m_services.programFolder;
    if (!m_services.platform.shellRef().openUrl(QUrl::fromLocalFile(folder)))
        m_prompt.message(this, u"フォルダを開けませんでした。\r\n"_s + folder, MsgIcon::Exclamation);
}

void frmSystem::S_ClearRecent()
{
    const QString error = RecentDocuments::F_Clear(RecentDocuments::F_DefaultPath());
    if (!error.isEmpty()) {
        m_prompt.message(this, error, MsgIcon::Exclamation);
        return;
    }
    // Success is also reported when there was no list to clear.
    m_prompt.message(this, u"クリアしました。"_s, MsgIcon::Information);
}

bool frmSystem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lblWall) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            // Only drags that carry local file paths are accepted. The event is consumed either
            // way, so the label shows the refusal.
            if (!DroppedFiles::F_LocalPaths(drag->mimeData()).isEmpty())
                drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList paths = DroppedFiles::F_LocalPaths(drop->mimeData());
            // The drop is accepted even without paths; S_DropFiles ignores an empty list.
            drop->acceptProposedAction();
            // The questions come after the drop has ended, so the file manager is not left waiting.
            QTimer::singleShot(0, this, [this, paths] { S_DropFiles(paths); });
            return true;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmSystem::showEvent(QShowEvent* event)
{
    // Centred once over the window it was opened from (the hub), later where the user left it.
    if (!m_placed) {
        m_placed = true;
        // At the first show, the active window is the one this panel was opened from.
        const QWidget* owner = QApplication::activeWindow();
        if (owner && owner != this) {
            QRect placed = frameGeometry();
            placed.moveCenter(owner->frameGeometry().center());
            // Never partly off the screen, as a hub near its edge would put it.
            if (const QScreen* where = owner->screen()) {
                const QRect area = where->availableGeometry();
                // On a screen 1920 wide, a 527-wide window at left 1700 moves to 1920 - 1 - 527 =
                // 1392. std::max keeps the upper bound at least the lower one when the window is
                // wider than the area.
                placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() - placed.width())));
                placed.moveTop(std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() - placed.height())));
            }
            move(placed.topLeft());
        }
    }
    QMainWindow::showEvent(event);
}

void frmSystem::closeEvent(QCloseEvent* event)
{
    // When the whole program is ending, the countdown question is not asked.
    const bool ending = m_hooks.programEnding && m_hooks.programEnding();
    // The question comes only while counting, outside a power request and outside program end;
    // Cancel keeps the window open.
    if (m_countdown.running() && !m_exitFlag && !ending
        && m_prompt.message(this,
                            u"終了すると設定が無効になりますがよろしいですか？\r\n"
                            u"設定を保持する場合は「終了」ではなく、「非表示」にしてください。"_s,
                            MsgIcon::Question, MsgButtons::OkCancel)
               != MsgAnswer::Ok) {
        event->ignore();
        return;
    }
    // The timer is stopped and the countdown cancelled, because the window is deleted once closed.
    m_timer->stop();
    m_countdown.S_Cancel();
    event->accept();
}
