/*
 * Builds the title window from a session and the shared services: a menu, a title label, ten stage
 * buttons and four command buttons. A stage button is enabled only up to the records' maxStage.
 * Every start button emits startStage for the owner to act on. Closing the window emits endProgram
 * unless S_HandOver closed it first to make way for a stage.
 */
#include "brickspin/frmBrickMain.h"

#include "brickspin/BrickSession.h"
#include "brickspin/DoubleClickLabel.h"
#include "brickspin/frmRanking.h"
#include "common/SharedServices.h"
#include "platform/IPrompt.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmBrickMain::frmBrickMain(SharedServices& services, BrickSession& session, QWidget* parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_session(session)
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(m_session.mode() == BrickSession::Mode::Test ? u"レンガ割り＆リール（テストモード）"_s
                                                               : u"レンガ割り＆リール"_s);

    QMenu* menu = menuBar()->addMenu(u"ゲーム(&G)"_s);
    QAction* end = menu->addAction(u"終了(&X)"_s);
    end->setObjectName(u"mnuEnd"_s);
    connect(end, &QAction::triggered, this, &frmBrickMain::endProgram);

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* title = new DoubleClickLabel(u"レンガ割り\n＆リール"_s, central);
    title->setObjectName(u"lblTitle"_s);
    title->setAlignment(Qt::AlignCenter);
    QFont big = font();
    big.setPixelSize(36);
    big.setBold(true);
    title->setFont(big);
    QPalette titleColours = title->palette();
    titleColours.setColor(QPalette::WindowText, QColor(200, 60, 0));
    title->setPalette(titleColours);
    // Double-clicking the title asks the session for a text, and a message is shown only when the
    // text is not empty.
    connect(title, &DoubleClickLabel::doubleClicked, this, [this] {
        const QString text = m_session.F_SecretDoubleClick();
        if (!text.isEmpty())
            m_services.platform.promptRef().message(this, text, MsgIcon::Information);
    });

    auto* grid = new QGridLayout;
    const int reached = m_session.records().maxStage;
    // The buttons sit in two rows of five; stage 7 goes to row 1, column 1.
    for (int stage = 1; stage <= 10; ++stage) {
        // Full-width digits for one figure, as the buttons were labelled.
        const QString number = stage < 10 ? QString(QChar(u'０' + stage)) : u"10"_s;
        auto* button = new QPushButton(number + u" 面"_s, central);
        // Object names count from 0, so stage 1 is "cmdStage(0)".
        button->setObjectName(u"cmdStage(%1)"_s.arg(stage - 1));
        // Only stages up to the highest reached can be picked; with maxStage 3, buttons 4 to 10
        // are disabled.
        button->setEnabled(stage <= reached);
        // The stage is captured by value, so each button emits its own number.
        connect(button, &QPushButton::clicked, this, [this, stage] { Q_EMIT startStage(stage); });
        grid->addWidget(button, (stage - 1) / 5, (stage - 1) % 5);
        m_stages.append(button);
    }

    auto* start = new QPushButton(u"ゲームスタート(&S)"_s, central);
    start->setObjectName(u"cmdStart"_s);
    start->setDefault(true);
    // Game start always begins at stage 1, whatever stage has been reached.
    connect(start, &QPushButton::clicked, this, [this] { Q_EMIT startStage(1); });
    auto* ranking = new QPushButton(u"ランキング(&R)"_s, central);
    ranking->setObjectName(u"cmdRanking"_s);
    connect(ranking, &QPushButton::clicked, this, &frmBrickMain::S_ShowRanking);
    auto* help = new QPushButton(u"ヘルプ(&H)"_s, central);
    help->setObjectName(u"cmdHelp"_s);
    connect(help, &QPushButton::clicked, this, &frmBrickMain::S_OpenHelp);
    auto* quit = new QPushButton(u"終了(&X)"_s, central);
    quit->setObjectName(u"cmdEnd"_s);
    connect(quit, &QPushButton::clicked, this, &frmBrickMain::endProgram);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start);
    buttons->addWidget(ranking);
    buttons->addWidget(help);
    buttons->addWidget(quit);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(title, 1);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(440, 300);
}

QPushButton* frmBrickMain::stageButton(int stage) const
{
    // QList::value returns nullptr for a stage outside 1 to 10 rather than indexing out of range.
    return m_stages.value(stage - 1);
}

void frmBrickMain::S_ShowRanking()
{
    // Shows the session's records in a modal dialog; exec returns once the dialog is closed.
    frmRanking dialog(m_session.records(), this);
    dialog.exec();
}

void frmBrickMain::S_OpenHelp()
{
    m_services.main.S_OpenHelp(u"[C]"_s, this);
}

void frmBrickMain::S_HandOver()
{
    // Set before close() so that closeEvent does not emit endProgram.
    m_handingOver = true;
    close();
}

void frmBrickMain::closeEvent(QCloseEvent* event)
{
    // Any close not begun by S_HandOver, such as the close box, ends the program.
    if (!m_handingOver)
        Q_EMIT endProgram();
    event->accept();
}
