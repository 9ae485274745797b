/*
 * Main window of the bulk renamer. A file pane sits on the left, the target list with a preview
 * column of new names in the middle, and two frames on the right (rename, and attributes with time
 * stamps) that the two mode buttons switch between. The constructor builds the widgets, menus and
 * list pop-up, then sets the start state in order: frame 0, mode 0, the digits and special combos,
 * Undo disabled, the saved settings, and sort 0. Every edit and combo in the rename frame calls
 * updatePreview. The event filter handles Delete in the list, drag and drop on the list, and
 * select-all when a box takes focus.
 */
#include "tools/rename/frmReName.h"

#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "common/UpDownButton.h"
#include "common/clsDTPicker.h"
#include "common/modINI.h"
#include "platform/IPrompt.h"
#include "platform/IClock.h"
#include "tools/rename/ReNameSort.h"
#include "tools/rename/frmExtension.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// 10035 x 7055 twips: the smallest the window may become, and where it starts.
constexpr QSize kMinimumSize(669, 470);
// Settings section that holds the "Pattern" and "Folder" keys.
const QString kSection = u"ReName"_s;

// As in the extension dialog, the hint and fixed pitch let Qt fall back to another monospace font.
QFont fixedFont()
{
    QFont font(u"ＭＳ ゴシック"_s);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QLabel* namedLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit* namedEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

}  // namespace

frmReName::frmReName(SharedServices& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_prompt(services.platform.promptRef())
{
    setObjectName(u"frmReName"_s);
    // Closing the window also deletes it, so the destructor runs at close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"いれかえ屋  "_s + services.main.F_GetDateText(false));
    setCentralWidget(buildCentre());
    buildMenus();
    buildListPopup();
    setMinimumSize(kMinimumSize);
    // Opens 160 pixels wider than the minimum, at the minimum height.
    resize(kMinimumSize.width() + 160, kMinimumSize.height());

    S_ShowFrame(0);
    // The mode is set from code, which does not emit activated, so S_SelectMode is called directly
    // as well.
    m_cboMode->setCurrentIndex(0);
    S_SelectMode(0);
    m_cboSP->setCurrentIndex(0);
    m_cboDigits->setCurrentIndex(0);
    m_cmdUndo->setEnabled(false);
    loadSettings();
    S_Sort(0);
}

frmReName::~frmReName()
{
    if (m_spin)
        m_spin->detachFromBuddy();
}

QWidget* frmReName::buildCentre()
{
    auto* centre = new QWidget(this);
    m_pane = new FilePane(m_prompt, m_services.fileExe, m_services.folder, centre);
    // Hidden files are shown in the pane.
    m_pane->S_SetShowHidden(true);
    m_pane->setMinimumWidth(260);
    connect(m_pane, &FilePane::folderChanged, this, &frmReName::onFolderChanged);

    auto* modes = new QHBoxLayout;
    m_modeButtons = new QButtonGroup(this);
    const QString captions[] = {u"ファイル名変更"_s, u"属性・日時変更"_s};
    // The button ids 0 and 1 are the frame numbers that S_ShowFrame takes; the group makes the two
    // checkable buttons exclusive.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(captions[i], centre);
        b->setObjectName(u"optMode(%1)"_s.arg(i));
        b->setCheckable(true);
        m_modeButtons->addButton(b, i);
        modes->addWidget(b);
    }
    connect(m_modeButtons, &QButtonGroup::idClicked, this, &frmReName::S_ShowFrame);

    auto* right = new QVBoxLayout;
    right->addLayout(modes);
    right->addWidget(buildRenameFrame(), 1);
    right->addWidget(buildAttrFrame(), 1);

    auto* row = new QHBoxLayout(centre);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(m_pane, 1);
    row->addWidget(buildMiddle(), 1);
    // Stretch 0 on the right column sends extra width to the pane and the middle column equally.
    row->addLayout(right, 0);
    return centre;
}

QPushButton* frmReName::listButton(int index, const QString& caption, void (frmReName::*run)())
{
    // Made without a parent; the grid takes ownership when the button is added to it.
    auto* b = new QPushButton(caption);
    b->setObjectName(u"cmdList(%1)"_s.arg(index));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, run);
    return b;
}

QWidget* frmReName::buildMiddle()
{
    auto* middle = new QWidget(this);
    auto* target = namedLabel(u"変換対象ファイル"_s, u"lblTarget"_s, middle);
    m_lblFolder = namedLabel(QString(), u"lblFolder"_s, middle);
    m_lblFolder->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_lblFolder->setMinimumWidth(40);
    // Ignored width keeps a long folder path from widening the column.
    m_lblFolder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_lstFile = new QListWidget(middle);
    m_lstFile->setObjectName(u"lstFile"_s);
    m_lstFile->setToolTip(u"変換対象ファイル一覧です"_s);
    m_lstFile->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lstFile->setFont(fixedFont());
    m_lstFile->setUniformItemSizes(true);
    // The custom menu request is answered by buildListPopup's connection.
    m_lstFile->setContextMenuPolicy(Qt::CustomContextMenu);
    m_lstFile->installEventFilter(this);
    // Drag events land on the viewport, which is why the viewport is filtered too.
    m_lstFile->viewport()->setAcceptDrops(true);
    m_lstFile->viewport()->installEventFilter(this);
    m_lstPreview = new QListWidget(middle);
    m_lstPreview->setObjectName(u"lstPreview"_s);
    m_lstPreview->setToolTip(u"リネーム後の名前です"_s);
    // The preview cannot be selected, focused or scrolled by itself. Uniform item sizes in both
    // lists keep the rows the same height, so one scroll value lines both lists up.
    m_lstPreview->setSelectionMode(QAbstractItemView::NoSelection);
    m_lstPreview->setFocusPolicy(Qt::NoFocus);
    m_lstPreview->setFont(fixedFont());
    m_lstPreview->setUniformItemSizes(true);
    m_lstPreview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One scroll position for both columns, so each new name stays beside its old one.
    connect(m_lstFile->verticalScrollBar(), &QScrollBar::valueChanged, m_lstPreview->verticalScrollBar(), &QScrollBar::setValue);
    auto* lists = new QSplitter(Qt::Horizontal, middle);
    lists->setObjectName(u"splLists"_s);
    lists->addWidget(m_lstFile);
    lists->addWidget(m_lstPreview);
    // Neither column can be collapsed to nothing.
    lists->setChildrenCollapsible(false);
    m_lblPreview = namedLabel(u"右の列はリネーム後の名前です"_s, u"lblPreview"_s, middle);

    m_cboSort = new QComboBox(middle);
    m_cboSort->setObjectName(u"cboSort"_s);
    m_cboSort->setToolTip(u"ソート内容を選択して下さい"_s);
    m_cboSort->addItems(ReNameSort::names());
    // activated fires only on a user's pick, not when code sets the index.
    connect(m_cboSort, &QComboBox::activated, this, &frmReName::S_Sort);

    auto* frame = new QGroupBox(u"上記リストの操作"_s, middle);
    frame->setObjectName(u"fraList"_s);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(listButton(0, u"上へ(&U)"_s, &frmReName::S_MoveUp), 0, 0);
    grid->addWidget(listButton(1, u"下へ(&D)"_s, &frmReName::S_MoveDown), 0, 1);
    grid->addWidget(listButton(2, u"左リストから全追加"_s, &frmReName::S_AddAll), 1, 0, 1, 2);
    grid->addWidget(listButton(3, u"削除"_s, &frmReName::S_DeleteSelected), 2, 0);
    grid->addWidget(listButton(4, u"クリア"_s, &frmReName::S_ClearList), 2, 1);

    auto* column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(target);
    column->addWidget(m_lblFolder);
    column->addWidget(lists, 1);
    column->addWidget(m_lblPreview);
    column->addWidget(m_cboSort);
    column->addWidget(frame);
    return middle;
}

QGroupBox* frmReName::buildRenameFrame()
{
    m_fraReName = new QGroupBox(u"ファイル名変更"_s, this);
    m_fraReName->setObjectName(u"fraReName"_s);
    auto* grid = new QGridLayout(m_fraReName);
    m_cboMode = new QComboBox(m_fraReName);
    m_cboMode->setObjectName(u"cboMode"_s);
    m_cboMode->setToolTip(u"モードを選択します"_s);
    m_cboMode->addItems(ReNameNaming::modeNames());
    connect(m_cboMode, &QComboBox::activated, this, &frmReName::S_SelectMode);
    grid->addWidget(m_cboMode, 0, 0, 1, 2);

    m_lblSearch = namedLabel(u"検索文字列"_s, u"lblSearch"_s, m_fraReName);
    m_txtSearch = namedEdit(u"txtSearch"_s, m_fraReName);
    m_lblString = namedLabel(u"文字列"_s, u"lblString"_s, m_fraReName);
    m_txtString = namedEdit(u"txtString"_s, m_fraReName);
    m_lblDigits = namedLabel(u"桁数"_s, u"lblDigits"_s, m_fraReName);
    m_cboDigits = new QComboBox(m_fraReName);
    m_cboDigits->setObjectName(u"cboDigits"_s);
    m_cboDigits->addItems(ReNameNaming::digitNames());
    m_lblStart = namedLabel(u"開始数"_s, u"lblStart"_s, m_fraReName);
    m_txtStart = namedEdit(u"txtStart"_s, m_fraReName);
    m_txtStart->setMaxLength(6);
    m_spin = new UpDownButton(m_txtStart, 9999, 0, 1);
    m_lblExt = namedLabel(u"拡張子"_s, u"lblExt"_s, m_fraReName);
    m_txtExt = namedEdit(u"txtExt"_s, m_fraReName);
    m_txtExt->setMaxLength(6);
    m_lblSP = namedLabel(u"ファイル名特殊変換"_s, u"lblSP"_s, m_fraReName);
    m_cboSP = new QComboBox(m_fraReName);
    m_cboSP->setObjectName(u"cboSP"_s);
    m_cboSP->setToolTip(u"ファイル名特殊変換用モードを選択します"_s);
    m_cboSP->addItems(ReNameNaming::specialNames());
    // Rows 1 to 5 hold label and field pairs; the special label and combo then span both columns
    // on the next two rows.
    int row = 1;
    for (auto [label, field] : {std::pair<QWidget*, QWidget*>{m_lblSearch, m_txtSearch}, {m_lblString, m_txtString},
                                {m_lblDigits, m_cboDigits}, {m_lblStart, m_txtStart}, {m_lblExt, m_txtExt}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->addWidget(m_lblSP, row++, 0, 1, 2);
    grid->addWidget(m_cboSP, row++, 0, 1, 2);
    // Each edit is filtered for select-all on focus and refreshes the preview on every change.
    for (QLineEdit* edit : {m_txtSearch, m_txtString, m_txtStart, m_txtExt}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, &frmReName::updatePreview);
    }
    // currentIndexChanged fires on changes from code as well, so the constructor's resets also
    // refresh the preview.
    connect(m_cboDigits, &QComboBox::currentIndexChanged, this, &frmReName::updatePreview);
    connect(m_cboSP, &QComboBox::currentIndexChanged, this, &frmReName::updatePreview);

    auto* go = new QPushButton(u"リネーム(&R)"_s, m_fraReName);
    go->setObjectName(u"cmdReName"_s);
    connect(go, &QPushButton::clicked, this, &frmReName::S_ReName);
    m_cmdUndo = new QPushButton(u"元に戻す"_s, m_fraReName);
    m_cmdUndo->setObjectName(u"cmdUndo"_s);
    connect(m_cmdUndo, &QPushButton::clicked, this, &frmReName::S_Undo);
    // The stretch row pushes the two buttons to the bottom of the frame.
    grid->setRowStretch(row++, 1);
    grid->addWidget(go, row, 0);
    grid->addWidget(m_cmdUndo, row, 1);
    return m_fraReName;
}

QGroupBox* frmReName::buildAttrFrame()
{
    m_fraAttr = new QGroupBox(u"ファイル属性／タイムスタンプ変更"_s, this);
    m_fraAttr->setObjectName(u"fraAttr"_s);
    auto* attrib = new QGroupBox(u"ファイル属性"_s, m_fraAttr);
    attrib->setObjectName(u"fraAttrib"_s);
    auto* attribGrid = new QGridLayout(attrib);
    const QString attrNames[] = {u"読取専用"_s, u"隠しファイル"_s, u"システム"_s, u"アーカイブ"_s};
    const QString attrTips[] = {
        u"書き込みの許可をすべて外します。外すと持ち主の書き込みを許可します"_s,
        u"Linux では名前が「.」で始まるファイルが隠しファイルです。変えると名前が変わるため、ここでは変えられません"_s,
        u"Linux にはシステム属性がありません"_s,
        u"Linux にはアーカイブ属性がありません"_s,
    };
    for (int i = 0; i < 4; ++i) {
        m_chkAttr[i] = new QCheckBox(attrNames[i], attrib);
        m_chkAttr[i]->setObjectName(u"chkAttr(%1)"_s.arg(i));
        m_chkAttr[i]->setToolTip(attrTips[i]);
        // Only read-only can be changed; the other three stay visible but disabled, their tooltips
        // saying why.
        m_chkAttr[i]->setEnabled(i == 0);
        attribGrid->addWidget(m_chkAttr[i], i / 2, i % 2);
    }
    auto* attrButton = new QPushButton(u"属性変更(&A)"_s, attrib);
    attrButton->setObjectName(u"cmdAttr"_s);
    connect(attrButton, &QPushButton::clicked, this, &frmReName::S_SetAttributes);
    attribGrid->addWidget(attrButton, 2, 0, 1, 2);

    auto* stamps = new QGroupBox(u"タイムスタンプ（年/月/日 時:分:秒）"_s, m_fraAttr);
    stamps->setObjectName(u"fraStamp"_s);
    auto* stampGrid = new QGridLayout(stamps);
    const QString rows[] = {u"作成日時の変更"_s, u"更新日時の変更"_s, u"アクセス日の変更"_s};
    // One reading of the clock, so all six pickers start at the same instant.
    const QDateTime now = m_services.platform.clockRef().now();
    for (int i = 0; i < 3; ++i) {
        m_chkStamp[i] = new QCheckBox(rows[i], stamps);
        m_chkStamp[i]->setObjectName(u"chkStamp(%1)"_s.arg(i));
        // Creation time starts unchecked, the other two checked.
        m_chkStamp[i]->setChecked(i != 0);
        auto* dateHost = new QWidget(stamps);
        dateHost->setObjectName(u"picDate(%1)"_s.arg(i));
        dateHost->setMinimumWidth(150);
        auto* timeHost = new QWidget(stamps);
        timeHost->setObjectName(u"picTime(%1)"_s.arg(i));
        timeHost->setMinimumWidth(110);
        m_datePickers[i] = std::make_unique<clsDTPicker>();
        m_datePickers[i]->setPictureBox(dateHost);
        m_datePickers[i]->setStyle(0);
        m_datePickers[i]->Create();
        m_datePickers[i]->setValue(now);
        m_timePickers[i] = std::make_unique<clsDTPicker>();
        m_timePickers[i]->setPictureBox(timeHost);
        m_timePickers[i]->setStyle(4);
        m_timePickers[i]->Create();
        m_timePickers[i]->setValue(now);
        // Each stamp takes two grid rows (check box at 2i, pickers at 2i+1), so the button goes at
        // row 6 after the three pairs.
        stampGrid->addWidget(m_chkStamp[i], i * 2, 0, 1, 2);
        stampGrid->addWidget(dateHost, i * 2 + 1, 0);
        stampGrid->addWidget(timeHost, i * 2 + 1, 1);
    }
    // Linux keeps no settable creation time: the row stays visible so the user sees why.
    const QString noCreation = u"Linux ではファイルの作成日時を変更できません"_s;
    m_chkStamp[0]->setEnabled(false);
    m_chkStamp[0]->setToolTip(noCreation);
    m_datePickers[0]->PictureBox()->setEnabled(false);
    m_timePickers[0]->PictureBox()->setEnabled(false);
    m_datePickers[0]->PictureBox()->setToolTip(noCreation);
    auto* stampButton = new QPushButton(u"タイムスタンプ変更(&T)"_s, stamps);
    stampButton->setObjectName(u"cmdStamp"_s);
    connect(stampButton, &QPushButton::clicked, this, &frmReName::S_SetTimeStamps);
    stampGrid->addWidget(stampButton, 6, 0, 1, 2);

    auto* column = new QVBoxLayout(m_fraAttr);
    column->addWidget(attrib);
    column->addWidget(stamps);
    column->addStretch(1);
    return m_fraAttr;
}

void frmReName::buildMenus()
{
    // The key sequence defaults to empty, which means no shortcut.
    auto add = [this](QMenu* menu, const QString& caption, const QString& name, void (frmReName::*run)(),
                      const QKeySequence& key = {}) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    QMenu* file = menuBar()->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"mnuFile"_s);
    add(file, u"作業フォルダ保存(&S)"_s, u"mnuFileSave"_s, &frmReName::S_SaveFolder);
    QAction* exit = file->addAction(u"終了(&X)"_s);
    exit->setObjectName(u"mnuFileExit"_s);
    // Closing also deletes the window, because of WA_DeleteOnClose.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(u"編集(&E)"_s);
    edit->setObjectName(u"mnuEdit"_s);
    add(edit, u"リスト全選択(&A)"_s, u"mnuEditAll"_s, &frmReName::S_SelectAll, QKeySequence(u"Ctrl+A"_s));
    // Kept so that loadSettings can change its caption.
    m_mnuFilter = add(edit, u"拡張子で絞る(&D)"_s, u"mnuEditFilter"_s, &frmReName::S_Filter);
    add(edit, u"最新の情報に更新"_s, u"mnuEditRefresh"_s, &frmReName::S_Refresh, QKeySequence(Qt::Key_F5));
    QAction* help = menuBar()->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(help, &QAction::triggered, this, &frmReName::S_Help);
}

void frmReName::buildListPopup()
{
    m_mnuList = new QMenu(this);
    m_mnuList->setObjectName(u"mnuList"_s);
    const struct {
        QString caption;
        void (frmReName::*run)();
    } items[] = {
        {u"上へ移動(&U)"_s, &frmReName::S_MoveUp},
        {u"下へ移動(&D)"_s, &frmReName::S_MoveDown},
        {u"左リストから全て追加(&A)"_s, &frmReName::S_AddAll},
        {u"削除"_s, &frmReName::S_DeleteSelected},
        {u"クリア(&C)"_s, &frmReName::S_ClearList},
    };
    int index = 0;
    for (const auto& item : items) {
        QAction* action = m_mnuList->addAction(item.caption);
        action->setObjectName(u"mnuList(%1)"_s.arg(index++));
        connect(action, &QAction::triggered, this, item.run);
    }
    // Index 3 is the "削除" entry in the table above.
    m_mnuList->actions().at(3)->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(m_lstFile, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_mnuList->popup(m_lstFile->viewport()->mapToGlobal(pos)); });

    // The file pane's pop-up gains "リストへ追加" for the file box; whether its folder item is
    // shown says which box the menu was opened on.
    QMenu* pop = m_pane->popupMenu();
    // value(0) gives null on an empty menu, and inserting before null appends.
    QAction* first = pop->actions().value(0);
    m_mnuPopAdd = new QAction(u"リストへ追加"_s, pop);
    m_mnuPopAdd->setObjectName(u"mnuPopAdd"_s);
    pop->insertAction(first, m_mnuPopAdd);
    QAction* separator = pop->insertSeparator(first);
    connect(m_mnuPopAdd, &QAction::triggered, this, &frmReName::S_AddSelectedFiles);
    connect(pop, &QMenu::aboutToShow, this, [this, pop, separator] {
        const QAction* folderItem = pop->findChild<QAction*>(u"mnuPopFolder"_s);
        // A menu with no folder item counts as opened on the files.
        const bool onFiles = !folderItem || !folderItem->isVisible();
        m_mnuPopAdd->setVisible(onFiles);
        separator->setVisible(onFiles);
    });
}

void frmReName::loadSettings()
{
    const QString pattern = modINI::F_ReadIni(kSection, u"Pattern"_s, u"*.*"_s, m_services.settingsFile);
    // An empty saved pattern is treated as "*.*".
    m_pane->S_SetPattern(pattern.isEmpty() ? u"*.*"_s : pattern);
    // The caption marks the filter as changed whenever it is anything but "*.*".
    m_mnuFilter->setText(m_pane->pattern() == u"*.*"_s ? u"拡張子で絞る(&D)"_s : u"拡張子で絞る(変更済)(&D)"_s);
    const QString folder = modINI::F_ReadIni(kSection, u"Folder"_s, QString(), m_services.settingsFile);
    // With no saved folder, or one the pane rejects, onFolderChanged is called directly with the
    // pane's current folder.
    if (folder.isEmpty() || !m_pane->S_SetFolder(folder))
        onFolderChanged(m_pane->folder());
}

void frmReName::S_ShowFrame(int frame)
{
    // Checking the button here keeps it right when the frame is set from code rather than by a
    // click.
    m_modeButtons->button(frame)->setChecked(true);
    m_fraReName->setVisible(frame == 0);
    m_fraAttr->setVisible(frame == 1);
    // New names mean nothing to an attribute or time-stamp change.
    m_lstPreview->setVisible(frame == 0);
    m_lblPreview->setVisible(frame == 0);
}

void frmReName::S_SelectMode(int mode)
{
    // Keeps the combo in step when the mode is set from code.
    m_cboMode->setCurrentIndex(mode);
    // Every field is disabled first and then only the chosen mode's fields are enabled; the label
    // text is reset because Replace changes it.
    for (QWidget* w : std::initializer_list<QWidget*>{m_lblSearch, m_txtSearch, m_lblString, m_txtString, m_lblDigits,
                                                       m_cboDigits, m_lblStart, m_txtStart, m_lblExt, m_txtExt, m_lblSP, m_cboSP})
        w->setEnabled(false);
    m_lblString->setText(u"文字列"_s);
    auto enable = [](std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets)
            w->setEnabled(true);
    };
    switch (mode) {
    case ReNameNaming::TextNumber:
    case ReNameNaming::NumberText:
        enable({m_lblString, m_txtString, m_lblStart, m_txtStart, m_lblDigits, m_cboDigits, m_lblExt, m_txtExt});
        m_txtString->setFocus();
        break;
    case ReNameNaming::TextName:
    case ReNameNaming::NameText:
        enable({m_lblString, m_txtString, m_lblExt, m_txtExt});
        m_txtString->setFocus();
        break;
    case ReNameNaming::Replace:
        enable({m_lblSearch, m_txtSearch, m_lblString, m_txtString, m_lblExt, m_txtExt});
        m_lblString->setText(u"置換文字列"_s);
        m_txtSearch->setFocus();
        break;
    case ReNameNaming::ExtensionOnly:
        enable({m_lblExt, m_txtExt});
        m_txtExt->setFocus();
        break;
    // Special, and any index beyond the listed modes.
    default:
        enable({m_lblSP, m_cboSP});
        m_cboSP->setFocus();
        break;
    }
    updatePreview();
}

void frmReName::S_SaveFolder()
{
    const MsgAnswer answer = m_prompt.message(
        this, u"保存すると次回起動から現在の作業フォルダから始まります。\r\n保存しますか？"_s, MsgIcon::Question,
        MsgButtons::YesNo);
    // Only Yes writes the folder.
    if (answer != MsgAnswer::Yes)
        return;
    QString error;
    // A failed write is reported as the settings path and the error on two lines.
    if (!modINI::F_WriteIni(kSection, u"Folder"_s, m_pane->folder(), m_services.settingsFile, &error))
        warn(m_services.settingsFile + u"\r\n"_s + error);
}

void frmReName::S_Help()
{
    m_services.main.S_OpenHelp(u"[J]"_s, this);
}

bool frmReName::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lstFile && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        S_DeleteSelected();
        // The key is consumed, so the list's own Delete handling never runs.
        return true;
    }
    if (watched == m_lstFile->viewport() && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove
                                             || event->type() == QEvent::Drop)) {
        // All three drag events go to dropOnList and are consumed, so the list's built-in drag
        // handling never runs.
        dropOnList(event);
        return true;
    }
    if (event->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}
