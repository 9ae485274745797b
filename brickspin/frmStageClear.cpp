/*
 * Runs the window shown after a stage, driven by a StageEnd that supplies the caption, the next
 * button's text and whether a name is needed, and that does the registering and record writing.
 * When a name is needed, the next button stays disabled until S_Register succeeds. S_Next emits
 * either nextStage or gameEnds. Closing the window emits gameEnds unless S_HandOver has set
 * m_handingOver first, which lets the window be closed without ending the game.
 */
#include "brickspin/frmStageClear.h"

#include "brickspin/BrickSession.h"
#include "brickspin/DoubleClickLabel.h"
#include "brickspin/StageEnd.h"
#include "common/SharedServices.h"
#include "platform/Cp932.h"
#include "platform/IPrompt.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmStageClear::frmStageClear(SharedServices& services, BrickSession& session, StageEnd& end, QString recordsPath,
                             QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_services(services)
    , m_session(session)
    , m_end(end)
    , m_recordsPath(std::move(recordsPath))
{
    setObjectName(u"frmStageClear"_s);
    setWindowTitle(u"ステージクリア"_s);

    m_caption = new DoubleClickLabel(m_end.F_Caption(), this);
    m_caption->setObjectName(u"lblCaption"_s);
    m_caption->setAlignment(Qt::AlignCenter);
    QFont big = font();
    big.setPixelSize(32);
    big.setBold(true);
    m_caption->setFont(big);
    m_caption->setMinimumHeight(64);

    m_name = new QLineEdit(this);
    m_name->setObjectName(u"txtName"_s);
    m_name->setToolTip(u"名前"_s);
    m_name->setMaxLength(40);
    m_register = new QPushButton(u"登録(&R)"_s, this);
    m_register->setObjectName(u"cmdRegister"_s);
    m_next = new QPushButton(m_end.F_NextText(), this);
    m_next->setObjectName(u"cmdNext"_s);

    auto* entry = new QHBoxLayout;
    entry->addWidget(m_name, 1);
    entry->addWidget(m_register);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addLayout(entry);
    layout->addWidget(m_next, 0, Qt::AlignRight);
    resize(360, 160);

    // When a name is required, Enter goes to the register button and the next button is held back;
    // otherwise the entry row is hidden and Enter goes straight on.
    const bool needsName = m_end.F_NeedsName();
    m_name->setVisible(needsName);
    m_register->setVisible(needsName);
    m_next->setEnabled(!needsName);
    if (!needsName)
        m_next->setDefault(true);
    else
        m_register->setDefault(true);

    // A double-click on the caption asks the session for a text, and an empty text shows nothing.
    connect(m_caption, &DoubleClickLabel::doubleClicked, this, [this] {
        const QString text = m_session.F_SecretDoubleClick();
        if (!text.isEmpty())
            m_services.platform.promptRef().message(this, text, MsgIcon::Information);
    });
    connect(m_register, &QPushButton::clicked, this, &frmStageClear::S_Register);
    connect(m_next, &QPushButton::clicked, this, &frmStageClear::S_Next);
}

void frmStageClear::S_AnnounceRecord()
{
    const QString text = m_end.F_RecordMessage();
    if (text.isEmpty())
        return;
    m_services.platform.promptRef().message(this, text, MsgIcon::Information, MsgButtons::Ok, u"スコア更新"_s);
    // Focus goes to the name box so typing can start once the message is dismissed.
    m_name->setFocus();
}

void frmStageClear::S_Register()
{
    // The records file is code page 932: a name it cannot hold would fail every later write.
    const Cp932::Encoded encoded = Cp932::encode(m_name->text());
    if (!encoded.ok) {
        m_services.platform.promptRef().message(
            this, u"「%1」は名前に使えない文字です。"_s.arg(encoded.badCharacter), MsgIcon::Exclamation);
        m_name->setFocus();
        return;
    }
    // The name encodes, so a false from F_Register is reported as a missing name.
    if (!m_end.F_Register(m_name->text())) {
        m_services.platform.promptRef().message(this, u"名前を入力してください"_s, MsgIcon::Exclamation);
        m_name->setFocus();
        return;
    }
    // Once registered, the name box and register button are locked, and the next button becomes
    // enabled and default.
    m_name->setEnabled(false);
    m_register->setEnabled(false);
    m_next->setEnabled(true);
    m_next->setDefault(true);
    m_next->setFocus();
}

void frmStageClear::S_Next()
{
    QString error;
    // A write failure is shown but does not stop the flow: one of the two signals below is emitted
    // either way.
    if (!m_end.F_Next(m_recordsPath, &error))
        m_services.platform.promptRef().message(this, error, MsgIcon::Exclamation, MsgButtons::Ok,
                                                u"最高得点の書きこみエラー"_s);
    if (m_end.F_GameEnds())
        Q_EMIT gameEnds();
    else
        Q_EMIT nextStage();
}

void frmStageClear::S_HandOver()
{
    m_handingOver = true;
    close();
}

void frmStageClear::closeEvent(QCloseEvent* event)
{
    if (!m_handingOver)
        Q_EMIT gameEnds();
    event->accept();
}
