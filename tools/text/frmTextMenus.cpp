// The editor's menus and tool bar.
#include "tools/text/frmText.h"

#include "common/SharedServices.h"
#include "common/clsControl.h"

#include "tools/text/FontSizeList.h"
#include "tools/text/TextEditActions.h"
#include "tools/text/frmTextRep.h"

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

// The theme icon by name, or the style's standard pixmap when the theme has none.
QIcon toolIcon(const QString& name, QStyle::StandardPixmap fallback, const QWidget* widget)
{
    return QIcon::fromTheme(name, widget->style()->standardIcon(fallback));
}

}  // namespace

// A null command means the caller connects the action itself: S_Save and S_SaveAs return bool, and
// S_SetWrap and S_SetAllFiles take the checked state, so none of them fits void (frmText::*)().
QAction* frmText::addItem(QMenu* menu, const QString& caption, const QString& name, const QKeySequence& key,
                          void (frmText::*command)())
{
    QAction* action = clsControl::F_NewMenuItem(menu, caption, name, key);
    if (command)
        connect(action, &QAction::triggered, this, command);
    return action;
}

// The call order is the menu bar order; Help is a plain action on the bar with no menu of its own.
void frmText::buildMenus()
{
    buildFileMenu();
    buildEditMenu();
    buildSearchMenu();
    buildOptionMenu();
    QAction* help = menuBar()->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(help, &QAction::triggered, this, &frmText::S_Help);
}

void frmText::buildFileMenu()
{
    QMenu* menu = menuBar()->addMenu(u"ファイル(&F)"_s);
    menu->setObjectName(u"mnuFile"_s);
    m_actNew = addItem(menu, u"新規作成(&N)"_s, u"mnuFileNew"_s, QKeySequence(u"Ctrl+N"_s), &frmText::S_New);
    m_actOpen = addItem(menu, u"開く(&O)"_s, u"mnuFileOpen"_s, QKeySequence(u"Ctrl+O"_s), &frmText::S_Open);
    m_actSave = addItem(menu, u"上書き保存(&S)"_s, u"mnuFileSave"_s, QKeySequence(u"Ctrl+S"_s), nullptr);
    // The lambda drops S_Save's bool result.
    connect(m_actSave, &QAction::triggered, this, [this] { S_Save(); });
    QAction* saveAs = addItem(menu, u"名前を付けて保存(&A)"_s, u"mnuFileSaveAs"_s, {}, nullptr);
    connect(saveAs, &QAction::triggered, this, [this] { S_SaveAs(); });
    menu->addSeparator();
    m_actPrint = addItem(menu, u"印刷(&P)"_s, u"mnuFilePrint"_s, {}, &frmText::S_Print);
    m_actPrintSelection = addItem(menu, u"選択範囲のみ印刷"_s, u"mnuFilePrintSel"_s, {}, nullptr);
    // Only a check mark; no command is connected here.
    m_actPrintSelection->setCheckable(true);
    menu->addSeparator();
    addItem(menu, u"終了(&X)"_s, u"mnuFileExit"_s, {}, &frmText::S_Exit);
}

void frmText::buildEditMenu()
{
    m_mnuEdit = menuBar()->addMenu(u"編集(&E)"_s);
    m_mnuEdit->setObjectName(u"mnuEdit"_s);
    m_actUndo = addItem(m_mnuEdit, u"元に戻す(&U)"_s, u"mnuEditUndo"_s, QKeySequence(u"Ctrl+Z"_s), &frmText::S_Undo);
    m_mnuEdit->addSeparator();
    m_actCut = addItem(m_mnuEdit, u"切り取り(&T)"_s, u"mnuEditCut"_s, QKeySequence(u"Ctrl+X"_s), &frmText::S_Cut);
    m_actCopy = addItem(m_mnuEdit, u"コピー(&C)"_s, u"mnuEditCopy"_s, QKeySequence(u"Ctrl+C"_s), &frmText::S_Copy);
    m_actPaste = addItem(m_mnuEdit, u"貼りつけ(&V)"_s, u"mnuEditPaste"_s, QKeySequence(u"Ctrl+V"_s), &frmText::S_Paste);
    m_actDelete = addItem(m_mnuEdit, u"削除(&L)"_s, u"mnuEditDelete"_s, QKeySequence(u"Del"_s), &frmText::S_Delete);
    m_mnuEdit->addSeparator();
    addItem(m_mnuEdit, u"追加切り取り"_s, u"mnuEditAddCut"_s, {}, &frmText::S_AddCut);
    addItem(m_mnuEdit, u"追加コピー"_s, u"mnuEditAddCopy"_s, {}, &frmText::S_AddCopy);
    m_mnuEdit->addSeparator();
    // TextEditActions fills both sub-menus, so m_editActions must exist before this runs.
    m_mnuConvert = m_mnuEdit->addMenu(u"一括変換"_s);
    m_mnuConvert->setObjectName(u"mnuEditConvert"_s);
    m_editActions->fillConvertMenu(m_mnuConvert);
    m_mnuInsert = m_mnuEdit->addMenu(u"挿入"_s);
    m_mnuInsert->setObjectName(u"mnuEditInsert"_s);
    m_editActions->fillInsertMenu(m_mnuInsert);
    m_mnuEdit->addSeparator();
    QAction* all = addItem(m_mnuEdit, u"全選択(&A)"_s, u"mnuEditAll"_s, QKeySequence(u"Ctrl+A"_s), &frmText::S_SelectAll);
    // The editing keys belong to the text area: Delete pressed in the file box must not
    // delete a character of the text.
    for (QAction* action : {m_actUndo, m_actCut, m_actCopy, m_actPaste, m_actDelete, all}) {
        // With WidgetWithChildrenShortcut and the actions added to the stack, their keys fire only
        // while the focus is inside a text area; the menu items still work from anywhere.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_areas->addAction(action);
    }
}

void frmText::buildSearchMenu()
{
    QMenu* menu = menuBar()->addMenu(u"検索(&S)"_s);
    menu->setObjectName(u"mnuSearch"_s);
    m_actFind = addItem(menu, u"検索または置換(&F)"_s, u"mnuSearchFind"_s, QKeySequence(u"Ctrl+F"_s), &frmText::S_Find);
    m_actFindNext = addItem(menu, u"次を検索(&N)"_s, u"mnuSearchNext"_s, QKeySequence(u"F3"_s), &frmText::S_FindNext);
    menu->addSeparator();
    addItem(menu, u"指定行へ移動"_s, u"mnuSearchLine"_s, QKeySequence(u"Ctrl+G"_s), &frmText::S_GoToLine);
    // These items set no key; the captions name the text area's own Ctrl+Home and Ctrl+End.
    addItem(menu, u"テキストの最初へ移動(Ctrl+Home)"_s, u"mnuSearchTop"_s, {}, &frmText::S_GoToTop);
    addItem(menu, u"テキストの最後へ移動(Ctrl+End)"_s, u"mnuSearchEnd"_s, {}, &frmText::S_GoToEnd);
}

void frmText::buildOptionMenu()
{
    QMenu* menu = menuBar()->addMenu(u"オプション(&O)"_s);
    menu->setObjectName(u"mnuOption"_s);
    m_actWrap = addItem(menu, u"右端で折り返す(&R)"_s, u"mnuOptionWrap"_s, {}, nullptr);
    m_actWrap->setCheckable(true);
    // triggered passes the new checked state to S_SetWrap.
    connect(m_actWrap, &QAction::triggered, this, &frmText::S_SetWrap);
    addItem(menu, u"テキストを指定バイト数で改行(&W)"_s, u"mnuOptionWrapByte"_s, {}, &frmText::S_WrapByBytes);
    addItem(menu, u"各行の頭に行番号を入れる(&L)"_s, u"mnuOptionLineNo"_s, {}, &frmText::S_AddLineNumbers);
    menu->addSeparator();
    m_actAllFiles = addItem(menu, u"全ファイル表示(&K)"_s, u"mnuOptionAllFile"_s, {}, nullptr);
    m_actAllFiles->setCheckable(true);
    connect(m_actAllFiles, &QAction::triggered, this, &frmText::S_SetAllFiles);
}

void frmText::buildToolBar()
{
    m_toolBar = addToolBar(u"ツールバー"_s);
    m_toolBar->setObjectName(u"tlbTool"_s);
    // The bar cannot be moved, floated or hidden: its toggle action is disabled and the window's
    // context menu, which would list it, is off.
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    // The buttons reuse the menu actions, so this runs after buildMenus has created them;
    // separatorAfter closes each group.
    const struct {
        QAction* action;
        QString tip;
        QString icon;
        QStyle::StandardPixmap fallback;
        bool separatorAfter;
    } buttons[] = {
        {m_actNew, u"新規作成(Ctrl+N)"_s, u"document-new"_s, QStyle::SP_FileIcon, false},
        {m_actOpen, u"ファイルを開きます(Ctrl+O)"_s, u"document-open"_s, QStyle::SP_DialogOpenButton, false},
        {m_actSave, u"ファイルを保存します(Ctrl+S)"_s, u"document-save"_s, QStyle::SP_DialogSaveButton, false},
        {m_actPrint, u"現在の内容を印刷します"_s, u"document-print"_s, QStyle::SP_FileDialogDetailedView, true},
        {m_actUndo, u"元に戻す"_s, u"edit-undo"_s, QStyle::SP_ArrowBack, false},
        {m_actCut, u"切り取り(Ctrl+X)"_s, u"edit-cut"_s, QStyle::SP_DialogDiscardButton, false},
        {m_actCopy, u"コピー(Ctrl+C)"_s, u"edit-copy"_s, QStyle::SP_FileDialogNewFolder, false},
        {m_actPaste, u"貼り付け(Ctrl+V)"_s, u"edit-paste"_s, QStyle::SP_DialogApplyButton, false},
        {m_actDelete, u"削除(Delete)"_s, u"edit-delete"_s, QStyle::SP_TrashIcon, true},
        {m_actFind, u"検索・置換画面を表示します(Ctrl+F)"_s, u"edit-find-replace"_s, QStyle::SP_FileDialogContentsView, false},
        {m_actFindNext, u"次を検索(F3)"_s, u"edit-find"_s, QStyle::SP_ArrowForward, true},
    };
    // Widgets are named cmdTool(n) in table order, separators not counted: m_actUndo, fifth in the
    // table, becomes cmdTool(4).
    int index = 0;
    for (const auto& button : buttons) {
        button.action->setIcon(toolIcon(button.icon, button.fallback, this));
        button.action->setToolTip(button.tip);
        m_toolBar->addAction(button.action);
        if (QWidget* widget = m_toolBar->widgetForAction(button.action))
            widget->setObjectName(u"cmdTool(%1)"_s.arg(index));
        ++index;
        if (button.separatorAfter)
            m_toolBar->addSeparator();
    }
    // Menus show their own captions; the icons are for the tool bar.
    for (QAction* action : {m_actNew, m_actOpen, m_actSave, m_actPrint, m_actUndo, m_actCut, m_actCopy, m_actPaste,
                            m_actDelete, m_actFind, m_actFindNext})
        action->setIconVisibleInMenu(false);

    m_cboFontSize = new QComboBox(m_toolBar);
    m_cboFontSize->setObjectName(u"cboFontSize"_s);
    m_cboFontSize->setToolTip(u"フォントサイズを選択します"_s);
    m_cboFontSize->addItems(FontSizeList::F_Entries());
    // The default entry is set before the connect, so the initial selection does not call
    // S_SetFontSize; the areas already have that size from buildArea.
    m_cboFontSize->setCurrentText(FontSizeList::F_Entry(FontSizeList::kDefaultSize));
    // Tab focus only, so clicking the box leaves the focus in the text area.
    m_cboFontSize->setFocusPolicy(Qt::TabFocus);
    m_toolBar->addWidget(m_cboFontSize);
    connect(m_cboFontSize, &QComboBox::currentIndexChanged, this, &frmText::S_SetFontSize);
}

void frmText::S_Find()
{
    // The dialog is made on first use; the QPointer becomes null if it is destroyed, and the next
    // call makes a new one. The signal is connected only at creation, so it never fires twice.
    if (!m_findDialog) {
        m_findDialog = new frmTextRep(m_prompt, m_services.main, activeEditor(), this);
        // The strings come back as the dialog closes and are kept for the next opening and for
        // S_FindNext.
        connect(m_findDialog, &frmTextRep::closedWith, this, [this](const QString& find, const QString& replace) {
            strFindText = find;
            strReplaceText = replace;
        });
    }
    m_findDialog->S_FormLoad(strFindText, strReplaceText);
}

void frmText::S_FindNext()
{
    // With no kept search string there is nothing to repeat, so the dialog opens instead.
    if (strFindText.isEmpty()) {
        S_Find();
        return;
    }
    m_editActions->findNext(strFindText);
}
