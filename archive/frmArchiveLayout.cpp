/*
 * Lays out the archive manager window: the tool row, the file pane, the content pane, the
 * destination box and the two main buttons. It then builds the menus, adds items to the file
 * pane's popup menu, and restores saved settings. The constructor builds everything before calling
 * readSettings. m_loading stays true through that call, so restoring a check box doesn't write the
 * setting straight back. Handlers here only forward to the S_ methods and helpers declared on the
 * class. The send-to launchers are loaded once, when the popup is built.
 */
#include "archive/frmArchive.h"

#include "archive/DestinationHistory.h"
#include "archive/SendToTable.h"
#include "archive/frmSub.h"
#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "common/clsControl.h"
#include "common/modINI.h"
#include "platform/IPrompt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The settings file section that this window reads and writes.
const QString kSection = u"Archive"_s;

// Makes a flat, auto-raised 20×20 icon button. It uses the icon theme's icon when there is one,
// otherwise the style's standard pixmap.
QToolButton* iconButton(QWidget* parent, const QString& name, const QString& icon, QStyle::StandardPixmap fallback,
                        const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon::fromTheme(icon, parent->style()->standardIcon(fallback)));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

frmArchive::frmArchive(SharedServices& services, const ArchiverSet& set, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_prompt(*services.platform.prompt), m_set(set),
      m_sub(std::make_unique<frmSub>())
{
    setObjectName(u"frmArchive"_s);
    setWindowTitle(u"つつみや"_s);
    setAcceptDrops(true);

    auto* centre = new QWidget(this);
    buildPane();
    m_contentPane = buildContentPane();
    m_fraDest = buildDestinationBox();

    m_cmdExtract = new QPushButton(u"解凍(&R)"_s, centre);
    m_cmdExtract->setObjectName(u"cmdExtract"_s);
    m_cmdEnd = new QPushButton(u"終了(&Q)"_s, centre);
    m_cmdEnd->setObjectName(u"cmdEnd"_s);
    connect(m_cmdExtract, &QPushButton::clicked, this, &frmArchive::S_Extract);
    connect(m_cmdEnd, &QPushButton::clicked, this, &frmArchive::S_EndOrStop);

    // Opens the pane's current folder. A non-empty return is a failure message, which is shown as
    // a warning.
    auto* explorer = iconButton(centre, u"cmdExplorer"_s, u"system-file-manager"_s, QStyle::SP_DirOpenIcon,
                                u"フォルダをファイルマネージャーで開く"_s);
    connect(explorer, &QToolButton::clicked, this, [this] {
        const QString message = m_services.fileExe.F_ExecuteFileRelation(m_pane->folder());
        if (!message.isEmpty())
            m_prompt.message(this, message, MsgIcon::Exclamation);
    });
    m_cmdDetail = iconButton(centre, u"cmdDetail"_s, u"dialog-information"_s, QStyle::SP_FileDialogInfoView,
                             u"ファイル詳細情報"_s);
    // Checkable so it reflects whether the details window is showing. The hiddenByUser connection
    // below clears it.
    m_cmdDetail->setCheckable(true);
    connect(m_cmdDetail, &QToolButton::clicked, this, &frmArchive::S_ToggleDetails);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(2);
    const QString filterTips[] = {u"圧縮ファイルのみ表示"_s, u"分割ファイルのみ表示"_s, u"実行ファイルのみ表示"_s,
                                  u"全てのファイルを表示"_s};
    const QString filterTexts[] = {u"圧"_s, u"分"_s, u"実"_s, u"全"_s};
    // Four filter toggles, index 0 to 3. toggled also fires when the check is set in code, so
    // readSettings' check of index 3 reaches S_SetFilter(3, true).
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(centre);
        button->setObjectName(u"cmdFilter(%1)"_s.arg(i));
        button->setText(filterTexts[i]);
        button->setToolTip(filterTips[i]);
        button->setCheckable(true);
        button->setMinimumWidth(28);
        connect(button, &QToolButton::toggled, this, [this, i](bool on) { S_SetFilter(i, on); });
        m_cmdFilter.append(button);
        tools->addWidget(button);
    }
    tools->addSpacing(8);
    tools->addWidget(explorer);
    tools->addWidget(m_cmdDetail);
    tools->addStretch(1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_cmdExtract);
    buttons->addWidget(m_cmdEnd);
    buttons->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_fraDest, 1);
    bottom->addLayout(buttons);

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(m_contentPane, 1);
    // Room for the run's progress bar, which sits 5 pixels under the content pane.
    right->addSpacing(18);
    auto* top = new QHBoxLayout;
    top->addWidget(m_pane, 1);
    top->addLayout(right, 1);
    auto* column = new QVBoxLayout(centre);
    column->addLayout(tools);
    column->addLayout(top, 1);
    column->addLayout(bottom);
    setCentralWidget(centre);
    m_pane->setParent(centre);
    m_contentPane->setParent(centre);
    m_fraDest->setParent(centre);
    // Widgets disabled during a run. The end button is left out so it can still stop the run
    // through S_EndOrStop.
    m_lockable = {m_pane, m_contentPane, m_fraDest, m_cmdExtract, explorer, m_cmdDetail};
    for (QToolButton* button : std::as_const(m_cmdFilter))
        m_lockable.append(button);

    // Order matters. buildPopupItems uses the popup menu of the pane made in buildPane.
    // readSettings needs the combo box, options, check box and filter buttons built above.
    buildMenus();
    buildPopupItems();
    readSettings();
    // setChecked emits neither clicked nor triggered, so unchecking both controls here does not
    // call S_ToggleDetails again.
    connect(m_sub.get(), &frmSub::hiddenByUser, this, [this] {
        m_cmdDetail->setChecked(false);
        m_mnuDetail->setChecked(false);
    });
    resize(900, 560);
    m_pane->fileBox()->setFocus();
    // Cleared only after readSettings, so the automatic-folder check box's restore is not written
    // back as a change.
    m_loading = false;
    // Sets the destination caption once, with the restored options and history in place.
    S_UpdateDestinationCaption();
}

frmArchive::~frmArchive() = default;

void frmArchive::buildPane()
{
    m_pane = new FilePane(m_prompt, m_services.fileExe, m_services.folder, this);
    m_pane->S_SetShowHidden(true);
    // A click and a cursor move in the file box both go through scheduleShowCurrent.
    connect(m_pane, &FilePane::fileClicked, this, [this] { scheduleShowCurrent(); });
    connect(m_pane->fileBox(), &QListWidget::currentItemChanged, this, [this] { scheduleShowCurrent(); });
    connect(m_pane, &FilePane::folderChanged, this, &frmArchive::onFolderChanged);
    connect(m_pane->fileBox(), &QListWidget::itemSelectionChanged, this, &frmArchive::updateSelectionCaption);
}

QWidget* frmArchive::buildContentPane()
{
    auto* pane = new QWidget(this);
    m_lblContent = new QLabel(pane);
    m_lblContent->setObjectName(u"lblContent"_s);
    m_lstContent = new QTreeWidget(pane);
    m_lstContent->setObjectName(u"lstContent"_s);
    m_lstContent->setRootIsDecorated(false);
    m_lstContent->setUniformRowHeights(true);
    m_lstContent->setHeaderLabels({u"名前"_s, u"圧縮前"_s, u"圧縮後"_s, u"圧縮率"_s, u"属性"_s, u"日付と時間"_s});
    // Without a stretching last section, the name column keeps its 220-pixel starting width.
    m_lstContent->header()->setStretchLastSection(false);
    m_lstContent->setColumnWidth(0, kNameColumnWidth);
    m_lstContent->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lstContent, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // A right click makes the row under the pointer current; the menu key asks about the
        // current row wherever the pointer is.
        const QModelIndex index = m_lstContent->currentIndex().isValid() ? m_lstContent->currentIndex()
                                                                         : m_lstContent->indexAt(pos);
        QMenu* menu = index.isValid() ? entryMenu(index.row()) : nullptr;
        // entryMenu returns null for rows without an entry, and then no menu appears.
        if (!menu)
            return;
        const QRect row = m_lstContent->visualRect(index);
        // With a right click inside the row, the menu opens at the pointer. With the menu key and
        // the pointer elsewhere, it opens under the row's left corner.
        const QPoint at = row.contains(pos) ? pos : row.bottomLeft();
        menu->popup(m_lstContent->viewport()->mapToGlobal(at));
    });
    m_lblInfo = new QLabel(pane);
    m_lblInfo->setObjectName(u"lblInfo"_s);
    m_lblInfo->setFrameShape(QFrame::StyledPanel);
    m_lblInfo->setFrameShadow(QFrame::Sunken);
    m_lblInfo->setMinimumWidth(80);
    // Ignored horizontally, so a long info text can't widen the content pane. It is still at least
    // 80 pixels wide.
    m_lblInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_mnuEntry = new QMenu(this);
    m_mnuEntry->setObjectName(u"mnuEntry"_s);
    // Six row items mnuEntryRow(0) to (5) are created with empty text.
    for (int i = 0; i < 6; ++i)
        clsControl::F_NewMenuItem(m_mnuEntry, QString(), u"mnuEntryRow(%1)"_s.arg(i));
    m_mnuEntry->addSeparator();
    QAction* single = clsControl::F_NewMenuItem(m_mnuEntry, u"単解凍"_s, u"mnuEntryExtract"_s);
    // Extracts the content list's current row at the moment the item is triggered.
    connect(single, &QAction::triggered, this, [this] { S_ExtractEntry(m_lstContent->currentIndex().row()); });

    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_lblContent);
    column->addWidget(m_lstContent, 1);
    column->addWidget(m_lblInfo);
    return pane;
}

QGroupBox* frmArchive::buildDestinationBox()
{
    auto* box = new QGroupBox(u"解凍・結合先"_s, this);
    box->setObjectName(u"fraDest"_s);
    const QString captions[] = {u"元ファイルと同じ場所に解凍"_s, u"指定フォルダに解凍"_s};
    auto* options = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(captions[i], box);
        option->setObjectName(u"optDest(%1)"_s.arg(i));
        // toggled fires for the option turning off as well. Only the option turning on updates the
        // caption, so each switch updates it once.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                S_UpdateDestinationCaption();
        });
        m_optDest.append(option);
        options->addWidget(option);
    }
    m_chkAutoFolder = new QCheckBox(u"フォルダ自動作成"_s, box);
    m_chkAutoFolder->setObjectName(u"chkAutoFolder"_s);
    m_chkAutoFolder->setToolTip(u"書庫ごとに、その名前のフォルダを作って解凍します"_s);
    connect(m_chkAutoFolder, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading)
            writeSetting(u"ArchiveChk"_s, on ? u"C"_s : u"U"_s);
    });
    options->addStretch(1);
    options->addWidget(m_chkAutoFolder);

    m_cboDest = new QComboBox(box);
    m_cboDest->setObjectName(u"cboDest"_s);
    m_cboDest->setEditable(true);
    // Typed text never becomes a list item; each edit only refreshes the caption through
    // currentTextChanged.
    m_cboDest->setInsertPolicy(QComboBox::NoInsert);
    m_cboDest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cboDest->setMinimumContentsLength(20);
    m_cboDest->setToolTip(u"指定フォルダ"_s);
    connect(m_cboDest, &QComboBox::currentTextChanged, this, [this] { S_UpdateDestinationCaption(); });
    auto* desktop = iconButton(box, u"cmdDestSp(0)"_s, u"user-desktop"_s, QStyle::SP_DesktopIcon,
                               u"解凍先をデスクトップにします"_s);
    auto* documents = iconButton(box, u"cmdDestSp(1)"_s, u"folder-documents"_s, QStyle::SP_DirHomeIcon,
                                 u"解凍先をマイドキュメントにします"_s);
    auto* browse = new QToolButton(box);
    browse->setObjectName(u"cmdDestBrowse"_s);
    browse->setText(u"..."_s);
    browse->setToolTip(u"解凍先フォルダを選ぶ"_s);
    for (int kind = 0; kind < 2; ++kind)
        connect(kind == 0 ? desktop : documents, &QToolButton::clicked, this,
                [this, kind] { S_PickDestination(m_services.folder.F_GetSPFolder(kind)); });
    connect(browse, &QToolButton::clicked, this, [this] {
        // The picker starts at the chosen folder. An empty result, from a cancel, or a folder that
        // doesn't exist changes nothing.
        const QString folder = m_services.folder.F_GetFolder(this, u"ファイルの作成先フォルダを選択してください"_s,
                                                             chosenFolder());
        if (!folder.isEmpty() && m_services.folder.F_ExistFolder(folder))
            S_PickDestination(folder);
    });
    auto* destRow = new QHBoxLayout;
    destRow->addWidget(m_cboDest, 1);
    destRow->addWidget(desktop);
    destRow->addWidget(documents);
    destRow->addWidget(browse);

    auto* column = new QVBoxLayout(box);
    column->addLayout(options);
    column->addLayout(destRow);
    return box;
}

void frmArchive::buildMenus()
{
    QMenu* file = menuBar()->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"mnuFile"_s);
    connect(clsControl::F_NewMenuItem(file, u"解凍(&R)"_s, u"mnuExtract"_s), &QAction::triggered, this, &frmArchive::S_Extract);
    // From the menu bar they act on the file under the cursor, else on the current folder.
    connect(clsControl::F_NewMenuItem(file, u"圧縮(&A)"_s, u"mnuComp"_s), &QAction::triggered, this, [this] {
        const QString current = currentFile();
        // With no file under the cursor, the current folder is packed in folder mode; otherwise
        // that one file is packed in file mode.
        S_Compress(current.isEmpty() ? m_pane->folder() : current, current.isEmpty());
    });
    connect(clsControl::F_NewMenuItem(file, u"結合(&C)"_s, u"mnuJoin"_s), &QAction::triggered, this,
            [this] { S_Join(currentFile()); });
    file->addSeparator();
    QAction* refresh = clsControl::F_NewMenuItem(file, u"最新の情報に更新"_s, u"mnuRefresh"_s);
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    connect(refresh, &QAction::triggered, this, &frmArchive::S_Refresh);
    file->addSeparator();
    // Goes through close(), so closeEvent runs as it does for the title-bar close.
    connect(clsControl::F_NewMenuItem(file, u"終了(&X)"_s, u"mnuExit"_s), &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(u"編集(&E)"_s);
    edit->setObjectName(u"mnuEdit"_s);
    QAction* all = clsControl::F_NewMenuItem(edit, u"ファイル全選択"_s, u"mnuSelAll"_s);
    all->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(all, &QAction::triggered, this, [this] { S_SelectAll(true); });
    connect(clsControl::F_NewMenuItem(edit, u"ファイル全解除"_s, u"mnuSelNone"_s), &QAction::triggered, this,
            [this] { S_SelectAll(false); });

    QMenu* view = menuBar()->addMenu(u"表示(&V)"_s);
    view->setObjectName(u"mnuView"_s);
    const QString filters[] = {u"圧縮ファイルのみ表示"_s, u"分割ファイルのみ表示"_s, u"実行ファイルのみ表示"_s,
                               u"全てのファイルを表示(&A)"_s};
    for (int i = 0; i < 4; ++i) {
        QAction* action = clsControl::F_NewMenuItem(view, filters[i], u"mnuFilter(%1)"_s.arg(i));
        action->setCheckable(true);
        // triggered fires only on a user action, unlike the buttons' toggled.
        connect(action, &QAction::triggered, this, [this, i](bool on) { S_SetFilter(i, on); });
        m_mnuFilter.append(action);
    }
    view->addSeparator();
    m_mnuDetail = clsControl::F_NewMenuItem(view, u"ファイル詳細情報(&D)"_s, u"mnuDetail"_s);
    m_mnuDetail->setCheckable(true);
    connect(m_mnuDetail, &QAction::triggered, this, &frmArchive::S_ToggleDetails);

    QMenu* tool = menuBar()->addMenu(u"ツール(&T)"_s);
    tool->setObjectName(u"mnuTool"_s);
    // A non-empty return is a failure message and is shown as a warning.
    connect(clsControl::F_NewMenuItem(tool, u"検索(&F)"_s, u"mnuFind"_s), &QAction::triggered, this, [this] {
        const QString message = m_services.file.F_OpenFindDialog(this, m_pane->folder());
        if (!message.isEmpty())
            m_prompt.message(this, message, MsgIcon::Exclamation);
    });
    connect(clsControl::F_NewMenuItem(tool, u"エクスプローラー(&E)"_s, u"mnuExplorer"_s), &QAction::triggered, this, [this] {
        const QString message = m_services.fileExe.F_ExecuteFileRelation(m_pane->folder());
        if (!message.isEmpty())
            m_prompt.message(this, message, MsgIcon::Exclamation);
    });
    tool->addSeparator();
    connect(clsControl::F_NewMenuItem(tool, u"DLLの確認(&D)"_s, u"mnuDll"_s), &QAction::triggered, this,
            &frmArchive::S_ShowBackendList);

    QAction* help = menuBar()->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    // Opens help at this window's own topic key.
    connect(help, &QAction::triggered, this, [this] { m_services.main.S_OpenHelp(u"[N]"_s, this); });
}

void frmArchive::buildPopupItems()
{
    // Each new item is inserted before the popup's original first action, so Compress, Join, Send
    // To and a separator come first, in that order. If the popup is empty, first is null and the
    // inserts append instead.
    QMenu* popup = m_pane->popupMenu();
    const QList<QAction*> items = popup->actions();
    QAction* first = items.isEmpty() ? nullptr : items.first();
    m_mnuPopComp = new QAction(u"圧縮(&A)"_s, popup);
    m_mnuPopComp->setObjectName(u"mnuPopComp"_s);
    connect(m_mnuPopComp, &QAction::triggered, this, [this] {
        // Only the first of the popup's paths is packed. popupOnFolder picks folder mode or file
        // mode.
        if (!m_pane->popupPaths().isEmpty())
            S_Compress(m_pane->popupPaths().first(), m_pane->popupOnFolder());
    });
    m_mnuPopJoin = new QAction(u"結合(&C)"_s, popup);
    m_mnuPopJoin->setObjectName(u"mnuPopJoin"_s);
    connect(m_mnuPopJoin, &QAction::triggered, this, [this] {
        if (!m_pane->popupPaths().isEmpty())
            S_Join(m_pane->popupPaths().first());
    });
    popup->insertAction(first, m_mnuPopComp);
    popup->insertAction(first, m_mnuPopJoin);
    m_mnuSendTo = new QMenu(u"送る(&T)"_s, popup);
    m_mnuSendTo->setObjectName(u"mnuPopSendTo"_s);
    popup->insertMenu(first, m_mnuSendTo);
    popup->insertSeparator(first);
    buildSendTo(m_mnuSendTo);
    // "結合" belongs to a file; the pane tells which box the menu was opened on.
    connect(popup, &QMenu::aboutToShow, this,
            [this] { m_mnuPopJoin->setVisible(m_joinable && !m_pane->popupOnFolder()); });
    // Hooked up only when the pane's popup has an action with that object name.
    if (QAction* trash = popup->findChild<QAction*>(u"mnuPopTrash"_s))
        connect(trash, &QAction::triggered, this, &frmArchive::afterTrash);
}

void frmArchive::buildSendTo(QMenu* menu)
{
    const QList<SendToTable::Item> items = SendToTable::F_Load(SendToTable::F_Folder());
    // With no launchers, a single disabled placeholder is shown and m_sendTo stays empty.
    if (items.isEmpty()) {
        QAction* none = clsControl::F_NewMenuItem(menu, u"(未設定)"_s, u"mnuSendTo(0)"_s);
        none->setEnabled(false);
        return;
    }
    for (int i = 0; i < items.size(); ++i) {
        // m_sendTo keeps the same order as the items, so S_SendTo(i, …) finds launcher i.
        m_sendTo.append(items.at(i).launcher);
        QAction* action = clsControl::F_NewMenuItem(menu, items.at(i).caption, u"mnuSendTo(%1)"_s.arg(i));
        connect(action, &QAction::triggered, this, [this, i] {
            const QStringList paths = m_pane->popupPaths();
            if (!paths.isEmpty())
                S_SendTo(i, paths.first());
        });
    }
}

void frmArchive::readSettings()
{
    const QString& ini = m_services.settingsFile;
    const QStringList history = DestinationHistory::F_Load(ini);
    m_cboDest->addItems(history);
    // An empty history leaves no current item, so the destination text starts blank.
    m_cboDest->setCurrentIndex(history.isEmpty() ? -1 : 0);
    // A missing value counts as "SAME" and selects option 0. Any other value selects option 1.
    const bool same = modINI::F_ReadIni(kSection, u"ArchiveFlg"_s, u"SAME"_s, ini) == u"SAME"_s;
    m_optDest.at(same ? 0 : 1)->setChecked(true);
    m_chkAutoFolder->setChecked(modINI::F_ReadIni(kSection, u"ArchiveCHK"_s, u"U"_s, ini) == u"C"_s);
    // The all-files filter starts checked, and its toggled handler applies it.
    m_cmdFilter.at(3)->setChecked(true);
}
