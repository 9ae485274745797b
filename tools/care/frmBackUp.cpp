/*
 * A window that keeps a list of files and copies each one beside itself at a fixed interval. A
 * one-second QTimer refreshes the title and asks BackupSchedule whether a run is due. S_Start
 * checks the list and the minutes box, arms the schedule and runs once at once. runBackup copies
 * through BackupCopy, restarts the interval and shows any failures. lock switches which commands
 * work while the schedule runs, and an event filter on the list's viewport accepts dropped local
 * files.
 */
#include "tools/care/frmBackUp.h"

#include "common/DroppedFiles.h"
#include "common/SharedServices.h"
#include "common/UpDownButton.h"
#include "platform/IClock.h"
#include "platform/IPrompt.h"
#include "tools/care/BackupCopy.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmBackUp::frmBackUp(SharedServices& services, BackupSchedule::Clock monotonic, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_prompt(*services.platform.prompt),
      m_schedule(std::move(monotonic))
{
    setObjectName(u"frmBackUp"_s);
    // Closing destroys the window, so closeEvent's question decides whether the schedule ends.
    // Hiding keeps the window, its timer and the schedule alive.
    setAttribute(Qt::WA_DeleteOnClose);
    buildMenus();
    buildToolBar();
    setCentralWidget(buildCentre());
    // lock needs the actions, tool buttons and time box built above, so it follows the three
    // builders.
    lock(false);
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &frmBackUp::S_Tick);
    m_timer->start();
    // One tick here shows the title without waiting a second. The schedule is not running yet, so
    // no backup starts.
    S_Tick();
}

frmBackUp::~frmBackUp() = default;

QWidget* frmBackUp::buildCentre()
{
    auto* centre = new QWidget(this);
    m_lstFile = new QListWidget(centre);
    m_lstFile->setObjectName(u"lstFile"_s);
    m_lstFile->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lstFile->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_lstFile->setMinimumSize(420, 160);
    m_lstFile->setAcceptDrops(true);
    // Drag and drop events reach the viewport rather than the list widget, so the viewport accepts
    // drops and its events go to eventFilter.
    m_lstFile->viewport()->setAcceptDrops(true);
    m_lstFile->viewport()->installEventFilter(this);
    m_lstFile->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lstFile, &QWidget::customContextMenuRequested, this, &frmBackUp::showPopup);
    m_popup = buildPopup();

    m_txtTime = new QLineEdit(centre);
    m_txtTime->setObjectName(u"txtTime"_s);
    m_txtTime->setAlignment(Qt::AlignRight);
    m_txtTime->setFixedWidth(64);
    // The validator lets the box hold at most four digits, so only whole minutes up to 9999 can be
    // typed. An empty or zero box is refused later by F_IntervalSeconds.
    m_txtTime->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,4}"_s), m_txtTime));
    m_updTime = new UpDownButton(m_txtTime, 60, 3, 5);
    m_lblLast = new QLabel(centre);
    m_lblLast->setObjectName(u"lblLast"_s);
    m_lblLast->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_lblLast->setMinimumWidth(150);
    m_lblError = new QLabel(centre);
    m_lblError->setObjectName(u"lblError"_s);
    m_lblError->setWordWrap(true);
    m_lblError->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblError->setStyleSheet(u"color: #b00000;"_s);
    m_lblError->hide();

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"時間間隔"_s, centre));
    row->addWidget(m_txtTime);
    row->addWidget(new QLabel(u"分"_s, centre));
    row->addSpacing(16);
    row->addWidget(new QLabel(u"前回バックアップ時間"_s, centre));
    row->addWidget(m_lblLast, 1);
    auto* column = new QVBoxLayout(centre);
    column->addWidget(m_lstFile, 1);
    column->addLayout(row);
    column->addWidget(m_lblError);
    return centre;
}

void frmBackUp::buildMenus()
{
    QMenu* file = menuBar()->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"mnuFile"_s);
    // Each entry becomes a file-menu action with its object name and shortcut. The returned action
    // lets the tool bar and lock reach it.
    auto add = [this, file](const QString& name, const QString& text, const QKeySequence& key, auto slot) {
        QAction* action = file->addAction(text);
        action->setObjectName(name);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_mnuAdd = add(u"mnuAdd"_s, u"ファイル追加(&A)"_s, QKeySequence(Qt::CTRL | Qt::Key_Insert), &frmBackUp::S_AddFileDialog);
    m_mnuDel = add(u"mnuDel"_s, u"アイテム削除(&D)"_s, QKeySequence(Qt::Key_Delete), &frmBackUp::S_RemoveSelected);
    file->addSeparator();
    m_mnuStart = add(u"mnuStart"_s, u"バックアップ開始(&E)"_s, QKeySequence(), &frmBackUp::S_Start);
    m_mnuStop = add(u"mnuStop"_s, u"バックアップを中断(&S)"_s, QKeySequence(), &frmBackUp::S_Stop);
    file->addSeparator();
    add(u"mnuAll"_s, u"リスト全選択"_s, QKeySequence(Qt::CTRL | Qt::Key_A), [this] { m_lstFile->selectAll(); });
    file->addSeparator();
    // Hiding leaves the timer running, so backups go on. Ending goes through closeEvent.
    add(u"mnuHide"_s, u"非表示(&N)"_s, QKeySequence(), &QWidget::hide);
    add(u"mnuEnd"_s, u"終了(&X)"_s, QKeySequence(), &QWidget::close);
    QAction* help = menuBar()->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(help, &QAction::triggered, this, &frmBackUp::S_Help);
}

void frmBackUp::buildToolBar()
{
    QToolBar* bar = addToolBar(u"ツール"_s);
    bar->setObjectName(u"tbrTool"_s);
    bar->setMovable(false);
    // Each tool button triggers its menu action, so the actions' slots are the one path into the
    // work. lock still enables and disables the buttons separately.
    const struct {
        QAction* action;
        QString icon;
        QStyle::StandardPixmap fallback;
        QString tip;
    } buttons[] = {
        {m_mnuAdd, u"list-add"_s, QStyle::SP_FileDialogNewFolder, u"バックアップするファイルを追加します(Ctrl+Insert)"_s},
        {m_mnuDel, u"list-remove"_s, QStyle::SP_TrashIcon, u"リストからファイルを削除します(Delete)"_s},
        {m_mnuStart, u"media-playback-start"_s, QStyle::SP_MediaPlay, u"バックアップを開始します"_s},
        {m_mnuStop, u"media-playback-stop"_s, QStyle::SP_MediaStop, u"バックアップを中断します"_s},
    };
    // The array order fixes cmdTool(0) to cmdTool(3). Index 3 is the stop button, which lock
    // treats the opposite way from the rest.
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(bar);
        button->setObjectName(u"cmdTool(%1)"_s.arg(i));
        button->setIcon(QIcon::fromTheme(buttons[i].icon, style()->standardIcon(buttons[i].fallback)));
        button->setIconSize(QSize(24, 24));
        button->setToolTip(buttons[i].tip);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, buttons[i].action, &QAction::trigger);
        bar->addWidget(button);
        m_cmdTool.at(i) = button;
    }
}

QMenu* frmBackUp::buildPopup()
{
    auto* popup = new QMenu(this);
    popup->setObjectName(u"mnuPop"_s);
    QAction* copy = popup->addAction(u"パスのコピー(&C)"_s);
    copy->setObjectName(u"mnuPopCopy"_s);
    // The popup's path actions use the row recorded at right-click, not the selection. A click on
    // empty space records -1, so they do nothing; its delete entry removes the selection instead.
    connect(copy, &QAction::triggered, this, [this] {
        if (!popupPath().isEmpty())
            QGuiApplication::clipboard()->setText(popupPath());
    });
    QAction* open = popup->addAction(u"関連付けで開く(&O)"_s);
    open->setObjectName(u"mnuPopOpen"_s);
    connect(open, &QAction::triggered, this, [this] {
        if (popupPath().isEmpty())
            return;
        const QString message = m_services.fileExe.F_ExecuteFileRelation(popupPath());
        if (!message.isEmpty())
            m_prompt.message(this, message, MsgIcon::Exclamation);
    });
    QAction* property = popup->addAction(u"プロパティ(&R)"_s);
    property->setObjectName(u"mnuPopProperty"_s);
    connect(property, &QAction::triggered, this, [this] {
        if (!popupPath().isEmpty())
            m_services.fileExe.F_ShowPropety(popupPath(), this);
    });
    popup->addSeparator();
    QAction* del = popup->addAction(u"削除(&D)"_s);
    del->setObjectName(u"mnuPopDel"_s);
    connect(del, &QAction::triggered, this, &frmBackUp::S_RemoveSelected);
    return popup;
}

void frmBackUp::showPopup(const QPoint& pos)
{
    QListWidgetItem* item = m_lstFile->itemAt(pos);
    // item(-1) returns null, which makes popupPath empty for a click that missed every item.
    m_popupRow = item ? m_lstFile->row(item) : -1;
    m_popup->popup(m_lstFile->viewport()->mapToGlobal(pos));
}

QString frmBackUp::popupPath() const
{
    QListWidgetItem* item = m_lstFile->item(m_popupRow);
    return item ? item->text() : QString();
}

QStringList frmBackUp::files() const
{
    QStringList list;
    // The item texts are the full paths, in list order, and each run copies exactly these.
    for (int i = 0; i < m_lstFile->count(); ++i)
        list << m_lstFile->item(i)->text();
    return list;
}

void frmBackUp::S_AddFileDialog()
{
    if (running())
        return;
    const QStringList chosen = m_services.file.F_GetFileDialog(
        true, this, {u"全てのファイル(*.*)"_s, u"*.*"_s}, QString(), u"ファイル追加"_s, QString(), true);
    // An empty choice adds nothing.
    S_AddFiles(chosen);
}

void frmBackUp::S_AddFiles(const QStringList& paths)
{
    const QStringList listed = files();
    // seen starts with the listed paths and grows as paths are added, so duplicates in the input
    // and in the list are both skipped. The comparison is on exact strings. Paths that are gone,
    // or that are folders, are dropped.
    QSet<QString> seen(listed.begin(), listed.end());
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (seen.contains(path) || !info.exists() || info.isDir())
            continue;
        seen.insert(path);
        m_lstFile->addItem(path);
    }
}

void frmBackUp::S_RemoveSelected()
{
    if (running())
        return;
    const int cursor = m_lstFile->currentRow();
    // Walking from the end keeps lower row numbers valid while items are taken out.
    for (int i = m_lstFile->count() - 1; i >= 0; --i)
        if (m_lstFile->item(i)->isSelected())
            delete m_lstFile->takeItem(i);
    if (m_lstFile->count() == 0)
        return;
    // The old cursor row is clamped into the shorter list. With five rows, cursor on row 4 and
    // rows 3 and 4 removed, three rows remain and row 2 becomes current and selected.
    const int row = qBound(0, cursor, m_lstFile->count() - 1);
    m_lstFile->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void frmBackUp::S_Start()
{
    if (running())
        return;
    if (m_lstFile->count() == 0) {
        m_prompt.message(this, u"アイテムが１つも設定されていません！"_s, MsgIcon::Exclamation);
        return;
    }
    // The text is checked only at start, not as it is typed.
    const std::optional<int> seconds = BackupSchedule::F_IntervalSeconds(m_txtTime->text());
    if (!seconds) {
        m_prompt.message(this, u"時間を正しく設定して下さい！"_s, MsgIcon::Exclamation);
        return;
    }
    // The schedule is armed before the first run, so runBackup's S_MarkDone counts the interval
    // from the end of this run.
    m_schedule.S_Start(*seconds);
    lock(true);
    // The first copy happens immediately rather than after one interval.
    runBackup();
}

void frmBackUp::S_Stop()
{
    // Only the schedule stops. The timer keeps ticking so the title stays current.
    m_schedule.S_Stop();
    lock(false);
}

void frmBackUp::lock(bool isRunning)
{
    for (QAction* action : {m_mnuAdd, m_mnuDel, m_mnuStart})
        action->setEnabled(!isRunning);
    m_mnuStop->setEnabled(isRunning);
    // Button 3 follows the stop action. The other three are disabled while running, like their
    // actions.
    for (int i = 0; i < 4; ++i)
        m_cmdTool.at(i)->setEnabled(i == 3 ? isRunning : !isRunning);
    m_txtTime->setEnabled(!isRunning);
    m_updTime->setEnabled(!isRunning);
}

void frmBackUp::S_Tick()
{
    setWindowTitle(u"とっとき箱  "_s + m_services.main.F_GetDateText(true));
    // F_Due is false while stopped, so ticks then only refresh the title.
    if (m_schedule.F_Due())
        runBackup();
}

void frmBackUp::runBackup()
{
    // A slow copy must not let the next tick start a second run inside this one.
    m_timer->stop();
    // One moment names every copy of a run, so all copies share the same time prefix.
    const QDateTime at = m_services.platform.clockRef().now();
    m_failures = BackupCopy::F_Run(files(), at);
    // The timer restarts and S_MarkDone runs after the copy, so the next interval counts from the
    // end of the copy, not its start.
    m_timer->start();
    m_schedule.S_MarkDone();
    m_lblLast->setText(at.toString(u"yyyy/MM/dd HH:mm:ss"_s));
    showFailures();
    // backupDone carries the same failure lines the label shows.
    Q_EMIT backupDone(m_failures);
}

void frmBackUp::showFailures()
{
    // An empty list hides the label, so a clean run clears the previous run's errors.
    if (m_failures.isEmpty()) {
        m_lblError->clear();
        m_lblError->hide();
        return;
    }
    QStringList lines;
    for (const QString& failure : m_failures)
        lines << QString(failure).replace(u"\r\n"_s, u"  "_s);
    m_lblError->setText(u"コピーできなかったファイルがあります:\n"_s + lines.join(u'\n'));
    m_lblError->show();
}

void frmBackUp::S_Help()
{
    m_services.main.S_OpenHelp(u"[B]"_s, this);
}

void frmBackUp::closeEvent(QCloseEvent* event)
{
    // A session that is ending closes every window; no question may hold it up.
    if (running() && !qApp->isSavingSession() && !QCoreApplication::closingDown()) {
        const MsgAnswer answer = m_prompt.message(
            this,
            u"終了すると設定が無効になりますがよろしいですか？\r\n"
            u"設定を保持する場合は「終了」ではなく、「非表示」にしてください。"_s,
            MsgIcon::Question, MsgButtons::OkCancel);
        // Any answer but OK keeps the window open and the schedule running.
        if (answer != MsgAnswer::Ok) {
            event->ignore();
            return;
        }
    }
    // The timer and schedule stop before the base handler runs, so no tick can start a run while
    // the window is destroyed.
    m_timer->stop();
    m_schedule.S_Stop();
    QMainWindow::closeEvent(event);
}

bool frmBackUp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lstFile->viewport()) {
        // Drag enter and drag move are accepted only while stopped and when the data holds local
        // paths. Returning true keeps the list's own drag handling out.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (!running() && !DroppedFiles::F_LocalPaths(drag->mimeData()).isEmpty())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            // S_AddFiles drops duplicates, folders and missing paths from what was dropped.
            S_AddFiles(DroppedFiles::F_LocalPaths(drop->mimeData()));
            drop->acceptProposedAction();
            return true;
        }
    }
    // Events for other objects, and other events on the viewport, go to the base handler.
    return QMainWindow::eventFilter(watched, event);
}
