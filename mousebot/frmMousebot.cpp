#include "mousebot/frmMousebot.h"

#include "common/SharedServices.h"
#include "common/UpDownButton.h"
#include "mousebot/MouseRunner.h"
#include "platform/GlobalKey.h"
#include "platform/IMouseInput.h"
#include "platform/IPrompt.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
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
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxPosition = 9999;  // four digits in a list line
constexpr int kCaptionIntervalMs = 100;

QLabel* label(const QString& text, QWidget* parent)
{
    auto* lbl = new QLabel(text, parent);
    return lbl;
}

QFont gothic()
{
    QFont font(u"ＭＳ ゴシック"_s);
    font.setPointSizeF(9.75);
    return font;
}

// The allowed positions as an inclusive rectangle inside what a list line can hold.
QRect boundsOf(const std::optional<QRect>& area)
{
    if (!area)
        return QRect(QPoint(0, 0), QPoint(0, 0));
    const QRect full(QPoint(0, 0), QPoint(kMaxPosition, kMaxPosition));
    const QRect inside = area->intersected(full);
    return inside.isEmpty() ? QRect(QPoint(0, 0), QPoint(0, 0)) : inside;
}

} // namespace

frmMousebot::frmMousebot(SharedServices& services, const Devices& devices, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_devices(devices), m_bounds(boundsOf(devices.workArea))
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(u"カーソル番"_s);
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMaximizeButtonHint);
    m_runner = new MouseRunner(m_devices.ticker, m_devices.input, this);
    connect(m_runner, &MouseRunner::passStarted, this,
            [this](int remaining) { m_remaining->setText(QString::number(remaining)); });
    connect(m_runner, &MouseRunner::finished, this, &frmMousebot::onRunFinished);
    connect(&m_devices.pauseKey, &GlobalKey::pressed, this, &frmMousebot::onPauseKey);
    if (!m_devices.workArea)
        m_services.platform.promptRef().message(this, u"SystemParametersInfo関数取得に失敗しました。"_s,
                                                MsgIcon::Exclamation);
    buildUi();
    buildMenus();
    buildSpinButtons();
    m_canRun = m_devices.input.available();
    m_exe[0]->setEnabled(m_canRun);
    showSession();
    m_captionTimer = new QTimer(this);
    m_captionTimer->setInterval(kCaptionIntervalMs);
    connect(m_captionTimer, &QTimer::timeout, this, &frmMousebot::updateCaption);
    m_captionTimer->start();
    updateCaption();
    resize(7905 / 15, 5340 / 15);
}

frmMousebot::~frmMousebot()
{
    m_runner->stop();
    m_devices.pauseKey.release();
}

void frmMousebot::buildUi()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildSettings());
    layout->addWidget(buildListArea(), 1);
    layout->addWidget(buildRunRow());
    m_session = new QLabel(central);
    m_session->setObjectName(u"lblSession"_s);
    m_session->setWordWrap(true);
    m_session->setFrameStyle(QFrame::Box | QFrame::Plain);
    layout->addWidget(m_session);
    setCentralWidget(central);
}

QLineEdit* frmMousebot::numberBox(const QString& name, const QString& tip, int width)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setToolTip(tip);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(width);
    box->installEventFilter(this);
    return box;
}

QWidget* frmMousebot::buildSettings()
{
    auto* frame = new QGroupBox(u"設定（座標はF5～F8キーを押すと現在のマウス位置を自動でセット）"_s, this);
    frame->setObjectName(u"fraSet"_s);
    frame->setFont(gothic());
    auto* grid = new QGridLayout(frame);
    m_seconds = numberBox(u"txtSecond(0)"_s, u"秒を入力して下さい"_s, 64);
    m_tenths = numberBox(u"txtSecond(1)"_s, QString(), 40);
    m_x = numberBox(u"txtX"_s, u"X座標を入力して下さい"_s, 64);
    m_y = numberBox(u"txtY"_s, u"Y座標を入力して下さい"_s, 64);
    m_kind = new QComboBox(frame);
    m_kind->setObjectName(u"cboKind"_s);
    m_kind->setToolTip(u"動作内容を選択します"_s);
    m_kind->addItems(MouseStep::kindTexts());
    m_kind->setCurrentIndex(0);
    m_add = new QPushButton(u"追加(&A)"_s, frame);
    m_add->setObjectName(u"cmdAdd"_s);
    m_add->setToolTip(u"設定内容をリストに追加します"_s);
    connect(m_add, &QPushButton::clicked, this, &frmMousebot::S_Add);

    grid->addWidget(label(u"秒間隔"_s, frame), 0, 0, 1, 4);
    grid->addWidget(m_seconds, 1, 0);
    grid->addWidget(label(u"."_s, frame), 1, 1);
    grid->addWidget(m_tenths, 1, 2);
    grid->addWidget(label(u"秒"_s, frame), 1, 3);
    grid->addWidget(label(u"設定座標(X, Y)"_s, frame), 0, 4, 1, 2);
    grid->addWidget(m_x, 1, 4);
    grid->addWidget(m_y, 1, 5);
    grid->addWidget(label(u"動作内容"_s, frame), 0, 6);
    grid->addWidget(m_kind, 1, 6);
    grid->addWidget(m_add, 1, 7);
    grid->setColumnStretch(6, 1);
    return frame;
}

QWidget* frmMousebot::buildListArea()
{
    auto* area = new QWidget(this);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(area);
    m_list->setObjectName(u"lstData"_s);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setFont(gothic());
    m_list->setToolTip(u"設定内容です"_s);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->installEventFilter(this);
    row->addWidget(m_list, 1);

    struct Command { const char16_t* text; const char16_t* tip; void (frmMousebot::*slot)(); };
    static constexpr Command kCommands[] = {
        {u"上へ移動(&U)", u"上へ移動します(Alt+U)", &frmMousebot::S_MoveUp},
        {u"下へ移動(&D)", u"下へ移動します(Alt+D)", &frmMousebot::S_MoveDown},
        {u"削除(Delete)", u"削除します(Delete)", &frmMousebot::S_Delete},
        {u"リストをクリア(&C)", u"リストをクリアします(Alt+C)", &frmMousebot::S_Clear},
    };
    static constexpr const char16_t* kMenuTexts[] = {u"上へ移動(&U)", u"下へ移動(&D)", u"削除", u"リストをクリア(&C)"};
    auto* buttons = new QVBoxLayout;
    auto* menu = new QMenu(this);
    menu->setObjectName(u"mnuList"_s);
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromUtf16(kCommands[i].text), area);
        button->setObjectName(u"cmdMove(%1)"_s.arg(i));
        button->setToolTip(QString::fromUtf16(kCommands[i].tip));
        connect(button, &QPushButton::clicked, this, kCommands[i].slot);
        buttons->addWidget(button);
        QAction* action = menu->addAction(QString::fromUtf16(kMenuTexts[i]));
        action->setObjectName(u"mnuListMove(%1)"_s.arg(i));
        connect(action, &QAction::triggered, this, kCommands[i].slot);
    }
    buttons->addStretch(1);
    row->addLayout(buttons);
    connect(m_list, &QListWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(m_list->viewport()->mapToGlobal(at)); });
    return area;
}

QWidget* frmMousebot::buildRunRow()
{
    auto* area = new QWidget(this);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    m_loop = numberBox(u"txtLoop"_s, u"繰り返し回数を設定します"_s, 64);
    row->addWidget(m_loop);
    row->addWidget(label(u"回繰り返す"_s, area));
    m_exeFlag = new QComboBox(area);
    m_exeFlag->setObjectName(u"cboExeFlg"_s);
    m_exeFlag->setToolTip(u"実行の内容を選択します"_s);
    m_exeFlag->addItems({u"通常実行"_s, u"実行後最小化"_s, u"実行後最小化し、終了後通常化"_s});
    m_exeFlag->setCurrentIndex(0);
    row->addWidget(m_exeFlag);
    const QString texts[] = {u"実行(&E)"_s, u"一時停止"_s, u"中断(&S)"_s};
    const QString tips[] = {u"設定内容を実行します(Alt+E)"_s, u"一時停止します"_s, u"中断します(Alt+S)"_s};
    void (frmMousebot::*slots[])() = {&frmMousebot::S_Run, &frmMousebot::S_Pause, &frmMousebot::S_Stop};
    for (int i = 0; i < 3; ++i) {
        m_exe[i] = new QPushButton(texts[i], area);
        m_exe[i]->setObjectName(u"cmdExe(%1)"_s.arg(i));
        m_exe[i]->setToolTip(tips[i]);
        m_exe[i]->setEnabled(i == 0);
        connect(m_exe[i], &QPushButton::clicked, this, slots[i]);
        row->addWidget(m_exe[i]);
    }
    row->addStretch(1);
    row->addWidget(label(u"残り"_s, area));
    m_remaining = new QLabel(area);
    m_remaining->setObjectName(u"lblLoop"_s);
    m_remaining->setToolTip(u"残り回数です"_s);
    m_remaining->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_remaining->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_remaining->setMinimumWidth(40);
    row->addWidget(m_remaining);
    row->addWidget(label(u"回"_s, area));
    return area;
}

void frmMousebot::buildMenus()
{
    QMenu* file = menuBar()->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"mnuFile"_s);
    QAction* open = file->addAction(u"設定ファイルの読み込み(&O)"_s);
    open->setObjectName(u"mnuOpen"_s);
    connect(open, &QAction::triggered, this, &frmMousebot::S_Load);
    QAction* save = file->addAction(u"設定内容をファイルに保存(&S)"_s);
    save->setObjectName(u"mnuSave"_s);
    connect(save, &QAction::triggered, this, &frmMousebot::S_Save);
    file->addSeparator();
    QAction* exit = file->addAction(u"終了(&X)"_s);
    exit->setObjectName(u"mnuExit"_s);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    QAction* help = menuBar()->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(help, &QAction::triggered, this, [this] { m_services.main.S_OpenHelp(u"[Q]"_s, this); });

    for (int key = Qt::Key_F5; key <= Qt::Key_F8; ++key) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, &frmMousebot::S_SetPointerPosition);
    }
}

void frmMousebot::buildSpinButtons()
{
    for (UpDownButton* spin : std::as_const(m_spins)) {
        spin->detachFromBuddy();
        delete spin;
    }
    m_spins = {
        new UpDownButton(m_seconds, 1800, 0, 0),
        new UpDownButton(m_tenths, 9, 0, 0),
        new UpDownButton(m_x, m_bounds.right(), m_bounds.left(), m_bounds.left()),
        new UpDownButton(m_y, m_bounds.bottom(), m_bounds.top(), m_bounds.top()),
        new UpDownButton(m_loop, 999, 1, 1),
    };
}

void frmMousebot::showSession(const QString& grabProblem)
{
    QStringList notes;
    if (!m_canRun)
        notes << u"X11 の画面が見つからないため、マウスを動かせません。実行はできません。"_s;
    else if (m_devices.wayland)
        notes << u"Wayland のデスクトップです。マウスの操作は X11（XWayland）で動いているアプリにしか届かず、"
                 u"Esc キーでの一時停止も X11 のアプリが選ばれている間しか働きません。"_s;
    if (!grabProblem.isEmpty())
        notes << grabProblem;
    m_session->setText(notes.join(u'\n'));
    m_session->setVisible(!notes.isEmpty());
}

void frmMousebot::updateCaption()
{
    if (isMinimized())
        return;
    const std::optional<QPoint> at = m_devices.input.position();
    if (!at)
        return;
    setWindowTitle(u"カーソル番　(%1 , %2)"_s.arg(at->x(), 4, 10, QChar(u'0')).arg(at->y(), 4, 10, QChar(u'0')));
}

bool frmMousebot::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_list) {
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            S_Delete();
            return true;
        }
        return QMainWindow::eventFilter(watched, event);
    }
    // Number boxes take digits, "#", "$" and "." as typed characters; control keys pass.
    const QString text = key->text();
    if (text.size() == 1 && text[0].isPrint() && !QStringLiteral("0123456789#$.").contains(text[0]))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void frmMousebot::closeEvent(QCloseEvent* event)
{
    m_runner->stop();
    m_captionTimer->stop();
    m_devices.pauseKey.release();
    for (UpDownButton* spin : std::as_const(m_spins)) {
        spin->detachFromBuddy();
        delete spin;
    }
    m_spins.clear();
    event->accept();
}
