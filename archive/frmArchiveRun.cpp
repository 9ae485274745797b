/*
 * Runs the window's long operations (extracting the selected archives or one entry, joining split
 * pieces, compressing through frmComp) and the small actions around them: send-to commands, the
 * destination history with its free-space caption, and saving settings on close. A run raises
 * m_busy, locks the controls through lockForRun and pumps events itself, so the end button turns
 * into a stop button. S_EndOrStop and closeEvent set m_stop, which the extraction loop and its
 * stop callback poll. Logs gathered by a run go to m_sub through passLog, which empties them
 * afterwards.
 */
#include "archive/frmArchive.h"

#include "archive/ArchiveExtraction.h"
#include "archive/ArchiveWindowText.h"
#include "archive/DestinationHistory.h"
#include "archive/JoinRun.h"
#include "archive/SendToTable.h"
#include "archive/frmComp.h"
#include "archive/frmSub.h"
#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "common/clsPrgBar.h"
#include "common/modINI.h"
#include "platform/IPrompt.h"
#include "platform/IShell.h"
#include "platform/MountedVolumes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QApplication>
#include <QPointer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

// Folds the two destination controls into one code. The first option with the own-folder box
// ticked gives 1, and without it 2; otherwise the box gives 3 and no box gives 4.
int frmArchive::destinationMode() const
{
    const bool sameFolder = m_optDest.at(0)->isChecked();
    const bool ownFolder = m_chkAutoFolder->isChecked();
    if (sameFolder)
        return ownFolder ? 1 : 2;
    return ownFolder ? 3 : 4;
}

QString frmArchive::chosenFolder() const
{
    return m_cboDest->currentText().trimmed();
}

void frmArchive::S_Extract()
{
    if (m_busy)
        return;
    m_stop = false;
    QString chosen;
    // Only the second option uses the typed folder. It is written back trimmed and must exist
    // before anything starts.
    if (m_optDest.at(1)->isChecked()) {
        chosen = chosenFolder();
        m_cboDest->setEditText(chosen);
        if (chosen.isEmpty() || !QFileInfo(chosen).isDir()) {
            m_prompt.message(this, u"指定フォルダが見つかりません。"_s, MsgIcon::Exclamation);
            return;
        }
    }
    QListWidget* box = m_pane->fileBox();
    const qsizetype selected = box->selectedItems().size();
    if (selected == 0) {
        m_prompt.message(this, u"ファイルが選択されていません！"_s, MsgIcon::Exclamation);
        return;
    }

    // The bar sits 5 pixels below the content pane, is as wide as the pane, and lives only for
    // this run.
    clsPrgBar bar;
    bar.SetParentObject(this);
    const QPoint pane = m_contentPane->mapTo(this, QPoint(0, 0));
    bar.Create(pane.x(), pane.y() + m_contentPane->height() + 5, m_contentPane->width(), 10, true, false);
    bar.SetBackColor(QColor(255, 255, 255));
    bar.SetBarColor(QColor(0, 0, 255));
    bar.SetRange(100, 0);
    bar.progressBar()->setObjectName(u"prgRun"_s);

    // m_busy is set before any events are pumped, so clicks, drops and the close box all see a run
    // in progress.
    m_busy = true;
    QString log;
    // The stop button takes the focus for the run; the user's place comes back afterwards.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    lockForRun(true);
    ArchiveExtraction extraction(m_set);
    const int mode = destinationMode();
    QElapsedTimer sinceYield;
    sinceYield.start();
    // Called between the entries of one archive, so a stop takes effect inside a big one too.
    const auto stopRequested = [this, &sinceYield] {
        // Events are pumped only once 8 ms have passed, so calling this for each entry costs
        // little while a click on the stop button is still seen.
        if (sinceYield.elapsed() >= 8) {
            QApplication::processEvents();
            sinceYield.restart();
        }
        return m_stop;
    };
    int done = 0;
    // Items are walked by index and each is deselected once handled, so a stopped run leaves the
    // unhandled archives still selected.
    for (int i = 0; i < box->count(); ++i) {
        // Pumping here keeps the window drawn and lets a stop request arrive between archives.
        QApplication::processEvents();
        QListWidgetItem* item = box->item(i);
        if (!item->isSelected())
            continue;
        if (m_stop)
            break;
        const QString path = item->data(Qt::UserRole).toString();
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            setWindowTitle(u"%1 解凍中"_s.arg(QFileInfo(path).fileName()));
            // A failed archive shows its warning and the loop goes on to the next one.
            if (!extraction.F_Extract(path, mode, chosen, QString(), log, stopRequested))
                m_prompt.message(this, extraction.warning(), MsgIcon::Exclamation);
        }
        item->setSelected(false);
        // done counts every selected item, missing files included, so the bar reaches 100 at the
        // end. For example, 3 of 8 gives 37.5, which rounds to 38.
        ++done;
        bar.Value(qRound(done * 100.0 / double(selected)));
    }

    // m_busy falls only after the controls are unlocked. S_Refresh then clears the content view,
    // and the log is shown once for the whole run.
    bar.Destroy();
    lockForRun(false);
    setWindowTitle(u"つつみや"_s);
    m_busy = false;
    S_Refresh();
    passLog(log);
    // Focus returns to where it was, unless that was the stop button, which lockForRun had
    // focused.
    if (focused && focused != m_cmdEnd)
        focused->setFocus();
}

// Enables or disables every widget in m_lockable together with the menu bar. m_cmdEnd stays
// usable, switches its label so it can stop the run, and takes the focus when locking.
void frmArchive::lockForRun(bool locked)
{
    for (QWidget* widget : std::as_const(m_lockable))
        widget->setEnabled(!locked);
    menuBar()->setEnabled(!locked);
    m_cmdEnd->setText(locked ? u"中止(&Q)"_s : u"終了(&Q)"_s);
    if (locked)
        m_cmdEnd->setFocus();
}

bool frmArchive::stopAsked()
{
    return m_prompt.message(this, u"中止しても良いですか？"_s, MsgIcon::Question, MsgButtons::OkCancel)
           == MsgAnswer::Ok;
}

// Shared by the end button and closeEvent. With nothing running it closes the window; during a run
// it asks once, and after m_stop is set further presses do nothing. A join in progress also gets
// requestStop.
void frmArchive::S_EndOrStop()
{
    if (!m_busy) {
        close();
        return;
    }
    if (!m_stop && stopAsked()) {
        m_stop = true;
        if (m_join && m_join->isRunning())
            m_join->requestStop();
    }
}

// Extracts one entry of the archive shown in the content list. row indexes m_entries, which
// fillContent keeps in the same order as the tree rows. Nothing is locked and no stop callback is
// passed here.
void frmArchive::S_ExtractEntry(int row)
{
    if (m_busy || row < 0 || row >= m_entries.size() || !QFileInfo(m_shownPath).isFile())
        return;
    const QString path = m_shownPath;
    const QString entry = m_entries.at(row).name;
    QString log;
    setWindowTitle(u"%1 解凍中"_s.arg(QFileInfo(path).fileName()));
    ArchiveExtraction extraction(m_set);
    if (!extraction.F_Extract(path, destinationMode(), chosenFolder(), entry, log))
        m_prompt.message(this, extraction.warning(), MsgIcon::Exclamation);
    passLog(log);
    setWindowTitle(u"つつみや"_s);
    S_Refresh();
}

// Takes the buffer by reference and clears it, so a log is handed over once and the caller's
// buffer can be reused.
void frmArchive::passLog(QString& log)
{
    if (!log.isEmpty())
        m_sub->S_DispErrLog(log);
    log.clear();
}

// Rebuilds the destination combo from the list DestinationHistory::F_Pick returns, selects its
// first item and saves the list. A blank folder changes nothing.
void frmArchive::S_PickDestination(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return;
    QStringList entries;
    for (int i = 0; i < m_cboDest->count(); ++i)
        entries << m_cboDest->itemText(i);
    entries = DestinationHistory::F_Pick(entries, folder);
    {
        // Blocking signals keeps clear and addItems from firing the combo's change handlers for
        // each intermediate state.
        const QSignalBlocker block(m_cboDest);
        m_cboDest->clear();
        m_cboDest->addItems(entries);
        m_cboDest->setCurrentIndex(0);
    }
    QString error;
    if (!DestinationHistory::F_Save(m_services.settingsFile, entries, &error))
        m_prompt.message(this, u"設定を保存できません。\r\n%1\r\n%2"_s.arg(m_services.settingsFile, error),
                         MsgIcon::Exclamation);
    S_UpdateDestinationCaption();
}

// Skipped while m_loading is set. The root comes from the typed folder only if that folder exists,
// otherwise from the pane's folder. With no root, free stays -1 and is passed on as it is.
void frmArchive::S_UpdateDestinationCaption()
{
    if (m_loading)
        return;
    QString root;
    qint64 free = -1;
    if (m_optDest.at(1)->isChecked()) {
        const QString text = chosenFolder();
        if (!text.isEmpty() && QFileInfo::exists(text))
            root = MountedVolumes::F_RootOf(text);
    } else {
        root = MountedVolumes::F_RootOf(m_pane->folder());
    }
    if (!root.isEmpty())
        free = m_services.file.F_GetDiskFreeSpace2(root, 1);
    m_fraDest->setTitle(ArchiveWindowText::F_DestinationCaption(root, free));
}

// Builds the command for the entry at index in m_sendTo. If building fails, no program is started,
// and either failure shows the error text that step filled in.
void frmArchive::S_SendTo(int index, const QString& path)
{
    if (index < 0 || index >= m_sendTo.size())
        return;
    QString program;
    QStringList arguments;
    QString error;
    if (!SendToTable::F_Command(m_sendTo.at(index), path, &program, &arguments, &error)
        || !m_services.platform.shell->startProgram(program, arguments, &error))
        m_prompt.message(this, error, MsgIcon::Exclamation);
}

// A folder opens the dialog in mode 0 and a file in mode 1. The dialog runs modally, and the pane
// is refreshed afterwards so a new archive file shows up in the list.
void frmArchive::S_Compress(const QString& path, bool folder)
{
    if (m_busy || path.isEmpty())
        return;
    frmComp dialog(m_services, this);
    dialog.S_OpenForm(path, folder ? 0 : 1);
    // What the archive had to leave out (links in 7z and CAB, special files) goes to the log.
    QString log = dialog.log().join(u"\r\n"_s);
    if (!log.isEmpty())
        log += u"\r\n\r\n"_s;
    passLog(log);
    m_pane->S_Refresh();
}

// Joins split pieces with the same m_busy flag, lock and focus handling as S_Extract. The JoinRun
// is created on first use, parented to the window, and reused; while run is going, S_EndOrStop
// reaches it through m_join.
void frmArchive::S_Join(const QString& firstPiece)
{
    if (m_busy || firstPiece.isEmpty())
        return;
    const bool chosen = m_optDest.at(1)->isChecked();
    if (chosen)
        m_cboDest->setEditText(chosenFolder());
    if (!m_join)
        m_join = new JoinRun(m_prompt, this);
    m_stop = false;
    m_busy = true;
    const QPointer<QWidget> focused = QApplication::focusWidget();
    lockForRun(true);
    m_join->run(firstPiece, chosen, chosenFolder(), m_contentPane);
    lockForRun(false);
    m_busy = false;
    m_pane->S_Refresh();
    if (focused && focused != m_cmdEnd)
        focused->setFocus();
}

// Writes one key under the Archive section of the settings file. A failed write shows the file
// name and the error text.
void frmArchive::writeSetting(const QString& key, const QString& value)
{
    QString error;
    if (!modINI::F_WriteIni(u"Archive"_s, key, value, m_services.settingsFile, &error))
        m_prompt.message(this, u"設定を保存できません。\r\n%1\r\n%2"_s.arg(m_services.settingsFile, error),
                         MsgIcon::Exclamation);
}

void frmArchive::closeEvent(QCloseEvent* event)
{
    // The run lets events through, this close among them; the window stays until it ends.
    if (m_busy) {
        event->ignore();
        S_EndOrStop();
        return;
    }
    // A normal close stores which destination option was chosen as SAME or APPO, and hides the
    // details window along with the main one.
    writeSetting(u"ArchiveFlg"_s, m_optDest.at(0)->isChecked() ? u"SAME"_s : u"APPO"_s);
    m_sub->hide();
    QMainWindow::closeEvent(event);
}
