// The multi-file replace window's controls and menus.
#include "tools/replace/frmReplace.h"

#include "common/clsControl.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds a search or replacement box: no wrapping, so long lines stay whole, and Tab moves focus
// instead of being typed into the text.
QPlainTextEdit* stringBox(const QString& name, const QString& tip, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setToolTip(tip);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setTabChangesFocus(true);
    return box;
}

}  // namespace

QWidget* frmReplace::buildCentre()
{
    auto* centre = new QWidget(this);
    auto* heading = new QLabel(u"置換対象ファイル（下のリストに置換したいファイルをドラッグ＆ドロップ）"_s, centre);
    heading->setObjectName(u"lblHead"_s);

    m_lstFile = new QListWidget(centre);
    m_lstFile->setObjectName(u"lstFile"_s);
    m_lstFile->setToolTip(u"置換対象ファイルです"_s);
    // Several rows can be selected at once for S_DeleteSelected.
    m_lstFile->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lstFile->setUniformItemSizes(true);
    // Drops are accepted on the viewport and the filter watches it, because drag events go to the
    // viewport; the second filter, on the list itself, catches the Delete key.
    m_lstFile->viewport()->setAcceptDrops(true);
    m_lstFile->viewport()->installEventFilter(this);
    m_lstFile->installEventFilter(this);
    m_lstCount = new QListWidget(centre);
    m_lstCount->setObjectName(u"lstCount"_s);
    m_lstCount->setToolTip(u"各ファイルに検索文字列がいくつあるかです（×は読めないファイル）"_s);
    // The count list only shows numbers: it cannot be selected or focused and has no scroll bars
    // of its own.
    m_lstCount->setSelectionMode(QAbstractItemView::NoSelection);
    m_lstCount->setFocusPolicy(Qt::NoFocus);
    m_lstCount->setUniformItemSizes(true);
    m_lstCount->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lstCount->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wide enough for nine digits in the list's font.
    m_lstCount->setFixedWidth(m_lstCount->fontMetrics().horizontalAdvance(u"000000000"_s));
    // The counts stay beside their files whichever way the list scrolls.
    m_lstFile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Moving the file list's vertical scroll bar moves the count list to the same value, so each
    // count stays on its file's row; the count list has no bar to move it the other way.
    connect(m_lstFile->verticalScrollBar(), &QScrollBar::valueChanged, m_lstCount->verticalScrollBar(),
            &QScrollBar::setValue);

    m_cmdDelete = clsControl::F_NewButton(u"リストから削除(&D)"_s, u"cmdDelete"_s, u"リストから削除します(Alt+D)"_s, centre);
    connect(m_cmdDelete, &QPushButton::clicked, this, &frmReplace::S_DeleteSelected);
    m_cmdClear = clsControl::F_NewButton(u"リストクリア(&C)"_s, u"cmdClear"_s, u"リストをクリアします(Alt+C)"_s, centre);
    connect(m_cmdClear, &QPushButton::clicked, this, &frmReplace::S_ClearList);
    m_chkCase = new QCheckBox(u"大文字小文字を区別しない"_s, centre);
    m_chkCase->setObjectName(u"chkCase"_s);
    // clicked is not emitted by setChecked, so when S_SetIgnoreCase mirrors the state onto this
    // box it cannot call itself again.
    connect(m_chkCase, &QCheckBox::clicked, this, &frmReplace::S_SetIgnoreCase);
    m_chkBackup = new QCheckBox(u"バックアップファイルを作成する"_s, centre);
    m_chkBackup->setObjectName(u"chkBackup"_s);
    connect(m_chkBackup, &QCheckBox::clicked, this, &frmReplace::S_SetBackup);

    m_txtFind = stringBox(u"txtFind"_s, u"検索文字列を入力します"_s, centre);
    m_txtReplace = stringBox(u"txtReplace"_s, u"置換文字列を入力します"_s, centre);
    // Only the search text affects the counts, so the replacement box is not connected.
    connect(m_txtFind, &QPlainTextEdit::textChanged, this, &frmReplace::countsLater);
    m_cmdGo = clsControl::F_NewButton(u"一括置換開始(&E)"_s, u"cmdGo"_s, u"一括置換を開始します(Alt+E)"_s, centre);
    connect(m_cmdGo, &QPushButton::clicked, this, &frmReplace::S_Run);

    m_txtLog = new QPlainTextEdit(centre);
    m_txtLog->setObjectName(u"txtLog"_s);
    m_txtLog->setToolTip(u"エラーログです"_s);
    m_txtLog->setReadOnly(true);
    m_txtLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette grey = m_txtLog->palette();
    grey.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    m_txtLog->setPalette(grey);

    auto* lists = new QHBoxLayout;
    lists->setSpacing(0);
    lists->addWidget(m_lstFile, 1);
    lists->addWidget(m_lstCount);
    auto* grid = new QGridLayout;
    grid->addWidget(m_cmdDelete, 0, 0);
    grid->addWidget(m_cmdClear, 0, 1);
    grid->addWidget(m_chkCase, 1, 0);
    grid->addWidget(m_chkBackup, 1, 1);
    grid->addWidget(new QLabel(u"検索文字列"_s, centre), 2, 0);
    grid->addWidget(new QLabel(u"置換文字列"_s, centre), 2, 1);
    grid->addWidget(m_txtFind, 3, 0);
    grid->addWidget(m_txtReplace, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // The lists, the option grid and the log share spare height in equal parts; the heading and
    // the run button keep their own height.
    auto* column = new QVBoxLayout(centre);
    column->addWidget(heading);
    column->addLayout(lists, 2);
    column->addLayout(grid, 2);
    column->addWidget(m_cmdGo);
    column->addWidget(m_txtLog, 2);
    return centre;
}

void frmReplace::buildMenus()
{
    QMenu* file = menuBar()->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"mnuFile"_s);
    // The menu item runs the same S_Run as the button, so the same checks apply.
    QAction* go = file->addAction(u"一括置換開始(&E)"_s);
    go->setObjectName(u"mnuGo"_s);
    connect(go, &QAction::triggered, this, &frmReplace::S_Run);
    file->addSeparator();
    QAction* end = file->addAction(u"終了(&X)"_s);
    end->setObjectName(u"mnuEnd"_s);
    // Closing the window deletes it, because the constructor set WA_DeleteOnClose.
    connect(end, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(u"編集(&E)"_s);
    edit->setObjectName(u"mnuEdit"_s);
    QAction* remove = edit->addAction(u"リストから削除(&D)"_s);
    remove->setObjectName(u"mnuDelete"_s);
    connect(remove, &QAction::triggered, this, &frmReplace::S_DeleteSelected);
    QAction* clear = edit->addAction(u"リストクリア(&C)"_s);
    clear->setObjectName(u"mnuClear"_s);
    connect(clear, &QAction::triggered, this, &frmReplace::S_ClearList);

    QMenu* option = menuBar()->addMenu(u"オプション"_s);
    option->setObjectName(u"mnuOption"_s);
    m_mnuCase = option->addAction(u"大文字小文字を区別しない"_s);
    m_mnuCase->setObjectName(u"mnuCase"_s);
    m_mnuCase->setCheckable(true);
    // triggered is not emitted by setChecked, so S_SetIgnoreCase can set this item without calling
    // itself again.
    connect(m_mnuCase, &QAction::triggered, this, &frmReplace::S_SetIgnoreCase);
    m_mnuBackup = option->addAction(u"バックアップファイルを作成する"_s);
    m_mnuBackup->setObjectName(u"mnuBackup"_s);
    m_mnuBackup->setCheckable(true);
    connect(m_mnuBackup, &QAction::triggered, this, &frmReplace::S_SetBackup);
    // These three menus are the ones lock disables during a run; help, added below, is left out.
    m_menus = {file, edit, option};

    // Help is an action on the menu bar itself, not a menu.
    QAction* help = menuBar()->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(help, &QAction::triggered, this, &frmReplace::S_Help);
}
