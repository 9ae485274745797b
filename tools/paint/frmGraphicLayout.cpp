// The painter's controls, menus and tool bar.
#include "tools/paint/frmGraphic.h"

#include "common/RenderedIcon.h"
#include "common/TextInputGuard.h"
#include "common/SharedServices.h"
#include "common/clsControl.h"
#include "tools/paint/ColorBox.h"
#include "tools/paint/PaintCanvas.h"
#include "tools/paint/PaintPalette.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Joins a name and a number as "name(index)": indexed("picColor", 3) gives "picColor(3)".
QString indexed(const QString& name, int index)
{
    return u"%1(%2)"_s.arg(name).arg(index);
}

// A hidden widget keeps its space in the layout, so showing or hiding it does not shift its
// neighbours inside the fixed-size window.
void keepSpaceWhenHidden(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

// The tool bar's order of the tools, which puts text beside the shapes.
constexpr std::array<int, frmGraphic::ToolCount> kToolBarOrder{
    frmGraphic::Pen,       frmGraphic::Line,      frmGraphic::Rectangle, frmGraphic::Circle,
    frmGraphic::Text,      frmGraphic::Selection, frmGraphic::FloodFill, frmGraphic::Dropper};

}  // namespace

// Builds the menu bar left to right: file, edit, tools, effects, font and help.
void frmGraphic::buildMenus()
{
    QMenu* file = menuBar()->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"mnuFile"_s);
    // F_NewMenuItem returns the new action, so each item is connected as soon as it is made.
    connect(clsControl::F_NewMenuItem(file, u"新規作成(&N)"_s, u"mnuNew"_s, QKeySequence(u"Ctrl+N"_s)), &QAction::triggered, this,
            &frmGraphic::S_New);
    connect(clsControl::F_NewMenuItem(file, u"開く(&O)"_s, u"mnuOpen"_s, QKeySequence(u"Ctrl+O"_s)), &QAction::triggered, this,
            &frmGraphic::S_Open);
    connect(clsControl::F_NewMenuItem(file, u"上書き保存(&S)"_s, u"mnuSave"_s, QKeySequence(u"Ctrl+S"_s)), &QAction::triggered, this,
            &frmGraphic::S_Save);
    connect(clsControl::F_NewMenuItem(file, u"名前を付けて保存(&A)"_s, u"mnuSaveAs"_s), &QAction::triggered, this,
            &frmGraphic::S_SaveAs);
    connect(clsControl::F_NewMenuItem(file, u"印刷(&P)"_s, u"mnuPrint"_s), &QAction::triggered, this, &frmGraphic::S_Print);
    file->addSeparator();
    // Exit closes the window, so closeEvent's save question still applies.
    connect(clsControl::F_NewMenuItem(file, u"終了(&X)"_s, u"mnuExit"_s), &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(u"編集(&E)"_s);
    edit->setObjectName(u"mnuEdit"_s);
    connect(clsControl::F_NewMenuItem(edit, u"元に戻す(&U)"_s, u"mnuUndo"_s, QKeySequence(u"Ctrl+Z"_s)), &QAction::triggered, this,
            &frmGraphic::undo);
    edit->addSeparator();
    connect(clsControl::F_NewMenuItem(edit, u"切り取り(&T)"_s, u"mnuCut"_s, QKeySequence(u"Ctrl+X"_s)), &QAction::triggered, this,
            &frmGraphic::S_Cut);
    connect(clsControl::F_NewMenuItem(edit, u"コピー(&C)"_s, u"mnuCopy"_s, QKeySequence(u"Ctrl+C"_s)), &QAction::triggered, this,
            &frmGraphic::S_Copy);
    connect(clsControl::F_NewMenuItem(edit, u"貼り付け(&P)"_s, u"mnuPaste"_s, QKeySequence(u"Ctrl+V"_s)), &QAction::triggered, this,
            &frmGraphic::S_Paste);
    connect(clsControl::F_NewMenuItem(edit, u"削除(&D)"_s, u"mnuDelete"_s, QKeySequence(u"Del"_s)), &QAction::triggered, this,
            &frmGraphic::S_Delete);
    edit->addSeparator();
    // From the menu, the gesture is abandoned and the picture committed before the question, so
    // that happens even when the answer is No.
    connect(clsControl::F_NewMenuItem(edit, u"全てクリア(&A)"_s, u"mnuClearAll"_s), &QAction::triggered, this, [this] {
        commitForCommand();
        S_ClearAll();
    });

    m_mnuToolMenu = menuBar()->addMenu(u"ツール(&M)"_s);
    m_mnuToolMenu->setObjectName(u"mnuTool"_s);
    // The group is exclusive by default, so exactly one tool item stays checked.
    auto* tools = new QActionGroup(this);
    // Names are in Tool enum order, because item i chooses tool i.
    const QStringList toolNames{u"ペン(&P)"_s,       u"直線(&L)"_s,     u"四角形(&Q)"_s,  u"円(&R)"_s,
                                u"範囲選択(&S)"_s,   u"塗りつぶし(&T)"_s, u"スポイト(&S)"_s, u"文字(&F)"_s};
    for (int i = 0; i < ToolCount; ++i) {
        QAction* a = clsControl::F_NewMenuItem(m_mnuToolMenu, toolNames.at(i), indexed(u"mnuTool"_s, i));
        a->setCheckable(true);
        tools->addAction(a);
        // i is captured by value, so each action keeps its own tool number after the loop ends.
        connect(a, &QAction::triggered, this, [this, i] { chooseTool(i); });
        m_mnuTool.append(a);
    }
    m_mnuToolMenu->addSeparator();
    // Qt toggles the check itself; toggleFillMode then sets it from m_pen.fillMode, so menu and
    // pen cannot drift apart.
    m_mnuFillMode = clsControl::F_NewMenuItem(m_mnuToolMenu, u"塗りつぶしモード(&F)"_s, u"mnuFillMode"_s);
    m_mnuFillMode->setCheckable(true);
    connect(m_mnuFillMode, &QAction::triggered, this, &frmGraphic::toggleFillMode);

    QMenu* effects = menuBar()->addMenu(u"加工(&P)"_s);
    effects->setObjectName(u"mnuEffect"_s);
    // true flips the picture top to bottom, and false below flips it left to right.
    connect(clsControl::F_NewMenuItem(effects, u"上下反転(&U)"_s, u"mnuFlipV"_s), &QAction::triggered, this, [this] { S_Flip(true); });
    connect(clsControl::F_NewMenuItem(effects, u"左右反転(&L)"_s, u"mnuFlipH"_s), &QAction::triggered, this, [this] { S_Flip(false); });
    connect(clsControl::F_NewMenuItem(effects, u"モザイク(&M)"_s, u"mnuMosaic"_s), &QAction::triggered, this, &frmGraphic::S_Mosaic);

    QMenu* font = menuBar()->addMenu(u"画像フォント(&O)"_s);
    font->setObjectName(u"mnuFont"_s);
    const QStringList styles{u"太字(&B)"_s, u"斜体(&I)"_s, u"下線(&U)"_s, u"取消線(&C)"_s};
    // Style items follow the FontStyle enum order, because item i toggles style i.
    for (int i = 0; i < FontStyleCount; ++i) {
        QAction* a = clsControl::F_NewMenuItem(font, styles.at(i), indexed(u"mnuFont"_s, i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { toggleFontStyle(i); });
        m_mnuFont.append(a);
    }
    // The font-size item is created with no text.
    m_mnuFontSize = clsControl::F_NewMenuItem(font, QString(), u"mnuFontSize"_s);
    connect(m_mnuFontSize, &QAction::triggered, this, &frmGraphic::askFontSize);

    QAction* help = menuBar()->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(help, &QAction::triggered, this, [this] { m_services.main.S_OpenHelp(u"[I]"_s, this); });
}

// Makes a tool-bar button with its icon rendered at 16, 24 and 32 pixels and appends it to the
// bar.
QToolButton* frmGraphic::toolBarButton(QToolBar* bar, const QString& name, const QString& icon, const QString& tip)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setIcon(RenderedIcon::F_Icon(icon, {16, 24, 32}));
    b->setToolTip(tip);
    // Tool-bar buttons never take the focus, so a click leaves the keys with the canvas.
    b->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(b);
    return b;
}

QToolBar* frmGraphic::buildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(u"tbrGraphic"_s);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(24, 24));
    // With its toggle action disabled and the window's context menu off, the tool bar cannot be
    // hidden.
    bar->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    connect(toolBarButton(bar, u"cmdNew"_s, u"paint_new"_s, u"新規作成します(Ctrl+N)"_s), &QToolButton::clicked, this,
            &frmGraphic::S_New);
    connect(toolBarButton(bar, u"cmdOpen"_s, u"paint_open"_s, u"画像ファイルを開きます(Ctrl+O)"_s),
            &QToolButton::clicked, this, &frmGraphic::S_Open);
    connect(toolBarButton(bar, u"cmdSave"_s, u"paint_save"_s, u"画像ファイルを保存します(Ctrl+S)"_s),
            &QToolButton::clicked, this, &frmGraphic::S_Save);
    bar->addSeparator();
    connect(toolBarButton(bar, u"cmdCut"_s, u"paint_cut"_s, u"切り取り(Ctrl+X)"_s), &QToolButton::clicked, this,
            &frmGraphic::S_Cut);
    connect(toolBarButton(bar, u"cmdCopy"_s, u"paint_copy"_s, u"コピー(Ctrl+C)"_s), &QToolButton::clicked, this,
            &frmGraphic::S_Copy);
    connect(toolBarButton(bar, u"cmdPaste"_s, u"paint_paste"_s, u"貼り付け(Ctrl+V)"_s), &QToolButton::clicked, this,
            &frmGraphic::S_Paste);
    connect(toolBarButton(bar, u"cmdDelete"_s, u"paint_delete"_s, u"削除"_s), &QToolButton::clicked, this,
            &frmGraphic::S_Delete);
    bar->addSeparator();

    // Icons and tips are in Tool enum order, indexed by tool number and not by place on the bar.
    const QStringList icons{u"paint_pen"_s,    u"paint_line"_s, u"paint_rectangle"_s, u"paint_circle"_s,
                            u"paint_select"_s, u"paint_fill"_s, u"paint_dropper"_s,   u"paint_text"_s};
    const QStringList tips{u"ペン"_s,     u"直線"_s,       u"四角形"_s,   u"円"_s,
                           u"範囲選択"_s, u"塗りつぶし"_s, u"スポイト"_s, u"文字列"_s};
    // The list starts as ToolCount nulls and is filled by tool number, so m_optTool[i] is tool i's
    // button while the bar shows kToolBarOrder; each tool appears once there, so every slot is
    // filled.
    m_optTool = QList<QToolButton*>(ToolCount, nullptr);
    for (const int tool : kToolBarOrder) {
        QToolButton* b = toolBarButton(bar, indexed(u"optTool"_s, tool), icons.at(tool), tips.at(tool));
        // The button keeps its frame at all times instead of only under the pointer.
        b->setAutoRaise(false);
        connect(b, &QToolButton::clicked, this, [this, tool] { chooseTool(tool); });
        m_optTool[tool] = b;
    }
    bar->addSeparator();
    m_cmdFillMode = toolBarButton(bar, u"cmdFillMode"_s, u"paint_fillmode"_s, u"塗りつぶしモード"_s);
    m_cmdFillMode->setAutoRaise(false);
    connect(m_cmdFillMode, &QToolButton::clicked, this, &frmGraphic::toggleFillMode);
    return bar;
}

// A bold red status label whose space is kept while it is hidden.
QLabel* frmGraphic::markLabel(const QString& name, const QString& text)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(pal);
    keepSpaceWhenHidden(l);
    return l;
}

// The pen frame, the size frame and the two status marks in one column; the stretch keeps them at
// the top.
QWidget* frmGraphic::buildSidePanel()
{
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildPenFrame());
    column->addWidget(buildSizeFrame());
    m_lblChanged = markLabel(u"lblChanged"_s, u"変更箇所あり"_s);
    m_lblReadOnly = markLabel(u"lblReadOnly"_s, u"読取専用ファイル"_s);
    column->addWidget(m_lblChanged);
    column->addWidget(m_lblReadOnly);
    column->addStretch(1);
    return panel;
}

QGroupBox* frmGraphic::buildSizeFrame()
{
    auto* frame = new QGroupBox(u"画像サイズ（幅 × 高さ）"_s);
    frame->setObjectName(u"fraSize"_s);
    auto* note = new QLabel(u"16x16 ～ 2000ｘ2000"_s);
    note->setObjectName(u"lblSizeNote"_s);
    // Each size box is right-aligned, takes digits only and is filtered so that entering it
    // selects its number.
    auto sizeBox = [this](const QString& name, const QString& tip) {
        auto* box = new QLineEdit;
        box->setObjectName(name);
        box->setToolTip(tip);
        box->setAlignment(Qt::AlignRight);
        // Four characters are enough for the largest side, 2000.
        box->setMaxLength(4);
        // Sized for five digits plus a 12-pixel margin.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(u"00000"_s) + 12);
        TextInputGuard::of(box)->setInputType(TextInputGuard::InputType::Digits);
        box->installEventFilter(this);
        return box;
    };
    m_txtWidth = sizeBox(u"txtWidth"_s, u"画像の幅です(16以上にして下さい)"_s);
    m_txtHeight = sizeBox(u"txtHeight"_s, u"画像の高さです(16以上にして下さい)"_s);
    m_cmdSize = new QPushButton(u"決定"_s);
    m_cmdSize->setObjectName(u"cmdSize"_s);
    m_cmdSize->setToolTip(u"画像のサイズを決定します"_s);
    // The button is not made the default button when it gets the focus.
    m_cmdSize->setAutoDefault(false);
    connect(m_cmdSize, &QPushButton::clicked, this, &frmGraphic::S_SetSize);

    auto* row = new QHBoxLayout;
    row->addWidget(m_txtWidth);
    row->addWidget(new QLabel(u"×"_s));
    row->addWidget(m_txtHeight);
    row->addWidget(m_cmdSize);
    row->addStretch(1);
    auto* column = new QVBoxLayout(frame);
    column->addWidget(note);
    column->addLayout(row);
    return frame;
}

QGroupBox* frmGraphic::buildPenFrame()
{
    auto* frame = new QGroupBox(u"ペン設定"_s);
    frame->setObjectName(u"fraPen"_s);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // The palette is laid out eight per row: box 10 goes to row 1, column 2.
    for (int i = 0; i < int(PaintPalette::kColors.size()); ++i) {
        auto* box = new ColorBox(indexed(u"picColor"_s, i), QSize(20, 20));
        // i is captured by value, so each box picks its own palette entry.
        connect(box, &ColorBox::clicked, this, [this, i] { pickPaletteColor(i); });
        grid->addWidget(box, i / 8, i % 8);
        m_picColor.append(box);
    }

    m_lblOther = new QLabel(u"他"_s);
    m_lblOther->setObjectName(u"lblOther"_s);
    m_lblOther->setCursor(Qt::PointingHandCursor);
    // The label has no click signal; eventFilter turns its left-button release into a call to
    // pickOtherColor.
    m_lblOther->installEventFilter(this);
    m_picOtherColor = new ColorBox(u"picOtherColor"_s, QSize(30, 20));
    connect(m_picOtherColor, &ColorBox::clicked, this, &frmGraphic::pickOtherColor);
    auto* nowCaption = new QLabel(u"今の色"_s);
    m_picNowColor = new ColorBox(u"picNowColor"_s, QSize(44, 20));
    m_picNowColor->setToolTip(u"現在選択中の色です"_s);
    // The current-colour box is not connected to any click, so it shows the plain arrow pointer.
    m_picNowColor->setCursor(Qt::ArrowCursor);
    auto* colours = new QHBoxLayout;
    colours->addWidget(m_lblOther);
    colours->addWidget(m_picOtherColor);
    colours->addSpacing(12);
    colours->addWidget(nowCaption);
    colours->addWidget(m_picNowColor);
    colours->addStretch(1);

    auto* widthCaption = new QLabel(u"ペンの太さ"_s);
    m_txtPenWidth = new QLineEdit;
    m_txtPenWidth->setObjectName(u"txtPenWidth"_s);
    // Two characters are enough for every width the pen allows.
    m_txtPenWidth->setMaxLength(2);
    m_txtPenWidth->setAlignment(Qt::AlignRight);
    // Sized for three digits plus a 34-pixel margin.
    m_txtPenWidth->setFixedWidth(m_txtPenWidth->fontMetrics().horizontalAdvance(u"000"_s) + 34);
    TextInputGuard::of(m_txtPenWidth)->setInputType(TextInputGuard::InputType::Digits);
    widthCaption->setBuddy(m_txtPenWidth);
    // Every keystroke reaches penWidthEdited, not only Enter.
    connect(m_txtPenWidth, &QLineEdit::textChanged, this, &frmGraphic::penWidthEdited);
    // A width confirmed with Enter is done with: the keys go back to the picture.
    connect(m_txtPenWidth, &QLineEdit::returnPressed, this, [this] { m_canvas->setFocus(Qt::OtherFocusReason); });
    m_picPenSample = new QLabel;
    m_picPenSample->setObjectName(u"picPenSample"_s);
    m_picPenSample->setFixedSize(72, 24);
    m_picPenSample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* width = new QHBoxLayout;
    width->addWidget(widthCaption);
    width->addWidget(m_txtPenWidth);
    width->addWidget(m_picPenSample);
    width->addStretch(1);

    auto* mouseCaption = new QLabel(u"マウス位置"_s);
    m_lblMousePos = new QLabel;
    m_lblMousePos->setObjectName(u"lblMousePos"_s);
    // Wide enough for the largest coordinates of a 2000-pixel picture, so the label does not grow
    // as the pointer moves.
    m_lblMousePos->setMinimumWidth(m_lblMousePos->fontMetrics().horizontalAdvance(u"X=2000 , Y=2000"_s));
    auto* mouse = new QHBoxLayout;
    mouse->addWidget(mouseCaption);
    mouse->addWidget(m_lblMousePos);
    mouse->addStretch(1);

    auto* column = new QVBoxLayout(frame);
    column->addLayout(grid);
    column->addLayout(colours);
    column->addLayout(width);
    column->addLayout(mouse);
    return frame;
}
