/*
 * Builds the junk-file finder window and runs a search and a delete over one chosen local volume.
 * The constructor lays out the widgets and menus, lists only local disks in the drive box, and
 * hooks the scanner's yield and folder callbacks so the window stays responsive and the status bar
 * names each folder. S_Search gathers the tick states of the kinds, locks the controls and runs
 * m_scan.S_Scan synchronously, then lists what it returns with every row unticked. S_Stop only
 * sets the scanner's stop flag, which the scan can see because events are pumped from inside it.
 * S_Delete walks the ticked results and removes the rows whose delete succeeded.
 */
#include "tools/care/frmSearchDust.h"

#include "common/SharedServices.h"
#include "platform/IPrompt.h"
#include "platform/MountedVolumes.h"
#include "platform/VolumeKind.h"
#include "tools/care/DustDelete.h"
#include "tools/care/DustKinds.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Each result row keeps the Found's path under this role beside its shown text, and S_Delete reads
// it back as bytes.
constexpr int kPathRole = Qt::UserRole;
}

frmSearchDust::frmSearchDust(SharedServices& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_prompt(*services.platform.prompt)
{
    setObjectName(u"frmSearchDust"_s);
    // The window is freed once it closes, which is why closeEvent must hold it open while a scan
    // is still on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(buildCentre());
    buildMenus();
    statusBar()->setObjectName(u"staStatus"_s);
    setWindowTitle(u"不要ファイル発見  "_s + services.main.F_GetDateText(false));
    // 9,270 × 7,000 twips.
    setMinimumSize(618, 466);
    // Drives are filled before lock(false), which enables every control except Stop.
    fillDrives();
    lock(false);
    // Running the event loop inside the scan lets Stop clicks and close requests reach the window
    // during S_Scan, so S_Search, S_Delete and closeEvent all check m_searching.
    m_scan.setYield([] { QCoreApplication::processEvents(); });
    m_scan.setFolderShown([this](const QString& folder) { statusBar()->showMessage(folder + u" 検索中"_s); });
}

frmSearchDust::~frmSearchDust() = default;

QWidget* frmSearchDust::buildCentre()
{
    auto* centre = new QWidget(this);
    m_drvDrive = new QComboBox(centre);
    m_drvDrive->setObjectName(u"drvDrive"_s);
    m_lstKind = new QListWidget(centre);
    m_lstKind->setObjectName(u"lstKind"_s);
    // Every kind starts ticked, and the row order here is the index order S_Search uses when it
    // passes the tick states to the scan.
    for (const QString& text : DustKinds::F_Texts()) {
        auto* item = new QListWidgetItem(text, m_lstKind);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    m_lstKind->setCurrentRow(0);
    m_lstKind->setMaximumHeight(110);

    // Creates a push button parented to the centre widget and gives it the object name the window
    // exposes.
    auto button = [centre](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, centre);
        b->setObjectName(name);
        return b;
    };
    m_cmdSearch = button(u"cmdSearch"_s, u"不要ファイル検索(&E)"_s);
    m_cmdStop = button(u"cmdStop"_s, u"中断(&S)"_s);
    m_cmdAll = button(u"cmdAll"_s, u"結果リスト全選択(&A)"_s);
    m_cmdClear = button(u"cmdClear"_s, u"結果リスト全解除(&C)"_s);
    m_cmdDelete = button(u"cmdDelete"_s, u"選択ファイル削除(&D)"_s);
    connect(m_cmdSearch, &QPushButton::clicked, this, &frmSearchDust::S_Search);
    connect(m_cmdStop, &QPushButton::clicked, this, &frmSearchDust::S_Stop);
    // All and Clear share S_TickAll, with true and false as the new state.
    connect(m_cmdAll, &QPushButton::clicked, this, [this] { S_TickAll(true); });
    connect(m_cmdClear, &QPushButton::clicked, this, [this] { S_TickAll(false); });
    connect(m_cmdDelete, &QPushButton::clicked, this, &frmSearchDust::S_Delete);
    m_chkReadOnly = new QCheckBox(u"読取専用ファイルも削除"_s, centre);
    m_chkReadOnly->setObjectName(u"chkReadOnly"_s);
    // clicked and triggered fire only on a user action and never from setChecked, so the two-way
    // mirroring in setReadOnly and setPermanent cannot loop.
    connect(m_chkReadOnly, &QCheckBox::clicked, this, &frmSearchDust::setReadOnly);
    m_chkPermanent = new QCheckBox(u"完全に削除する"_s, centre);
    m_chkPermanent->setObjectName(u"chkPermanent"_s);
    m_chkPermanent->setToolTip(u"チェックしないときは、ごみ箱へ移します"_s);
    connect(m_chkPermanent, &QCheckBox::clicked, this, &frmSearchDust::setPermanent);

    m_lstResult = new QListWidget(centre);
    m_lstResult->setObjectName(u"lstResult"_s);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(u"検索するドライブ"_s, centre));
    left->addWidget(m_drvDrive);
    left->addWidget(new QLabel(u"検索するファイルの種類"_s, centre));
    left->addWidget(m_lstKind);
    auto* buttons = new QGridLayout;
    buttons->addWidget(m_cmdSearch, 0, 0);
    buttons->addWidget(m_cmdStop, 0, 1);
    buttons->addWidget(m_cmdAll, 1, 0);
    buttons->addWidget(m_cmdClear, 1, 1);
    buttons->addWidget(m_cmdDelete, 2, 0);
    auto* ticks = new QVBoxLayout;
    ticks->addWidget(m_chkReadOnly);
    ticks->addWidget(m_chkPermanent);
    buttons->addLayout(ticks, 2, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(buttons);
    // The result list has stretch 1, so it takes all the height the controls above leave free.
    auto* column = new QVBoxLayout(centre);
    column->addLayout(top);
    column->addWidget(m_lstResult, 1);
    return centre;
}

void frmSearchDust::buildMenus()
{
    QMenu* file = menuBar()->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"mnuFile"_s);
    QAction* search = file->addAction(u"不要ファイル検索(&E)"_s);
    search->setObjectName(u"mnuSearch"_s);
    connect(search, &QAction::triggered, this, &frmSearchDust::S_Search);
    file->addSeparator();
    QAction* end = file->addAction(u"終了(&X)"_s);
    end->setObjectName(u"mnuEnd"_s);
    // Closing from the menu still goes through closeEvent and its running-scan check.
    connect(end, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(u"編集(&E)"_s);
    edit->setObjectName(u"mnuEdit"_s);
    QAction* all = edit->addAction(u"結果リスト全選択(&A)"_s);
    all->setObjectName(u"mnuAll"_s);
    connect(all, &QAction::triggered, this, [this] { S_TickAll(true); });
    QAction* clear = edit->addAction(u"結果リスト全解除(&C)"_s);
    clear->setObjectName(u"mnuClear"_s);
    connect(clear, &QAction::triggered, this, [this] { S_TickAll(false); });
    QAction* del = edit->addAction(u"選択ファイル削除(&D)"_s);
    del->setObjectName(u"mnuDelete"_s);
    connect(del, &QAction::triggered, this, &frmSearchDust::S_Delete);

    QMenu* option = menuBar()->addMenu(u"オプション"_s);
    option->setObjectName(u"mnuOption"_s);
    // S_Delete reads only the check boxes, so this action matters only because setReadOnly keeps
    // the box in step with it.
    m_mnuReadOnly = option->addAction(u"読取専用ファイルも削除"_s);
    m_mnuReadOnly->setObjectName(u"mnuReadOnly"_s);
    m_mnuReadOnly->setCheckable(true);
    connect(m_mnuReadOnly, &QAction::triggered, this, &frmSearchDust::setReadOnly);
    m_mnuPermanent = option->addAction(u"完全に削除する"_s);
    m_mnuPermanent->setObjectName(u"mnuPermanent"_s);
    m_mnuPermanent->setCheckable(true);
    connect(m_mnuPermanent, &QAction::triggered, this, &frmSearchDust::setPermanent);

    QAction* help = menuBar()->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(help, &QAction::triggered, this, &frmSearchDust::S_Help);
}

void frmSearchDust::fillDrives()
{
    // Only this machine's disks: a walk of a network share or of /proc never ends well.
    for (const MountedVolumes::Volume& volume : MountedVolumes::F_List())
        if (VolumeKind::F_IsLocalDisk(volume.rootPath))
            m_drvDrive->addItem(MountedVolumes::F_Caption(volume), volume.rootPath);
    // Preselects the volume holding the home folder; if that root is not listed, S_SetDrive
    // returns false and the box keeps its first entry, or stays empty when no disk was listed.
    S_SetDrive(MountedVolumes::F_RootOf(QDir::homePath()));
}

bool frmSearchDust::S_SetDrive(const QString& rootPath)
{
    // The match is against the root path stored as item data in fillDrives, so the argument must
    // equal that text exactly.
    const int index = m_drvDrive->findData(rootPath);
    if (index < 0)
        return false;
    m_drvDrive->setCurrentIndex(index);
    return true;
}

// Both the check box and the menu action call this with their new state, so whichever one the user
// touched, the other follows.
void frmSearchDust::setReadOnly(bool on)
{
    m_chkReadOnly->setChecked(on);
    m_mnuReadOnly->setChecked(on);
}

void frmSearchDust::setPermanent(bool on)
{
    m_chkPermanent->setChecked(on);
    m_mnuPermanent->setChecked(on);
}

// While a search runs, Stop is the only live control; the menu bar is disabled too, so no menu
// action can start a second search or a delete from inside the pumped events.
void frmSearchDust::lock(bool searching)
{
    m_searching = searching;
    menuBar()->setEnabled(!searching);
    for (QWidget* w : std::initializer_list<QWidget*>{m_drvDrive, m_lstKind, m_lstResult, m_cmdSearch, m_cmdAll,
                                                      m_cmdClear, m_cmdDelete, m_chkReadOnly, m_chkPermanent})
        w->setEnabled(!searching);
    m_cmdStop->setEnabled(searching);
}

void frmSearchDust::S_Search()
{
    // Guards against re-entry from events processed during a scan.
    if (m_searching)
        return;
    // ticked[i] is the state of kind row i; for example, three kinds with the middle one cleared
    // give {true, false, true}.
    QVector<bool> ticked;
    bool any = false;
    for (int i = 0; i < m_lstKind->count(); ++i) {
        ticked << (m_lstKind->item(i)->checkState() == Qt::Checked);
        any = any || ticked.last();
    }
    if (!any) {
        m_prompt.message(this, u"検索対象ファイルの種類を選択(チェック)してください！"_s, MsgIcon::Exclamation);
        m_lstKind->setFocus();
        return;
    }
    // The root comes from the item data and is empty when the box has no items; it is tested again
    // because mounts can change after fillDrives.
    const QString root = m_drvDrive->currentData().toString();
    if (root.isEmpty() || !VolumeKind::F_IsLocalDisk(root)) {
        m_prompt.message(this, u"指定フォルダが不正です！(ネットワークドライブは検索出来ません)"_s, MsgIcon::Exclamation);
        return;
    }
    // Asks only when there are results to lose; Cancel leaves the current list untouched.
    if (m_lstResult->count() > 0
        && m_prompt.message(this, u"現在の検索結果がクリアされますがよろしいですか？"_s, MsgIcon::Question,
                            MsgButtons::OkCancel)
               != MsgAnswer::Ok)
        return;
    lock(true);
    statusBar()->clearMessage();
    m_lstResult->clear();
    // The flag is cleared before the scan so that an earlier Stop does not end this scan at once,
    // and again afterward so that a late Stop does not carry over.
    m_scan.bStopFlg = false;
    // Returns only when the walk has ended or has been stopped, and whatever it returns is listed
    // either way.
    const QList<DustScan::Found> found = m_scan.S_Scan(root, ticked);
    S_AddResults(found);
    lock(false);
    statusBar()->clearMessage();
    m_scan.bStopFlg = false;
    // This also appears after a stopped search that had found nothing yet.
    if (m_lstResult->count() == 0)
        m_prompt.message(this, u"不要ファイルは見つかりませんでした。"_s, MsgIcon::Information);
}

// Appends without clearing, and each row starts unticked so that a delete touches only files the
// user chose.
void frmSearchDust::S_AddResults(const QList<DustScan::Found>& found)
{
    for (const DustScan::Found& item : found) {
        auto* row = new QListWidgetItem(item.text, m_lstResult);
        row->setData(kPathRole, item.path);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
    }
}

// Returns the shown texts in list order, not the stored paths.
QStringList frmSearchDust::results() const
{
    QStringList texts;
    for (int i = 0; i < m_lstResult->count(); ++i)
        texts << m_lstResult->item(i)->text();
    return texts;
}

void frmSearchDust::S_Stop()
{
    // Only asks the running scan to stop; the controls stay locked until S_Scan returns inside
    // S_Search.
    m_scan.bStopFlg = true;
}

void frmSearchDust::S_TickAll(bool ticked)
{
    if (m_lstResult->count() == 0)
        return;
    for (int i = 0; i < m_lstResult->count(); ++i)
        m_lstResult->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    // After ticking or clearing, the selection moves to the first row.
    m_lstResult->setCurrentRow(0);
}

void frmSearchDust::S_Delete()
{
    if (m_searching || m_lstResult->count() == 0)
        return;
    const bool permanent = m_chkPermanent->isChecked();
    const QString question = permanent ? u"ごみ箱には移さず、完全に削除します。\r\n削除しても良いですか？"_s
                                       : u"削除しても良いですか？"_s;
    if (m_prompt.message(this, question, MsgIcon::Question, MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    int skipped = 0;
    QStringList errors;
    // Walks from the bottom so that takeItem(i) never shifts rows not yet visited; going downward,
    // removing row 1 would turn the old row 3 into row 2.
    for (int i = m_lstResult->count() - 1; i >= 0; --i) {
        QListWidgetItem* row = m_lstResult->item(i);
        if (row->checkState() != Qt::Checked)
            continue;
        // Passes the shown text, the stored path bytes and both option states, and reads back a
        // skipped flag or an error text.
        const DustDelete::Outcome outcome = DustDelete::F_Delete(row->text(), row->data(kPathRole).toByteArray(),
                                                                 m_chkReadOnly->isChecked(), permanent);
        // Only successful rows leave the list; skipped and failed rows stay ticked, so they can be
        // retried.
        if (outcome.skipped)
            ++skipped;
        else if (!outcome.error.isEmpty())
            errors << outcome.error;
        else
            delete m_lstResult->takeItem(i);
    }
    // All errors are shown in one message, separated by blank lines, followed by a single count of
    // the skipped files.
    if (!errors.isEmpty())
        m_prompt.message(this, errors.join(u"\r\n\r\n"_s), MsgIcon::Exclamation);
    if (skipped > 0)
        m_prompt.message(this, u"%1個のファイルが読み取り専用、または隠しファイルなので削除できませんでした。"_s.arg(skipped),
                         MsgIcon::Exclamation);
}

void frmSearchDust::closeEvent(QCloseEvent* event)
{
    // The walk lets events run, this close among them: it must end before the window goes.
    if (m_searching) {
        // Asks the scan to stop, refuses this close and queues another one; each queued close
        // repeats this step until S_Search has unlocked and m_searching is false.
        m_scan.bStopFlg = true;
        event->ignore();
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    QMainWindow::closeEvent(event);
}

void frmSearchDust::S_Help()
{
    // The help key is passed as given, and this window becomes the parent of whatever help opens.
    m_services.main.S_OpenHelp(u"[P]"_s, this);
}
