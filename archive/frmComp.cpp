/*
 * Modal dialog that creates one archive from a file or folder. S_OpenForm fills it through
 * S_Prepare and then waits while the user sets the destination folder, name and kind. S_Compress
 * then drives ArchiveCreator in this thread, calling step until its state leaves Running.
 * runCreator lets events through every kTurnMilliseconds, so the cancel button, Esc or the close
 * box reach reject, which only requests a stop while a run is going. The outcome stays in
 * m_succeeded and m_log.
 */
#include "archive/frmComp.h"

#include "archive/CompCommandLine.h"
#include "archive/CompKind.h"
#include "archive/CompProposal.h"
#include "common/SharedServices.h"
#include "common/modINI.h"
#include "platform/IPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Longest stretch of steps between event pumps and title updates during a run.
constexpr qint64 kTurnMilliseconds = 40;

// Ensures a trailing slash so that m_folder plus name forms a path: "/tmp" becomes "/tmp/", and
// "/tmp/" stays as it is.
QString withSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

}  // namespace

frmComp::frmComp(SharedServices& services, QWidget* parent)
    : QDialog(parent), m_services(services), m_prompt(services.platform.promptRef())
{
    setObjectName(u"frmComp"_s);
    setModal(true);
    buildControls();
}

frmComp::~frmComp() = default;

// Builds the widgets and the layout. Combo row i is CompKind entry i, which S_Prepare, S_SetKind
// and S_Compress rely on when they use the index as a kind.
void frmComp::buildControls()
{
    m_lblMoto = new QLabel(this);
    m_lblMoto->setObjectName(u"lblMoto"_s);
    m_lblMoto->setWordWrap(true);

    m_txtFolder = new QLineEdit(this);
    m_txtFolder->setObjectName(u"txtFolder"_s);
    m_txtFolder->setReadOnly(true);
    m_txtFolder->setToolTip(u"書庫ファイルの作成先フォルダです"_s);
    m_cmdPath = new QPushButton(u"..."_s, this);
    m_cmdPath->setObjectName(u"cmdPath"_s);
    m_cmdPath->setFixedWidth(32);
    connect(m_cmdPath, &QPushButton::clicked, this, &frmComp::S_ChooseFolder);
    // Kind 0 is the desktop button and kind 1 the documents button.
    for (int kind = 0; kind < 2; ++kind)
        m_cmdSpFolder.at(kind) = specialFolderButton(kind);

    m_txtName = new QLineEdit(this);
    m_txtName->setObjectName(u"txtName"_s);
    m_txtName->setToolTip(u"書庫ファイル名です"_s);

    m_cboKind = new QComboBox(this);
    m_cboKind->setObjectName(u"cboKind"_s);
    m_cboKind->setToolTip(u"書庫の種類を選択します"_s);
    for (const CompKind::Entry& entry : CompKind::entries())
        m_cboKind->addItem(entry.listText);
    connect(m_cboKind, &QComboBox::currentIndexChanged, this, &frmComp::S_SetKind);

    m_cmdComp = new QPushButton(u"圧縮(&A)"_s, this);
    m_cmdComp->setObjectName(u"cmdComp"_s);
    m_cmdComp->setDefault(true);
    connect(m_cmdComp, &QPushButton::clicked, this, &frmComp::S_Compress);
    m_cmdCancel = new QPushButton(u"キャンセル(&C)"_s, this);
    m_cmdCancel->setObjectName(u"cmdCancel"_s);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmComp::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(u"作成先"_s, this), 0, 0);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_txtFolder, 1);
    folderRow->addWidget(m_cmdPath);
    folderRow->addWidget(m_cmdSpFolder[0]);
    folderRow->addWidget(m_cmdSpFolder[1]);
    grid->addLayout(folderRow, 0, 1);
    grid->addWidget(new QLabel(u"書庫名"_s, this), 1, 0);
    grid->addWidget(m_txtName, 1, 1);
    grid->addWidget(new QLabel(u"種類"_s, this), 2, 0);
    grid->addWidget(m_cboKind, 2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdComp);
    buttons->addWidget(m_cmdCancel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_lblMoto);
    column->addLayout(grid);
    column->addLayout(buttons);
    setMinimumWidth(480);
}

// Uses the theme icon when the desktop provides one, and the style's standard icon otherwise. The
// lambda carries kind to S_SetSpecialFolder.
QToolButton* frmComp::specialFolderButton(int kind)
{
    auto* button = new QToolButton(this);
    button->setObjectName(u"cmdSpFolder(%1)"_s.arg(kind));
    button->setToolTip(kind == 0 ? u"フォルダをデスクトップにします"_s : u"フォルダをマイドキュメントにします"_s);
    const QStyle::StandardPixmap fallback = kind == 0 ? QStyle::SP_DesktopIcon : QStyle::SP_DirHomeIcon;
    button->setIcon(QIcon::fromTheme(kind == 0 ? u"user-desktop"_s : u"folder-documents"_s,
                                     style()->standardIcon(fallback)));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, kind] { S_SetSpecialFolder(kind); });
    return button;
}

void frmComp::S_OpenForm(const QString& strMotoPath, int intMode)
{
    // S_Prepare has to run before exec, because exec blocks until the dialog closes.
    S_Prepare(strMotoPath, intMode);
    exec();
}

void frmComp::S_Prepare(const QString& strMotoPath, int intMode)
{
    // Any mode other than 1 becomes 0; for example, 2 gives 0. The success flag and the log are
    // reset so a reused dialog does not report an earlier run.
    m_mode = intMode == 1 ? 1 : 0;
    m_succeeded = false;
    m_log.clear();
    const CompProposal proposal = CompProposal::F_Propose(strMotoPath, m_mode);
    m_source = proposal.source;
    setWindowTitle(proposal.caption);
    m_lblMoto->setText(proposal.label);
    m_txtName->setText(proposal.name);
    setFolder(proposal.destination);

    // Kinds no library here writes, or that do not take a folder, cannot be picked at all.
    auto* model = qobject_cast<QStandardItemModel*>(m_cboKind->model());
    for (int i = 0; i < CompKind::kCount; ++i) {
        // A model that is not a QStandardItemModel leaves all kinds pickable. Each disabled item
        // shows its reason as a tooltip.
        QStandardItem* item = model ? model->item(i) : nullptr;
        if (!item)
            continue;
        const QString reason = CompKind::F_DisabledReason(i, m_mode);
        item->setEnabled(reason.isEmpty());
        item->setToolTip(reason);
    }
    // The stored kind defaults to "0" when absent, and F_InitialIndex turns it into the starting
    // index.
    const QString stored = modINI::F_ReadIni(u"Archive"_s, u"CompKind"_s, u"0"_s, m_services.settingsFile);
    const int index = CompKind::F_InitialIndex(stored, m_mode);
    // Signals are blocked and S_SetKind is called directly, so it runs exactly once even when the
    // index is unchanged and currentIndexChanged would not fire.
    const QSignalBlocker quiet(m_cboKind);
    m_cboKind->setCurrentIndex(index);
    S_SetKind(index);
}

void frmComp::S_SetKind(int index)
{
    // Called both from the combo and directly. The compress button follows F_CanStart for this
    // kind and mode, and the combo is moved only when it shows another index, with signals blocked
    // so it does not call back here.
    m_kind = index;
    const bool startable = CompKind::F_CanStart(index, m_mode);
    m_cmdComp->setEnabled(startable);
    m_cmdComp->setToolTip(CompKind::F_DisabledReason(index, m_mode));
    if (m_cboKind->currentIndex() != index) {
        const QSignalBlocker quiet(m_cboKind);
        m_cboKind->setCurrentIndex(index);
    }
}

void frmComp::setFolder(const QString& folder)
{
    m_folder = withSlash(folder);
    m_txtFolder->setText(m_folder);
    m_txtFolder->setCursorPosition(0);
}

void frmComp::S_ChooseFolder()
{
    const QString folder = m_services.folder.F_GetFolder(this, u"ファイルの作成先フォルダを選択してください"_s, m_folder);
    // A cancelled or invalid choice keeps the current folder.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        setFolder(folder);
}

void frmComp::S_SetSpecialFolder(int kind)
{
    const QString folder = m_services.folder.F_GetSPFolder(kind);
    // A folder missing on this machine leaves the destination as it was and shows a message.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_prompt.message(this, u"このフォルダはこのコンピュータにありません。"_s, MsgIcon::Exclamation);
        return;
    }
    setFolder(folder);
}

void frmComp::S_Compress()
{
    // Refused while a run is going, or when the kind cannot start in this mode.
    if (isRunning() || !CompKind::F_CanStart(m_kind, m_mode))
        return;
    const QString name = m_txtName->text().trimmed();
    if (name.isEmpty()) {
        m_prompt.message(this, u"書庫ファイル名が入力されていません！"_s, MsgIcon::Exclamation);
        m_txtName->setFocus();
        return;
    }
    // The trimmed name and the kind's extension are appended to the slashed folder, so blanks
    // around the name never reach the file name.
    const QString archivePath = m_folder + name + CompKind::entry(m_kind).extension;
    struct stat existing {};
    // lstat looks at the path itself, so a symbolic link there counts as existing even when its
    // target is missing.
    const bool exists = ::lstat(QFile::encodeName(archivePath).constData(), &existing) == 0;
    // An archiver would add to the old archive; a new one replaces it whole, so the user decides.
    if (exists && !S_ISDIR(existing.st_mode)
        && m_prompt.message(this, archivePath + u"\r\nは既に存在します。置き換えますか？"_s, MsgIcon::Question,
                            MsgButtons::YesNo) != MsgAnswer::Yes)
        return;

    // The log starts with the routine name and the command text; the creator's own log is appended
    // after the run.
    m_log = {CompCommandLine::F_Routine(m_kind) + u' ' + CompCommandLine::F_Text(m_kind, m_mode, archivePath, m_source)};
    ArchiveCreator::Request request;
    request.kind = m_kind;
    request.mode = m_mode;
    request.source = m_source;
    request.archivePath = archivePath;
    request.replaceExisting = exists;
    m_creator.start(request);
    runCreator();
    m_log += m_creator.log();

    // Only Done stores the kind as the new default and accepts the dialog. A stop or a failure
    // shows a message and closes through QDialog::reject, bypassing the override.
    switch (m_creator.state()) {
    case ArchiveCreator::State::Done: {
        m_succeeded = true;
        QString error;
        if (!modINI::F_WriteIni(u"Archive"_s, u"CompKind"_s, QString::number(m_kind), m_services.settingsFile, &error))
            m_prompt.message(this, u"設定を保存できませんでした。\r\n"_s + m_services.settingsFile + u"\r\n"_s + error,
                             MsgIcon::Exclamation);
        accept();
        return;
    }
    case ArchiveCreator::State::Stopped:
        m_prompt.message(this, u"圧縮を中止しました。"_s, MsgIcon::Information);
        break;
    default:
        m_prompt.message(this, u"圧縮に失敗しました！\r\n\r\n"_s + m_creator.error(), MsgIcon::Exclamation);
        break;
    }
    QDialog::reject();
}

void frmComp::runCreator()
{
    lock(true);
    QElapsedTimer turn;
    turn.start();
    while (m_creator.state() == ArchiveCreator::State::Running) {
        m_creator.step();
        Q_EMIT stepTaken(m_creator.entriesDone());
        // Pumping only every kTurnMilliseconds keeps the loop fast, while the title count and the
        // stop button still respond.
        if (turn.elapsed() >= kTurnMilliseconds) {
            setWindowTitle(u"圧縮中 (%1)"_s.arg(m_creator.entriesDone()));
            QApplication::processEvents();
            turn.restart();
        }
    }
    lock(false);
}

void frmComp::lock(bool locked)
{
    for (QWidget* w : {static_cast<QWidget*>(m_txtName), static_cast<QWidget*>(m_cboKind),
                       static_cast<QWidget*>(m_cmdPath), static_cast<QWidget*>(m_cmdSpFolder[0]),
                       static_cast<QWidget*>(m_cmdSpFolder[1])})
        w->setEnabled(!locked);
    m_cmdComp->setEnabled(!locked && CompKind::F_CanStart(m_kind, m_mode));
    m_cmdCancel->setText(locked ? u"中止(&S)"_s : u"キャンセル(&C)"_s);
    if (locked)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmComp::reject()
{
    // Esc, the close box and the button stop a run first; the dialog closes once it has ended.
    if (isRunning()) {
        // The stop is only requested; the loop in runCreator keeps stepping until the creator's
        // state leaves Running.
        m_creator.requestStop();
        return;
    }
    QDialog::reject();
}
