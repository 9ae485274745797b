// The link extractor's controls and menus.
#include "tools/getlink/frmGetLink.h"

#include "common/TextInputGuard.h"
#include "common/clsControl.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds a text box with no line wrap, both scroll bars always shown, a fixed 9-point font and
// drops refused on the box itself, so the caller decides per box whether its viewport takes drops.
QPlainTextEdit* textBox(const QString& name, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFont(QFont(u"ＭＳ ゴシック"_s, 9));
    box->setAcceptDrops(false);
    return box;
}

// Builds a right-aligned range box, 64 pixels wide, that TextInputGuard limits to digits and that
// holds at most three of them. It can still be empty, so anything reading its text has to handle
// that.
QLineEdit* numberBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(3);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(64);
    TextInputGuard::of(box)->setInputType(TextInputGuard::InputType::Digits);
    return box;
}

}  // namespace

// Calling this sets every control member, so code that touches m_txtSource, m_chkHtml and the like
// must run after it. The stretch factors 3 and 2 split spare width in fifths: 500 spare pixels
// give the text column 300 and the option column 200.
QWidget* frmGetLink::buildCentre()
{
    auto* centre = new QWidget(this);
    auto* row = new QHBoxLayout(centre);
    row->addWidget(buildTextColumn(centre), 3);
    row->addWidget(buildOptionColumn(centre), 2);
    return centre;
}

QWidget* frmGetLink::buildTextColumn(QWidget* parent)
{
    auto* column = new QWidget(parent);
    m_txtSource = textBox(u"txtSource"_s, column);
    // Files are dropped on the box's viewport, which would otherwise paste their names.
    m_txtSource->viewport()->setAcceptDrops(true);
    // The filter hands the viewport's events to frmGetLink::eventFilter before the viewport
    // handles them; the result box gets no such filter and keeps refusing drops.
    m_txtSource->viewport()->installEventFilter(this);
    m_txtResult = textBox(u"txtResult"_s, column);

    m_cmdOpen = clsControl::F_NewButton(u"抽出元テキスト(&O)"_s, u"cmdOpen"_s, u"抽出元のファイルを開きます(Ctrl+O)"_s, column);
    m_cmdGet = clsControl::F_NewButton(u"↓ リンク抽出(&G)"_s, u"cmdGet"_s, u"リンク抽出を開始します(Alt+G)"_s, column);
    m_cmdSave = clsControl::F_NewButton(u"抽出結果テキスト(&S)"_s, u"cmdSave"_s, u"抽出結果をテキストに保存します(Ctrl+S)"_s, column);
    // Index 0 clears the source, 1 the result and 2 both, the same numbering S_Clear takes and
    // m_mnuClear uses.
    const QString clearCaptions[] = {u"×"_s, u"×"_s, u"××"_s};
    const QString clearTips[] = {u"抽出元のテキストをクリアします"_s, u"抽出結果をクリアします"_s,
                                 u"抽出元と抽出結果のテキストをクリアします"_s};
    for (int i = 0; i < 3; ++i) {
        m_cmdClear.at(i) = clsControl::F_NewButton(clearCaptions[i], u"cmdClear(%1)"_s.arg(i), clearTips[i], column);
        // The cap is the width of four "×" plus 16 pixels, so even the "××" caption fits with room
        // while the button never widens into the row's stretch.
        m_cmdClear.at(i)->setMaximumWidth(m_cmdClear.at(i)->fontMetrics().horizontalAdvance(u"××××"_s) + 16);
        // i is captured by value, so each button passes its own index rather than reading the loop
        // variable after the loop has ended.
        connect(m_cmdClear.at(i), &QPushButton::clicked, this, [this, i] { S_Clear(i); });
    }
    connect(m_cmdOpen, &QPushButton::clicked, this, &frmGetLink::S_Open);
    connect(m_cmdGet, &QPushButton::clicked, this, &frmGetLink::S_Extract);
    connect(m_cmdSave, &QPushButton::clicked, this, &frmGetLink::S_Save);

    // The source row puts Open and clear(0) on the left and Get on the right; the result row puts
    // Save and clear(1) on the left and clear(2), which clears both, on the right.
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(m_cmdOpen);
    sourceRow->addWidget(m_cmdClear[0]);
    sourceRow->addStretch(1);
    sourceRow->addWidget(m_cmdGet);
    auto* resultRow = new QHBoxLayout;
    resultRow->addWidget(m_cmdSave);
    resultRow->addWidget(m_cmdClear[1]);
    resultRow->addStretch(1);
    resultRow->addWidget(m_cmdClear[2]);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(sourceRow);
    // Both text boxes take stretch 1, so they share the column's spare height equally.
    layout->addWidget(m_txtSource, 1);
    layout->addLayout(resultRow);
    layout->addWidget(m_txtResult, 1);
    return column;
}

QWidget* frmGetLink::buildOptionColumn(QWidget* parent)
{
    auto* column = new QWidget(parent);
    m_chkHtml = new QCheckBox(u"*.htm(*.html) は無視する"_s, column);
    m_chkHtml->setObjectName(u"chkHtml"_s);
    // clicked fires only on a user's click, never on setChecked, so setting the box's state from
    // code does not call the slot again.
    connect(m_chkHtml, &QCheckBox::clicked, this, &frmGetLink::S_SetIgnoreHtml);
    m_chkCom = new QCheckBox(u".com は無視する"_s, column);
    m_chkCom->setObjectName(u"chkCom"_s);
    connect(m_chkCom, &QCheckBox::clicked, this, &frmGetLink::S_SetIgnoreCom);
    m_chkPrefix = new QCheckBox(u"リンクの前に下のテキストをつける"_s, column);
    m_chkPrefix->setObjectName(u"chkPrefix"_s);
    connect(m_chkPrefix, &QCheckBox::clicked, this, &frmGetLink::S_SetPrefix);
    m_txtPrefix = new QLineEdit(u"http://www."_s, column);
    m_txtPrefix->setObjectName(u"txtPrefix"_s);
    // The filter lets frmGetLink::eventFilter see the prefix box's events before the box handles
    // them.
    m_txtPrefix->installEventFilter(this);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chkHtml);
    layout->addWidget(m_chkCom);
    layout->addSpacing(8);
    layout->addWidget(m_chkPrefix);
    layout->addWidget(m_txtPrefix);
    layout->addSpacing(8);
    layout->addWidget(buildNumbering(column));
    layout->addStretch(1);
    return column;
}

QGroupBox* frmGetLink::buildNumbering(QWidget* parent)
{
    auto* frame = new QGroupBox(u"連番"_s, parent);
    frame->setObjectName(u"fraNumber"_s);
    m_txtNumber = new QLineEdit(frame);
    m_txtNumber->setObjectName(u"txtNumber"_s);
    m_txtNumber->setPlaceholderText(u"A.lzh"_s);
    m_txtStart = numberBox(u"txtStart"_s, frame);
    m_txtEnd = numberBox(u"txtEnd"_s, frame);
    for (QLineEdit* box : {m_txtStart, m_txtEnd})
        connect(box, &QLineEdit::textEdited, this, [this, box] { clampNumberBox(box); });
    m_cmdNumber = clsControl::F_NewButton(u"↑ 連番をふる(&R)"_s, u"cmdNumber"_s, u"左のテキストに連番をふります"_s, frame);
    connect(m_cmdNumber, &QPushButton::clicked, this, &frmGetLink::S_Number);

    // Index 0 numbers the file name and 1 numbers the extension; the clicked button passes its
    // index to S_SetTarget.
    const QString targets[] = {u"ファイル名連番"_s, u"拡張子連番"_s};
    for (int i = 0; i < 2; ++i) {
        m_optTarget.at(i) = new QRadioButton(targets[i], frame);
        m_optTarget.at(i)->setObjectName(u"optTarget(%1)"_s.arg(i));
        connect(m_optTarget.at(i), &QRadioButton::clicked, this, [this, i] { S_SetTarget(i); });
    }
    // Radio buttons are exclusive only among siblings of one parent. Giving the two form buttons
    // their own group box keeps the form choice (0 zero-padded, 1 plain) apart from the target
    // pair, whose parent is the outer frame.
    m_fraForm = new QGroupBox(frame);
    m_fraForm->setObjectName(u"fraForm"_s);
    const QString forms[] = {u"「0 補完形式」 ･･･ ～ A09.lzh , A10.lzh"_s, u"「0 未補完形式」 ･･･ ～ A9.lzh , A10.lzh"_s};
    auto* formColumn = new QVBoxLayout(m_fraForm);
    for (int i = 0; i < 2; ++i) {
        m_optForm.at(i) = new QRadioButton(forms[i], m_fraForm);
        m_optForm.at(i)->setObjectName(u"optForm(%1)"_s.arg(i));
        formColumn->addWidget(m_optForm.at(i));
    }

    auto* range = new QHBoxLayout;
    range->addWidget(m_txtStart);
    range->addWidget(new QLabel(u"～"_s, frame));
    range->addWidget(m_txtEnd);
    range->addStretch(1);
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(m_optTarget[0]);
    targetRow->addWidget(m_optTarget[1]);
    targetRow->addStretch(1);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(m_txtNumber);
    layout->addLayout(range);
    layout->addLayout(targetRow);
    layout->addWidget(m_fraForm);
    // Left alignment keeps the button at its own size instead of stretching it across the frame.
    layout->addWidget(m_cmdNumber, 0, Qt::AlignLeft);
    return frame;
}

// Each menu item calls the same slot as the matching button. Ctrl+O and Ctrl+S belong to the
// actions, while Alt+G comes from the "&G" in the Get button's caption.
void frmGetLink::buildMenus()
{
    m_mnuFile = menuBar()->addMenu(u"ファイル(&F)"_s);
    m_mnuFile->setObjectName(u"mnuFile"_s);
    QAction* open = m_mnuFile->addAction(u"ファイルを開く(&O)"_s);
    open->setObjectName(u"mnuOpen"_s);
    open->setShortcut(QKeySequence(u"Ctrl+O"_s));
    connect(open, &QAction::triggered, this, &frmGetLink::S_Open);
    QAction* get = m_mnuFile->addAction(u"リンク抽出開始(&G)"_s);
    get->setObjectName(u"mnuGet"_s);
    connect(get, &QAction::triggered, this, &frmGetLink::S_Extract);
    QAction* save = m_mnuFile->addAction(u"抽出リンクを保存(&S)"_s);
    save->setObjectName(u"mnuSave"_s);
    save->setShortcut(QKeySequence(u"Ctrl+S"_s));
    connect(save, &QAction::triggered, this, &frmGetLink::S_Save);
    m_mnuFile->addSeparator();
    QAction* end = m_mnuFile->addAction(u"終了(&X)"_s);
    end->setObjectName(u"mnuEnd"_s);
    // close() goes through closeEvent, so ending from the menu is handled exactly like the title
    // bar's close button.
    connect(end, &QAction::triggered, this, &QWidget::close);

    m_mnuEdit = menuBar()->addMenu(u"編集(&E)"_s);
    m_mnuEdit->setObjectName(u"mnuEdit"_s);
    const QString clears[] = {u"抽出元をクリア"_s, u"結果をクリア"_s, u"全てをクリア"_s};
    for (int i = 0; i < 3; ++i) {
        m_mnuClear.at(i) = m_mnuEdit->addAction(clears[i]);
        m_mnuClear.at(i)->setObjectName(u"mnuClear(%1)"_s.arg(i));
        connect(m_mnuClear.at(i), &QAction::triggered, this, [this, i] { S_Clear(i); });
    }

    QMenu* option = menuBar()->addMenu(u"オプション(&P)"_s);
    option->setObjectName(u"mnuOption"_s);
    m_mnuHtml = option->addAction(u"*.htm(*.html) は無視する"_s);
    m_mnuHtml->setObjectName(u"mnuHtml"_s);
    m_mnuHtml->setCheckable(true);
    // The action is checkable, so triggered passes its new checked state to S_SetIgnoreHtml, the
    // same slot the check box feeds.
    connect(m_mnuHtml, &QAction::triggered, this, &frmGetLink::S_SetIgnoreHtml);
    m_mnuCom = option->addAction(u".com は無視する"_s);
    m_mnuCom->setObjectName(u"mnuCom"_s);
    m_mnuCom->setCheckable(true);
    connect(m_mnuCom, &QAction::triggered, this, &frmGetLink::S_SetIgnoreCom);

    // Help is an action placed directly on the menu bar, so clicking it calls S_Help without
    // opening a drop-down.
    QAction* help = menuBar()->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(help, &QAction::triggered, this, &frmGetLink::S_Help);
}
