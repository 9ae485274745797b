/*
 * Shows one of KenshoBook's three sets as a column of label and button rows, one row per field. A
 * button's click copies its field's text to the clipboard, and a left-button release on a label
 * asks for a new text, checks it with F_CheckText and stores it in the book. m_set picks the set
 * that every copy, edit and caption works on. The constructor loads kensho.dat before showing set
 * 0 and fixing the window size, and closing saves through saveOnClose, which can keep the window
 * open.
 */
#include "tools/kensho/frmKensho.h"

#include "common/SharedServices.h"
#include "common/clsControl.h"
#include "common/clsForm.h"
#include "platform/IPrompt.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// Sizes of the designed window in pixels (15 twips each).
constexpr int kLabelWidth = 90;
constexpr int kButtonWidth = 293;
constexpr int kRowHeight = 20;
// The window's top-left corner is put 80 pixels right of and below the screen's top-left corner.
constexpr int kScreenOffset = 80;

// A button caption shows "&" only when doubled; a single one would underline the next letter.
QString captionOf(const QString& text)
{
    QString caption = text;
    // replace changes the copy in place. For example, "A&B" becomes "A&&B", which the button shows
    // as "A&B".
    return caption.replace(u'&', u"&&"_s);
}

} // namespace

frmKensho::frmKensho(SharedServices& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_prompt(*services.platform.prompt)
{
    setObjectName(u"frmKensho"_s);
    // An accepted close deletes the window, while a close that saveOnClose refuses leaves it open
    // and alive.
    setAttribute(Qt::WA_DeleteOnClose);
    // A fixed frame without a maximise button, kept above the entry form the user fills in.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    setCentralWidget(buildCentre());
    buildMenus();
    setWindowTitle(u"おうぼ帳  "_s + services.main.F_GetDateText(false));

    // On a failed load the book keeps whatever it could read, so the window still opens. The error
    // is only shown after the window is built and placed.
    const QString error = m_book.F_Load(services.dataFolder + u"kensho.dat"_s) ? QString() : m_book.error();
    S_ShowSet(0);
    // S_ShowSet(0) runs first, so the size hint counts set 0's rows. Set 0 shows all 13 fields and
    // the other sets hide their last two, so the fixed size fits the tallest set.
    setFixedSize(sizeHint());
    placeOnScreen();
    // setChecked does not emit triggered, so this only mirrors the stays-on-top flag already set
    // and does not call S_SetTop.
    m_mnuTop->setChecked(true);
    if (!error.isEmpty())
        m_prompt.message(this, error, MsgIcon::Exclamation);
}

frmKensho::~frmKensho() = default;

QWidget* frmKensho::buildCentre()
{
    auto* centre = new QWidget(this);
    auto* grid = new QGridLayout(centre);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);

    m_cboType = new QComboBox(centre);
    m_cboType->setObjectName(u"cboType"_s);
    m_cboType->setToolTip(u"種類を選択して下さい"_s);
    for (int set = 0; set < KenshoBook::kSets; ++set)
        m_cboType->addItem(KenshoBook::F_SetName(set));
    grid->addWidget(m_cboType, 0, 0, 1, 2);
    // S_ShowSet sets the combo box's index only when it differs, so this connection does not loop.
    connect(m_cboType, &QComboBox::currentIndexChanged, this, &frmKensho::S_ShowSet);

    const clsControl control;
    for (int field = 0; field < KenshoBook::kFields; ++field) {
        QLabel* label = new QLabel(centre);
        label->setObjectName(u"lblTitle(%1)"_s.arg(field));
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(kLabelWidth);
        label->setMinimumHeight(kRowHeight);
        label->setCursor(Qt::PointingHandCursor);
        // eventFilter turns a left-button release on the label into S_Edit for its field.
        label->installEventFilter(this);
        m_lblTitle[field] = label;

        auto* button = new QPushButton(centre);
        button->setObjectName(u"cmdCopy(%1)"_s.arg(field));
        button->setFixedWidth(kButtonWidth);
        button->setMinimumHeight(kRowHeight);
        button->setAutoDefault(false);
        // Left-aligned text would touch the frame without a little room.
        button->setStyleSheet(u"padding-left: 4px;"_s);
        control.F_ButtonAlign(button, 0, 1);
        connect(button, &QPushButton::clicked, this, [this, field] { S_Copy(field); });
        m_cmdCopy[field] = button;

        grid->addWidget(label, field + 1, 0);
        grid->addWidget(button, field + 1, 1);
    }
    // Hidden rows leave their room empty at the bottom instead of spreading the others apart.
    grid->setRowStretch(KenshoBook::kFields + 1, 1);
    return centre;
}

void frmKensho::buildMenus()
{
    QMenu* file = menuBar()->addMenu(u"ファイル(&F)"_s);
    file->setObjectName(u"mnuFile"_s);
    QAction* end = file->addAction(u"終了(&X)"_s);
    end->setObjectName(u"mnuEnd"_s);
    connect(end, &QAction::triggered, this, &QWidget::close);

    QMenu* option = menuBar()->addMenu(u"オプション(&O)"_s);
    option->setObjectName(u"mnuOption"_s);
    m_mnuTop = option->addAction(u"常に手前に表示(&T)"_s);
    m_mnuTop->setObjectName(u"mnuTop"_s);
    m_mnuTop->setCheckable(true);
    connect(m_mnuTop, &QAction::triggered, this, &frmKensho::S_SetTop);

    QAction* help = menuBar()->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(help, &QAction::triggered, this, &frmKensho::S_Help);
}

void frmKensho::placeOnScreen()
{
    // Without a screen the window falls back to the primary one, and without either to (0,0). A
    // screen whose top-left is (1920,0) puts the window at (2000,80).
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    const QPoint origin = where ? where->geometry().topLeft() : QPoint();
    move(origin + QPoint(kScreenOffset, kScreenOffset));
}

void frmKensho::S_ShowSet(int set)
{
    // Any index outside 0..2, such as -1 from a cleared combo box, is ignored.
    if (set < 0 || set >= KenshoBook::kSets)
        return;
    // m_set is stored before the loop because showCaption reads it for each field.
    m_set = set;
    if (m_cboType->currentIndex() != set)
        m_cboType->setCurrentIndex(set);
    for (int field = 0; field < KenshoBook::kFields; ++field) {
        const QString label = KenshoBook::F_Label(set, field);
        const bool shown = KenshoBook::F_FieldShown(set, field);
        m_lblTitle[field]->setVisible(shown);
        m_cmdCopy[field]->setVisible(shown);
        m_lblTitle[field]->setText(label);
        m_lblTitle[field]->setToolTip(u"クリックで「"_s + label + u"」を設定します"_s);
        m_cmdCopy[field]->setToolTip(u"クリックで「"_s + label + u"」をクリップボードへコピーします"_s);
        showCaption(field);
    }
}

void frmKensho::showCaption(int field)
{
    m_cmdCopy[field]->setText(captionOf(m_book.text(m_set, field)));
}

void frmKensho::S_Copy(int field)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // An empty field leaves the clipboard empty rather than holding an empty text.
    if (const QString text = m_book.text(m_set, field); !text.isEmpty())
        clipboard->setText(text);
}

void frmKensho::S_Edit(int field)
{
    if (!KenshoBook::F_FieldShown(m_set, field))
        return;
    // nullopt means the prompt was cancelled.
    const std::optional<QString> answer =
        m_prompt.input(this, KenshoBook::F_Label(m_set, field), u"入力してけれ"_s, m_book.text(m_set, field));
    // A blank answer changes nothing, so a filled field cannot be emptied from here.
    if (!answer || KenshoBook::F_IsBlank(*answer))
        return;
    // Refused before it is kept: a text the file cannot hold would be lost when the window closes.
    if (const QString refusal = KenshoBook::F_CheckText(*answer); !refusal.isEmpty()) {
        m_prompt.message(this, refusal, MsgIcon::Exclamation);
        return;
    }
    // setText marks the book changed only when the text actually differs.
    m_book.setText(m_set, field, *answer);
    showCaption(field);
}

void frmKensho::S_SetTop(bool top)
{
    // 0 asks for the window to stay on top and 1 releases it. The menu check is set afterwards so
    // it follows calls made from code too.
    clsForm().F_SetFormTop(this, top ? 0 : 1);
    m_mnuTop->setChecked(top);
}

void frmKensho::S_Help()
{
    m_services.main.S_OpenHelp(u"[O]"_s, this);
}

// Returns whether the window may close. It closes when the file was unreadable and nothing was
// typed, or when the save succeeds. It also closes when saving fails but nothing was changed,
// after showing the error. Otherwise it asks and closes only on Yes; this includes an unreadable
// file with typed changes, since F_Save refuses that file.
bool frmKensho::saveOnClose()
{
    // Nothing was read from a file that could not be read, and nothing typed: leave it alone.
    if (!m_book.writable() && !m_book.changed())
        return true;
    if (m_book.F_Save())
        return true;
    if (!m_book.changed()) {
        m_prompt.message(this, m_book.error(), MsgIcon::Exclamation);
        return true;
    }
    return m_prompt.message(this, m_book.error() + u"\r\n\r\n変更を保存せずに閉じますか？"_s, MsgIcon::Exclamation,
                            MsgButtons::YesNo)
        == MsgAnswer::Yes;
}

void frmKensho::closeEvent(QCloseEvent* event)
{
    if (!saveOnClose()) {
        // The ignored event keeps the window and its unsaved texts.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool frmKensho::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release counts, and returning true consumes it. Every other event, and
    // every other watched object, goes to the base class.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int field = 0; field < KenshoBook::kFields; ++field)
            if (watched == m_lblTitle[field]) {
                S_Edit(field);
                return true;
            }
    }
    return QMainWindow::eventFilter(watched, event);
}
