// The splitter's controls and menus.
#include "tools/split/frmDivision.h"

#include "common/ElidedLabel.h"
#include "tools/split/DivisionSize.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QWidget* frmDivision::buildCentre()
{
    auto* centre = new QWidget(this);
    // The drop label sends its drag and drop events to frmDivision::eventFilter.
    m_lblDrop = new QLabel(centre);
    m_lblDrop->setObjectName(u"lblDrop"_s);
    m_lblDrop->setToolTip(u"ここに分割したいファイルをドロップして下さい"_s);
    m_lblDrop->setText(u"\n　ここに分割したいファイルを\n　ドラッグ＆ドロップ\n　してください"_s);
    m_lblDrop->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_lblDrop->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblDrop->setMinimumSize(300, 110);
    QFont large = m_lblDrop->font();
    // Enlarges the label's current font by 30% and makes it bold.
    large.setPointSizeF(large.pointSizeF() * 1.3);
    large.setBold(true);
    m_lblDrop->setFont(large);
    // Without accepting drops, no drag events reach the label or its filter.
    m_lblDrop->setAcceptDrops(true);
    m_lblDrop->installEventFilter(this);

    m_chkLeave = new QCheckBox(u"拡張子を残す"_s, centre);
    m_chkLeave->setObjectName(u"chkLeave"_s);
    // clicked fires only on a user click. The setChecked call inside S_SetKeepExtension does not
    // fire it again.
    connect(m_chkLeave, &QCheckBox::clicked, this, &frmDivision::S_SetKeepExtension);
    m_cmdStop = new QPushButton(u"中止(&S)"_s, centre);
    m_cmdStop->setObjectName(u"cmdStop"_s);
    m_cmdStop->hide();
    connect(m_cmdStop, &QPushButton::clicked, this, &frmDivision::S_Stop);
    // The hidden stop button keeps its space, so the row does not shift when startSplit shows it.
    QSizePolicy keepPlace = m_cmdStop->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_cmdStop->setSizePolicy(keepPlace);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_chkLeave);
    bottom->addStretch(1);
    bottom->addWidget(m_cmdStop);

    auto* column = new QVBoxLayout(centre);
    // Room above the drop label for the progress bar, which sits at a fixed place.
    column->setContentsMargins(8, 24, 8, 8);
    column->addWidget(m_lblDrop);
    column->addWidget(buildSizeRow(centre));
    column->addWidget(buildPathFrame(centre));
    column->addLayout(bottom);
    // The layout fixes the widget's size to its size hint, which matches the window's fixed frame.
    column->setSizeConstraint(QLayout::SetFixedSize);
    return centre;
}

QWidget* frmDivision::buildSizeRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    m_cboSize = new QComboBox(row);
    m_cboSize->setObjectName(u"cboSize"_s);
    m_cboSize->setToolTip(u"分割サイズを選択して下さい"_s);
    // The combo's items follow DivisionSize::entries() in order, so a combo index and a menu index
    // name the same size.
    for (const DivisionSize::Entry& entry : DivisionSize::entries())
        m_cboSize->addItem(entry.listText);
    // activated fires only on a user choice, not on the setCurrentIndex inside S_SetSizeIndex.
    connect(m_cboSize, &QComboBox::activated, this, &frmDivision::S_SetSizeIndex);

    m_txtSize = new QLineEdit(row);
    m_txtSize->setObjectName(u"txtSize"_s);
    m_txtSize->setToolTip(u"分割サイズ(MB)"_s);
    // The custom size in MB takes at most three characters.
    m_txtSize->setMaxLength(3);
    m_txtSize->setAlignment(Qt::AlignRight);
    m_txtSize->setFixedWidth(48);
    auto* mb = new QLabel(u"MB"_s, row);
    mb->setObjectName(u"lblMB"_s);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(u"分割サイズ"_s, row));
    layout->addWidget(m_cboSize, 1);
    layout->addSpacing(12);
    layout->addWidget(m_txtSize);
    layout->addWidget(mb);
    return row;
}

QWidget* frmDivision::buildPathFrame(QWidget* parent)
{
    auto* frame = new QGroupBox(u"分割ファイルの作成先"_s, parent);
    frame->setObjectName(u"fraPath"_s);
    m_optPath[0] = new QRadioButton(u" 元ファイルと同じ場所に作成"_s, frame);
    // The second option has no text of its own, because the folder label beside it acts as its
    // caption.
    m_optPath[1] = new QRadioButton(frame);
    for (int i = 0; i < 2; ++i) {
        m_optPath.at(i)->setObjectName(u"optPath(%1)"_s.arg(i));
        connect(m_optPath.at(i), &QRadioButton::clicked, this, [this, i] { S_SetSameFolder(i == 0); });
    }
    // Eliding in the middle keeps both the start and the end of a long path visible.
    m_lblPath = new ElidedLabel(Qt::ElideMiddle, frame);
    m_lblPath->setObjectName(u"lblPath"_s);
    // This placeholder is replaced in the constructor by applySettings, with the saved folder or
    // an empty text.
    m_lblPath->setFullText(u"分割ファイル作成先のフォルダです"_s);
    m_lblPath->setToolTip(u"分割ファイル作成先のフォルダです"_s);
    m_lblPath->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_cmdPath = new QPushButton(u"..."_s, frame);
    m_cmdPath->setObjectName(u"cmdPath"_s);
    m_cmdPath->setToolTip(u"フォルダ選択画面を表示します"_s);
    m_cmdPath->setFixedWidth(32);
    connect(m_cmdPath, &QPushButton::clicked, this, &frmDivision::S_ChooseFolder);

    auto* chosen = new QHBoxLayout;
    chosen->addWidget(m_optPath[1]);
    chosen->addWidget(m_lblPath, 1);
    chosen->addWidget(m_cmdPath);
    auto* places = new QHBoxLayout;
    places->addWidget(m_optPath[0]);
    places->addStretch(1);
    // Kind 0 makes the desktop button and kind 1 the documents button. Each is stored in
    // m_cmdSpFolder for lock.
    for (int kind = 0; kind < 2; ++kind)
        places->addWidget(m_cmdSpFolder.at(kind) = specialFolderButton(kind, frame));
    auto* column = new QVBoxLayout(frame);
    column->addLayout(places);
    column->addLayout(chosen);
    return frame;
}

QToolButton* frmDivision::specialFolderButton(int kind, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(u"cmdSpFolder(%1)"_s.arg(kind));
    button->setToolTip(kind == 0 ? u"フォルダをデスクトップにします"_s : u"フォルダをマイドキュメントにします"_s);
    const QStyle::StandardPixmap fallback = kind == 0 ? QStyle::SP_DesktopIcon : QStyle::SP_DirHomeIcon;
    // The theme icon is used when the theme has one, and the style's standard icon otherwise.
    button->setIcon(QIcon::fromTheme(kind == 0 ? u"user-desktop"_s : u"folder-documents"_s,
                                     style()->standardIcon(fallback)));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, kind] { S_SetSpecialFolder(kind); });
    return button;
}

void frmDivision::buildMenus()
{
    m_mnuFile = menuBar()->addMenu(u"ファイル(&F)"_s);
    m_mnuFile->setObjectName(u"mnuFile"_s);
    QAction* end = m_mnuFile->addAction(u"終了(&X)"_s);
    end->setObjectName(u"mnuFileEnd"_s);
    // Closing through the menu goes through closeEvent like any other close.
    connect(end, &QAction::triggered, this, &QWidget::close);

    m_mnuOption = menuBar()->addMenu(u"オプション(&O)"_s);
    m_mnuOption->setObjectName(u"mnuOption"_s);
    QMenu* sizes = m_mnuOption->addMenu(u"分割サイズ"_s);
    sizes->setObjectName(u"mnuSizes"_s);
    // The group makes the size items exclusive, so checking one unchecks the rest.
    auto* sizeGroup = new QActionGroup(this);
    for (int i = 0; i < int(m_mnuSize.size()); ++i) {
        // entries() must have at least as many entries as m_mnuSize, since at() is used for each
        // index.
        QAction* item = sizes->addAction(DivisionSize::entries().at(i).menuText);
        item->setObjectName(u"mnuSize(%1)"_s.arg(i));
        item->setCheckable(true);
        sizeGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { S_SetSizeIndex(i); });
        m_mnuSize.at(i) = item;
    }
    QMenu* paths = m_mnuOption->addMenu(u"分割ファイルの作成先"_s);
    paths->setObjectName(u"mnuPaths"_s);
    auto* pathGroup = new QActionGroup(this);
    const QString pathCaptions[] = {u"元ファイルと同じ場所に作成"_s, u"指定のフォルダに作成"_s};
    for (int i = 0; i < 2; ++i) {
        QAction* item = paths->addAction(pathCaptions[i]);
        item->setObjectName(u"mnuPath(%1)"_s.arg(i));
        item->setCheckable(true);
        pathGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { S_SetSameFolder(i == 0); });
        m_mnuPath.at(i) = item;
    }
    m_mnuLeave = m_mnuOption->addAction(u"拡張子を残す"_s);
    m_mnuLeave->setObjectName(u"mnuLeave"_s);
    m_mnuLeave->setCheckable(true);
    // triggered passes the item's new checked state as the keep-extension value.
    connect(m_mnuLeave, &QAction::triggered, this, &frmDivision::S_SetKeepExtension);
    QAction* folder = m_mnuOption->addAction(u"指定フォルダの選択"_s);
    folder->setObjectName(u"mnuFolder"_s);
    connect(folder, &QAction::triggered, this, &frmDivision::S_ChooseFolder);
    m_mnuOption->addSeparator();
    m_mnuTop = m_mnuOption->addAction(u"常に手前に表示(&T)"_s);
    m_mnuTop->setObjectName(u"mnuTop"_s);
    m_mnuTop->setCheckable(true);
    // The new checked state of the item becomes the on-top choice.
    connect(m_mnuTop, &QAction::triggered, this, &frmDivision::S_SetTop);

    // Help is a plain action on the menu bar itself, with no submenu.
    QAction* help = menuBar()->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(help, &QAction::triggered, this, &frmDivision::S_Help);
}
