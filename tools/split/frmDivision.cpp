/*
 * Runs a FileSplitter from inside the window's event loop. A drop on the label passes through
 * eventFilter to S_DropFiles, which checks the input. startSplit then makes the plan, asks the
 * user, locks the controls and starts a zero-interval timer. runSteps steps the splitter in short
 * time slices, and endSplit reports the result once the state leaves Running. The S_ setters keep
 * each option's control and its menu item in step. They also store some of the choices through
 * DivisionSettings.
 */
#include "tools/split/frmDivision.h"

#include "common/DroppedFiles.h"
#include "common/ElidedLabel.h"
#include "common/SharedServices.h"
#include "common/clsForm.h"
#include "common/clsPrgBar.h"
#include "platform/IPrompt.h"
#include "tools/split/DivisionSize.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// Upper bound on the time one runSteps call keeps copying. 40 ms leaves room for roughly 25 turns
// of the event loop per second.
constexpr qint64 kTurnMilliseconds = 40;
}  // namespace

frmDivision::frmDivision(SharedServices& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_prompt(*services.platform.prompt),
      m_settings(services.settingsFile), m_progress(std::make_unique<clsPrgBar>())
{
    setObjectName(u"frmDivision"_s);
    // The window is deleted after it closes, so closeEvent has to end any running split first.
    setAttribute(Qt::WA_DeleteOnClose);
    // A fixed frame without a maximise button; the layout gives the size.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setCentralWidget(buildCentre());
    buildMenus();
    m_caption = u"簡易ファイル分割  "_s + services.main.F_GetDateText(false);
    setWindowTitle(m_caption);

    // With an interval of 0, the timer fires again on each pass of the event loop while it is
    // started.
    m_stepTimer = new QTimer(this);
    m_stepTimer->setInterval(0);
    connect(m_stepTimer, &QTimer::timeout, this, &frmDivision::runSteps);

    // This call and applySettings use widgets and menu items, so both must come after buildCentre
    // and buildMenus.
    S_SetSizeIndex(0);
    applySettings();
    // Kept above other windows from the start; the flag is set before the window is first shown.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_mnuTop->setChecked(true);
}

frmDivision::~frmDivision() = default;

void frmDivision::applySettings()
{
    const QString folder = m_settings.F_Folder();
    // A saved folder that no longer exists leaves the label empty. outputFolderUsable then rejects
    // the chosen-folder option until a new folder is picked.
    m_lblPath->setFullText(!folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString());
    S_SetSameFolder(m_settings.F_SameFolder());
    S_SetKeepExtension(m_settings.F_KeepExtension());
}

bool frmDivision::isSplitting() const
{
    return m_splitter.state() == FileSplitter::State::Running;
}

void frmDivision::S_SetSizeIndex(int index)
{
    // Indexes outside the menu items are ignored. With 7 items, index 7 does nothing.
    if (index < 0 || index >= int(m_mnuSize.size()))
        return;
    m_sizeIndex = index;
    m_cboSize->setCurrentIndex(index);
    m_mnuSize.at(index)->setChecked(true);
    // Only the custom entry enables the size field. Every other entry greys its background to
    // (100,100,100).
    const bool custom = index == DivisionSize::kCustomIndex;
    m_txtSize->setEnabled(custom);
    QPalette palette = m_txtSize->palette();
    const QColor base = custom ? QColor(Qt::white) : QColor(100, 100, 100);
    // The colour is set for all three groups so that the disabled field shows it too.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, base);
    m_txtSize->setPalette(palette);
}

void frmDivision::S_SetSameFolder(bool same)
{
    // Index 0 is the source's own folder and index 1 is the chosen folder. This choice is stored
    // only in closeEvent.
    m_optPath.at(same ? 0 : 1)->setChecked(true);
    m_mnuPath.at(same ? 0 : 1)->setChecked(true);
    m_lblPath->setEnabled(!same);
}

void frmDivision::S_SetKeepExtension(bool keep)
{
    m_chkLeave->setChecked(keep);
    m_mnuLeave->setChecked(keep);
    // The keep-extension choice is stored at once. Any error text from the settings is shown.
    warnIfUnsaved(m_settings.F_SetKeepExtension(keep));
}

void frmDivision::S_ChooseFolder()
{
    const QString folder = m_services.folder.F_GetFolder(this, u"ファイルの作成先フォルダを選択してください"_s, QString());
    // An empty result means the dialog was cancelled.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        setDesignatedFolder(folder);
}

void frmDivision::S_SetSpecialFolder(int kind)
{
    const QString folder = m_services.folder.F_GetSPFolder(kind);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        m_prompt.message(this, u"このフォルダはこのコンピュータにありません。"_s, MsgIcon::Exclamation);
        return;
    }
    setDesignatedFolder(folder);
}

void frmDivision::setDesignatedFolder(const QString& folder)
{
    m_lblPath->setFullText(folder);
    warnIfUnsaved(m_settings.F_SetFolder(folder));
}

void frmDivision::S_SetTop(bool top)
{
    // Passes 0 to turn staying on top on, and 1 to turn it off.
    clsForm().F_SetFormTop(this, top ? 0 : 1);
    m_mnuTop->setChecked(top);
}

void frmDivision::S_Stop()
{
    // Only sets a flag. The split ends at the splitter's next step, which runSteps makes within
    // the current or the next turn.
    m_splitter.requestStop();
}

void frmDivision::S_Help()
{
    m_services.main.S_OpenHelp(u"[F]"_s, this);
}

void frmDivision::warnIfUnsaved(const QString& error)
{
    if (!error.isEmpty())
        m_prompt.message(this, error, MsgIcon::Exclamation);
}

bool frmDivision::outputFolderUsable() const
{
    // The source's folder needs no check. The chosen folder is checked now, since it may have gone
    // away after it was picked.
    return m_optPath[0]->isChecked() || QFileInfo(m_lblPath->fullText()).isDir();
}

void frmDivision::S_DropFiles(const QStringList& paths)
{
    // Drops are ignored while a split runs, even if one arrives despite the locked label.
    if (paths.isEmpty() || isSplitting())
        return;
    if (paths.size() > 1) {
        m_prompt.message(this, u"ファイルは１つにしてください。"_s, MsgIcon::Exclamation);
        return;
    }
    // Only a regular file is read: a folder, a device or a pipe is no file to cut.
    const QFileInfo source(paths.first());
    if (!source.isFile()) {
        m_prompt.message(this, paths.first() + u"はフォルダまたは不正ファイルです！"_s, MsgIcon::Exclamation);
        return;
    }
    if (!outputFolderUsable()) {
        m_prompt.message(this, u"ファイル作成場所が不正です。"_s, MsgIcon::Exclamation);
        m_cmdPath->setFocus();
        return;
    }
    // The absolute path is passed on, so the plan does not depend on the current directory.
    startSplit(source.absoluteFilePath());
}

void frmDivision::startSplit(const QString& source)
{
    const DivisionSize::Result size = DivisionSize::F_PieceSize(m_sizeIndex, m_txtSize->text());
    // Even when the size is refused, the custom field is rewritten with the trimmed text, so the
    // user sees what was read.
    if (m_sizeIndex == DivisionSize::kCustomIndex)
        m_txtSize->setText(size.trimmed);
    if (!size.error.isEmpty()) {
        m_prompt.message(this, size.error, MsgIcon::Exclamation);
        return;
    }
    // An empty folder is passed when the source's folder is chosen.
    const QString folder = m_optPath[0]->isChecked() ? QString() : m_lblPath->fullText();
    const DivisionPlan::Made made =
        DivisionPlan::F_Make(m_services.string, source, folder, m_chkLeave->isChecked(), size.bytes);
    if (!made.refusal.isEmpty()) {
        m_prompt.message(this, made.refusal, MsgIcon::Exclamation);
        return;
    }
    if (m_prompt.message(this, u"このファイルを%1コに分割してもよろしいですか？"_s.arg(made.plan.count),
                         MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;

    // The controls are locked before the splitter starts, so no option can change during the run.
    lock(true);
    m_cmdStop->show();
    // The cursor pushed here is popped in endSplit or closeEvent.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_progress->SetParentObject(centralWidget());
    // The bar sits in the 24-pixel top margin that buildCentre leaves above the drop label.
    m_progress->Create(10, 10, centralWidget()->width() - 20, 10, true, false);
    m_progress->SetBackColor(QColor(0xFF, 0xFF, 0xFF));
    m_progress->SetBarColor(QColor(0x00, 0x00, 0xFF));
    m_progress->SetRange(100, 0);
    m_progress->Value(0);
    // If start fails, the timer is never started and endSplit reports the failure at once.
    if (m_splitter.start(made.plan) == FileSplitter::State::Running)
        m_stepTimer->start();
    else
        endSplit();
}

void frmDivision::runSteps()
{
    // Blocks for a short while per turn keep the copy at disk speed while the window still sees
    // its events (the stop button among them) many times a second.
    QElapsedTimer turn;
    turn.start();
    // Keeps stepping until the time slice runs out or the state leaves Running, which covers done,
    // stopped and failed.
    while (isSplitting() && turn.elapsed() < kTurnMilliseconds) {
        const int before = m_splitter.piecesDone();
        m_splitter.step();
        // Progress is shown only when a piece count changes, not once per block.
        if (m_splitter.piecesDone() != before)
            showProgress();
    }
    if (!isSplitting())
        endSplit();
}

void frmDivision::showProgress()
{
    const int percent = m_splitter.percent();
    setWindowTitle(u"分割作業 %1%"_s.arg(percent));
    m_progress->Value(percent);
    Q_EMIT progressShown(percent);
}

void frmDivision::endSplit()
{
    // The timer is stopped first, so runSteps is not called again after the run is reported.
    m_stepTimer->stop();
    m_progress->Destroy();
    QApplication::restoreOverrideCursor();
    lock(false);
    m_cmdStop->hide();
    setWindowTitle(m_caption);
    const FileSplitter::State state = m_splitter.state();
    switch (state) {
    case FileSplitter::State::Done:
        // A finished run whose Windows script was refused warns about that before the end message.
        if (!m_splitter.batRefusal().isEmpty())
            m_prompt.message(this, m_splitter.batRefusal(), MsgIcon::Exclamation);
        m_prompt.message(this, u"分割終了"_s, MsgIcon::Information);
        break;
    case FileSplitter::State::Stopped:
        m_prompt.message(this, u"分割を中止しました"_s + (m_splitter.error().isEmpty() ? QString() : u"\r\n"_s + m_splitter.error()),
                         MsgIcon::Information);
        break;
    // Covers Failed, along with any state other than Done and Stopped. A note is added when the
    // splitter removed files it had written.
    default:
        m_prompt.message(this, u"分割に失敗しました\r\n\r\n"_s + m_splitter.error()
                                   + (m_splitter.removedCount() > 0 ? u"\r\n\r\n書き込んだ分割ファイルは削除しました。"_s : QString()),
                         MsgIcon::Exclamation);
        break;
    }
    // The signal is emitted only after the message box has been answered.
    Q_EMIT splitEnded(state);
}

void frmDivision::lock(bool locked)
{
    // Both the menu and its menu-bar action are disabled, so the bar entry itself greys out.
    m_mnuFile->setEnabled(!locked);
    m_mnuOption->setEnabled(!locked);
    m_mnuFile->menuAction()->setEnabled(!locked);
    m_mnuOption->menuAction()->setEnabled(!locked);
    for (QWidget* control : {static_cast<QWidget*>(m_lblDrop), static_cast<QWidget*>(m_cboSize),
                             static_cast<QWidget*>(m_chkLeave), static_cast<QWidget*>(m_optPath[0]),
                             static_cast<QWidget*>(m_optPath[1])})
        control->setEnabled(!locked);
    // These buttons are also hidden while locked. The stop button is shown separately by
    // startSplit.
    for (QWidget* button : {static_cast<QWidget*>(m_cmdPath), static_cast<QWidget*>(m_cmdSpFolder[0]),
                            static_cast<QWidget*>(m_cmdSpFolder[1])}) {
        button->setEnabled(!locked);
        button->setVisible(!locked);
    }
}

void frmDivision::closeEvent(QCloseEvent* event)
{
    if (isSplitting()) {
        // Closing is a stop: what was written goes, without a message to a window that is leaving.
        m_stepTimer->stop();
        // The stop request plus one step ends the run as stopped, and the splitter removes what it
        // wrote. endSplit is not called, so no message box appears.
        m_splitter.requestStop();
        m_splitter.step();
        m_progress->Destroy();
        QApplication::restoreOverrideCursor();
    }
    // The same-folder choice is stored here and nowhere else.
    warnIfUnsaved(m_settings.F_SetSameFolder(m_optPath[0]->isChecked()));
    QMainWindow::closeEvent(event);
}

bool frmDivision::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lblDrop) {
        // Both outcomes return true, so the label's own drag handling never runs. A drag is
        // accepted only while the label is enabled and the data holds local paths.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (m_lblDrop->isEnabled() && !DroppedFiles::F_LocalPaths(drag->mimeData()).isEmpty()) {
                drag->acceptProposedAction();
                return true;
            }
            drag->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList paths = DroppedFiles::F_LocalPaths(drop->mimeData());
            // The drop is accepted before the paths are checked, and any refusal comes later as a
            // message.
            drop->acceptProposedAction();
            // The questions that follow must not run inside the drag's own event.
            QTimer::singleShot(0, this, [this, paths] { S_DropFiles(paths); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
