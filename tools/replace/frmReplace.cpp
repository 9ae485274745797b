/*
 * Runs the multi-file replace window: a file list and a count list kept parallel row for row,
 * search and replacement boxes, two options mirrored between check boxes and menu items, and a
 * log. Drops and the Delete key reach the list through eventFilter. Typing in the search box or
 * changing the case option restarts a single-shot timer, whose timeout recounts every file through
 * FileReplacer::F_Count. S_Run checks the inputs, locks the controls, replaces in each listed file
 * in order, shows the collected log and recounts, since the files may have changed.
 */
#include "tools/replace/frmReplace.h"

#include "common/DroppedFiles.h"
#include "common/SharedServices.h"
#include "platform/IPrompt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// Counting reads every listed file, so it waits until typing pauses.
constexpr int kCountDelayMilliseconds = 400;
}  // namespace

frmReplace::frmReplace(SharedServices& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_prompt(*services.platform.prompt), m_replacer(services.text)
{
    setObjectName(u"frmReplace"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(buildCentre());
    buildMenus();
    setWindowTitle(u"複数テキスト一括置換"_s);
    // 10005 x 8115 twips.
    setMinimumSize(667, 541);

    // The timer is created before S_SetIgnoreCase below, which starts it through countsLater.
    m_countTimer = new QTimer(this);
    m_countTimer->setSingleShot(true);
    m_countTimer->setInterval(kCountDelayMilliseconds);
    connect(m_countTimer, &QTimer::timeout, this, &frmReplace::S_RefreshCounts);
    // Gives the check boxes and menu items the same starting state; the first count follows after
    // the delay.
    S_SetIgnoreCase(false);
    S_SetBackup(false);
}

frmReplace::~frmReplace() = default;

QStringList frmReplace::files() const
{
    QStringList paths;
    // The file list's rows are the paths themselves, in the order they were added.
    for (int i = 0; i < m_lstFile->count(); ++i)
        paths << m_lstFile->item(i)->text();
    return paths;
}

bool frmReplace::listed(const QString& path) const
{
    // Linux names differ by letter case, so only the same text is the same file.
    return !m_lstFile->findItems(path, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty();
}

void frmReplace::S_DropFiles(const QStringList& paths)
{
    // A drop while a run has the list disabled is ignored.
    if (!m_lstFile->isEnabled())
        return;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // Folders and missing paths are skipped, so only regular files are listed.
        if (!info.isFile())
            continue;
        const QString full = info.absoluteFilePath();
        // Each new file row gets an empty count row at the same index, which keeps the two lists
        // parallel.
        if (!listed(full)) {
            m_lstFile->addItem(full);
            m_lstCount->addItem(QString());
        }
    }
    countsLater();
}

void frmReplace::S_DeleteSelected()
{
    const int current = m_lstFile->currentRow();
    // Walking from the last row down keeps the indices of rows not yet visited valid as rows are
    // taken out; the count row at the same index goes with each file row.
    for (int i = m_lstFile->count() - 1; i >= 0; --i) {
        if (m_lstFile->item(i)->isSelected()) {
            delete m_lstFile->takeItem(i);
            delete m_lstCount->takeItem(i);
        }
    }
    m_lstFile->clearSelection();
    // The current row stays where the deleted one was, or moves to the new last row: with rows 3
    // and 4 of rows 0 to 4 deleted and row 3 current, qMin(3, 2) makes row 2 current and selected.
    if (m_lstFile->count() > 0 && current >= 0) {
        m_lstFile->setCurrentRow(qMin(current, m_lstFile->count() - 1));
        m_lstFile->currentItem()->setSelected(true);
    }
}

void frmReplace::S_ClearList()
{
    m_lstFile->clear();
    m_lstCount->clear();
}

void frmReplace::S_SetIgnoreCase(bool on)
{
    // The check box and menu item are set alike whichever was clicked; the counts depend on the
    // case option, so they are redone.
    m_chkCase->setChecked(on);
    m_mnuCase->setChecked(on);
    countsLater();
}

void frmReplace::S_SetBackup(bool on)
{
    // The backup option does not change the counts, so no recount follows.
    m_chkBackup->setChecked(on);
    m_mnuBackup->setChecked(on);
}

void frmReplace::countsLater()
{
    // Restarting a running single-shot timer pushes the recount back, so while typing it runs only
    // once, after a pause.
    m_countTimer->start();
}

void frmReplace::S_RefreshCounts()
{
    // Stopping the timer keeps a pending recount from repeating this one.
    m_countTimer->stop();
    const QString find = m_txtFind->toPlainText();
    for (int i = 0; i < m_lstFile->count(); ++i) {
        QString shown;
        // With an empty search text every count row is cleared; a file that cannot be read shows
        // "×".
        if (!find.isEmpty()) {
            const int count = m_replacer.F_Count(m_lstFile->item(i)->text(), find, m_chkCase->isChecked());
            shown = count < 0 ? u"×"_s : QString::number(count);
        }
        m_lstCount->item(i)->setText(shown);
        m_lstCount->item(i)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Emitted once every row is updated, whether the timer or a caller started the count.
    Q_EMIT countsShown();
}

void frmReplace::S_Run()
{
    const QString find = m_txtFind->toPlainText();
    const QString replacement = m_txtReplace->toPlainText();
    const FileReplacer::Check check = FileReplacer::F_Check(m_lstFile->count(), find, replacement);
    if (!check.refusal.isEmpty()) {
        m_prompt.message(this, check.refusal, MsgIcon::Exclamation);
        if (check.focusSearch)
            m_txtFind->setFocus();
        return;
    }
    // Locking also disables the list, so drops during the run are ignored.
    lock(true);
    m_txtLog->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const FileReplacer::Options options{m_chkCase->isChecked(), m_chkBackup->isChecked()};
    QString log;
    // Files are processed one after another within this call; each file's log lines are appended,
    // and changed files add nothing.
    for (const QString& path : files())
        log += m_replacer.F_ReplaceIn(path, find, replacement, options);
    QApplication::restoreOverrideCursor();
    m_prompt.message(this, u"終了！"_s, MsgIcon::Information);
    // The log lines end in CR LF and are shown with LF alone.
    m_txtLog->setPlainText(QString(log).replace(u"\r\n"_s, u"\n"_s));
    lock(false);
    // Counts are redone at once rather than after the delay, since the run may have changed every
    // file.
    S_RefreshCounts();
}

void frmReplace::lock(bool locked)
{
    // Help is an action on the menu bar and not in m_menus, so it stays enabled during a run.
    for (QMenu* menu : std::as_const(m_menus)) {
        menu->setEnabled(!locked);
        menu->menuAction()->setEnabled(!locked);
    }
    for (QWidget* control : {static_cast<QWidget*>(m_chkCase), static_cast<QWidget*>(m_chkBackup),
                             static_cast<QWidget*>(m_txtFind), static_cast<QWidget*>(m_txtReplace),
                             static_cast<QWidget*>(m_lstFile), static_cast<QWidget*>(m_cmdDelete),
                             static_cast<QWidget*>(m_cmdClear), static_cast<QWidget*>(m_cmdGo)})
        control->setEnabled(!locked);
}

void frmReplace::S_Help()
{
    m_services.main.S_OpenHelp(u"[R]"_s, this);
}

bool frmReplace::eventFilter(QObject* watched, QEvent* event)
{
    // The Delete key on the list removes the selected rows and is consumed.
    if (watched == m_lstFile && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        S_DeleteSelected();
        return true;
    }
    // Drag and drop events arrive at the list's viewport, where this filter is installed.
    if (watched == m_lstFile->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            // A drag is accepted only while the list is enabled and carries local paths; returning
            // true keeps the list's own drag handling out.
            if (m_lstFile->isEnabled() && !DroppedFiles::F_LocalPaths(drag->mimeData()).isEmpty())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            S_DropFiles(DroppedFiles::F_LocalPaths(drop->mimeData()));
            drop->acceptProposedAction();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
