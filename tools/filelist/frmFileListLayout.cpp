/*
 * Builds the file-list window's widgets and menu bar. buildCentre lays out the file pane, pattern
 * row, sub-folder check and output-type box on the left, and puts the item frame from
 * buildColumnFrame and the buttons from buildBottom on the right. Every push button comes from
 * button(), which names it and wires its click to a callable, and the menu items reach the same
 * slots as the matching buttons and boxes. The item list's context menu shows m_mnuEdit, which
 * only buildMenus sets, so buildMenus must have run before that menu can be asked for.
 */
#include "tools/filelist/frmFileList.h"

#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "common/clsControl.h"
#include "tools/filelist/FileListItems.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A named Japanese face with a typewriter style hint and fixed pitch: where that face is missing,
// the fallback Qt picks is still monospaced, so the item entries keep their character columns.
QFont fixedFont()
{
    QFont font(u"ＭＳ ゴシック"_s);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// Each name's position is its type index. The combo box passes its current index to S_SetFileType,
// and buildMenus gives menu item i the name at i and calls S_SetFileType(i), so both rely on these
// four entries in this order.
QStringList fileTypeNames()
{
    return {u"テキスト"_s, u"CSV(カンマ区切り)"_s, u"CSV(タブ区切り)"_s, u"EXCEL"_s};
}

} // namespace

QPushButton* frmFileList::button(const QString& caption, const QString& name, QWidget* parent,
                                 std::function<void()> run)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    // The window is the context of the connection, so the callable, which captures this, is
    // disconnected once the window is destroyed.
    connect(b, &QPushButton::clicked, this, std::move(run));
    return b;
}

QWidget* frmFileList::buildCentre()
{
    auto* centre = new QWidget(this);
    m_pane = new FilePane(m_prompt, m_services.fileExe, m_services.folder, centre);
    m_pane->S_SetShowHidden(true);
    // The file box only judges the pattern; the list is built by the walk.
    m_pane->fileBox()->hide();
    m_pane->folderBox()->setMinimumHeight(220);

    m_txtPattern = new QLineEdit(u"*.*"_s, centre);
    m_txtPattern->setObjectName(u"txtPattern"_s);
    m_txtPattern->setToolTip(u"対象拡張子"_s);
    auto* extension = button(u"..."_s, u"cmdExtension"_s, centre, [this] { S_ChooseExtension(); });
    extension->setToolTip(u"拡張子を選択します"_s);
    extension->setFixedWidth(28);
    auto* patternRow = new QHBoxLayout;
    patternRow->addWidget(m_txtPattern, 1);
    patternRow->addWidget(extension);

    m_chkSub = new QCheckBox(u"サブディレクトリ対象"_s, centre);
    m_chkSub->setObjectName(u"chkSub"_s);
    m_chkSub->setToolTip(u"サブディレクトリもリスト化の対象とします"_s);
    // Toggling the box, by hand or from code, calls S_SetUseSub with its new state; the mnuSub
    // menu item calls the same slot.
    connect(m_chkSub, &QCheckBox::toggled, this, &frmFileList::S_SetUseSub);

    m_cboFile = new QComboBox(centre);
    m_cboFile->setObjectName(u"cboFile"_s);
    m_cboFile->setToolTip(u"出力するファイル形式を選択します。"_s);
    m_cboFile->addItems(fileTypeNames());
    // currentIndexChanged passes the index 0 to 3 from fileTypeNames, the same numbering the
    // mnuFileType items use.
    connect(m_cboFile, &QComboBox::currentIndexChanged, this, &frmFileList::S_SetFileType);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(u"出力先"_s, centre));
    typeRow->addWidget(m_cboFile, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(m_pane, 1);
    left->addLayout(patternRow);
    left->addWidget(m_chkSub);
    left->addLayout(typeRow);

    auto* right = new QVBoxLayout;
    right->addWidget(buildColumnFrame(centre), 1);
    right->addWidget(buildBottom(centre));

    // Stretch 0 on the left and 1 on the right: extra width goes to the item frame, while the pane
    // column keeps its size hint.
    auto* row = new QHBoxLayout(centre);
    row->setContentsMargins(6, 6, 6, 6);
    row->addLayout(left, 0);
    row->addLayout(right, 1);
    return centre;
}

QWidget* frmFileList::buildColumnFrame(QWidget* parent)
{
    auto* frame = new QGroupBox(u"出力する項目"_s, parent);
    frame->setObjectName(u"fraColumn"_s);
    m_cboColumn = new QComboBox(frame);
    m_cboColumn->setObjectName(u"cboColumn"_s);
    m_cboColumn->setToolTip(u"出力する項目です"_s);
    m_cboColumn->setFont(fixedFont());
    // The catalogue uses the same fixed-width face as the list, so an entry reads the same in
    // both.
    m_cboColumn->addItems(FileListItems::F_Catalogue());
    auto* pick = new QHBoxLayout;
    pick->addWidget(m_cboColumn, 1);
    pick->addWidget(button(u"追加"_s, u"cmdAdd"_s, frame, [this] { S_Add(); }));

    m_lstColumn = new QListWidget(frame);
    m_lstColumn->setObjectName(u"lstColumn"_s);
    m_lstColumn->setToolTip(u"出力項目一覧"_s);
    m_lstColumn->setFont(fixedFont());
    // Drag and drop events of an item view arrive at its viewport, so drops are enabled, and the
    // window's eventFilter is installed, on both the list and its viewport.
    m_lstColumn->setAcceptDrops(true);
    m_lstColumn->viewport()->setAcceptDrops(true);
    m_lstColumn->installEventFilter(this);
    m_lstColumn->viewport()->installEventFilter(this);
    m_lstColumn->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the requested position is in viewport coordinates, hence the mapping from
    // the viewport. The popup is the Edit menu itself, so its items act on the list just as they
    // do from the menu bar.
    connect(m_lstColumn, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_mnuEdit->popup(m_lstColumn->viewport()->mapToGlobal(pos)); });

    auto* moves = new QVBoxLayout;
    moves->addWidget(button(u"上へ移動"_s, u"cmdUp"_s, frame, [this] { S_Move(-1); }));
    moves->addWidget(button(u"下へ移動"_s, u"cmdDown"_s, frame, [this] { S_Move(1); }));
    // The stretch keeps the move buttons at the top and pushes delete and clear to the bottom of
    // the column.
    moves->addStretch(1);
    moves->addWidget(button(u"削除"_s, u"cmdDelete"_s, frame, [this] { S_Delete(); }));
    moves->addWidget(button(u"クリア"_s, u"cmdClear"_s, frame, [this] { S_Clear(); }));
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_lstColumn, 1);
    listRow->addLayout(moves);

    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(pick);
    layout->addWidget(button(u"リストを「おすすめ設定」に変更する"_s, u"cmdRecommend"_s, frame, [this] { S_Recommend(); }));
    layout->addWidget(new QLabel(u"出力項目一覧（以下の内容が出力されます）"_s, frame));
    layout->addLayout(listRow, 1);
    return frame;
}

QWidget* frmFileList::buildBottom(QWidget* parent)
{
    auto* bottom = new QWidget(parent);
    m_cmdOutput = button(u"出力開始(&E)"_s, u"cmdOutput"_s, bottom, [this] { S_Output(); });
    m_cmdStop = button(u"中止"_s, u"cmdStop"_s, bottom, [this] { S_Stop(); });
    // Disabled until a walk or write is under way.
    m_cmdStop->setEnabled(false);
    m_prgList = new QProgressBar(bottom);
    m_prgList->setObjectName(u"prgList"_s);
    // A range of 0 to 0 makes the bar a busy indicator with no percentage; it stays hidden until a
    // run shows it.
    m_prgList->setRange(0, 0);
    m_prgList->setTextVisible(false);
    m_prgList->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(u"設定内容読込(&L)"_s, u"cmdLoad"_s, bottom, [this] { S_LoadSettings(); }));
    buttons->addWidget(button(u"設定内容保存(&S)"_s, u"cmdSave"_s, bottom, [this] { S_SaveSettings(); }));
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOutput);
    buttons->addWidget(m_cmdStop);
    auto* layout = new QVBoxLayout(bottom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_prgList);
    layout->addLayout(buttons);
    return bottom;
}

void frmFileList::buildMenus()
{
    QMenu* file = menuBar()->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"mnuFile"_s);
    connect(clsControl::F_NewMenuItem(file, u"設定内容読込(&L)"_s, u"mnuFileLoad"_s), &QAction::triggered, this, &frmFileList::S_LoadSettings);
    connect(clsControl::F_NewMenuItem(file, u"設定内容保存(&S)"_s, u"mnuFileSave"_s), &QAction::triggered, this, &frmFileList::S_SaveSettings);
    file->addSeparator();
    connect(clsControl::F_NewMenuItem(file, u"終了(&X)"_s, u"mnuFileEnd"_s), &QAction::triggered, this, &QWidget::close);

    // The Edit menu is kept in a member because the item list pops it up as its context menu.
    m_mnuEdit = menuBar()->addMenu(u"編集(&E)"_s);
    m_mnuEdit->setObjectName(u"mnuEdit"_s);
    connect(clsControl::F_NewMenuItem(m_mnuEdit, u"追加"_s, u"mnuEditAdd"_s), &QAction::triggered, this, &frmFileList::S_Add);
    connect(clsControl::F_NewMenuItem(m_mnuEdit, u"削除"_s, u"mnuEditDelete"_s), &QAction::triggered, this, &frmFileList::S_Delete);
    connect(clsControl::F_NewMenuItem(m_mnuEdit, u"クリア"_s, u"mnuEditClear"_s), &QAction::triggered, this, &frmFileList::S_Clear);
    m_mnuEdit->addSeparator();
    connect(clsControl::F_NewMenuItem(m_mnuEdit, u"上へ移動"_s, u"mnuEditUp"_s), &QAction::triggered, this, [this] { S_Move(-1); });
    connect(clsControl::F_NewMenuItem(m_mnuEdit, u"下へ移動"_s, u"mnuEditDown"_s), &QAction::triggered, this, [this] { S_Move(1); });
    m_mnuEdit->addSeparator();
    // These two items add the spacing entries by code rather than from the catalogue box. The
    // Insert and Shift+Insert in their captions are only text; no shortcut is set here.
    connect(clsControl::F_NewMenuItem(m_mnuEdit, u"「項目間をスペースで調節」を追加　Insert"_s, u"mnuEditSpace"_s), &QAction::triggered,
            this, [this] { S_AddCode(FileListItems::kSpaces); });
    connect(clsControl::F_NewMenuItem(m_mnuEdit, u"「項目間をハイフンで調節」を追加　Shift+Insert"_s, u"mnuEditHyphen"_s),
            &QAction::triggered, this, [this] { S_AddCode(FileListItems::kHyphens); });

    QMenu* option = menuBar()->addMenu(u"オプション(&O)"_s);
    option->setObjectName(u"mnuOption"_s);
    m_mnuSub = clsControl::F_NewMenuItem(option, u"サブディレクトリ対象"_s, u"mnuSub"_s);
    m_mnuSub->setCheckable(true);
    // triggered carries the action's new checked state, so the menu item passes the same on/off to
    // S_SetUseSub as the check box does.
    connect(m_mnuSub, &QAction::triggered, this, &frmFileList::S_SetUseSub);
    QMenu* types = option->addMenu(u"出力先"_s);
    types->setObjectName(u"mnuType"_s);
    // An action group is exclusive by default, so checking one output type clears the others.
    auto* group = new QActionGroup(this);
    const QStringList names = fileTypeNames();
    // Four items match m_mnuFileType and the four names. i is captured by value, so each item
    // sends its own index.
    for (int i = 0; i < 4; ++i) {
        m_mnuFileType[i] = clsControl::F_NewMenuItem(types, names[i], u"mnuFileType(%1)"_s.arg(i));
        m_mnuFileType[i]->setCheckable(true);
        group->addAction(m_mnuFileType[i]);
        connect(m_mnuFileType[i], &QAction::triggered, this, [this, i] { S_SetFileType(i); });
    }

    // Help is an action placed straight on the menu bar, so a click runs S_Help with no menu
    // opening.
    QAction* help = menuBar()->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(help, &QAction::triggered, this, &frmFileList::S_Help);
}
