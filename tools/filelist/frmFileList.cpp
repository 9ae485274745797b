/*
 * Runs the file list window: the user gathers catalogue texts into an item list, picks a folder in
 * a file pane, a name pattern, subfolder walking and an output type, and Output walks the folder,
 * reads the entries and writes a text, separated or spreadsheet file. The busy state set by
 * setBusy blocks a second output and turns a close into a stop request; the stop flags are handed
 * to the walk and checked in writeOutput's entry loop. Settings files save and restore the same
 * choices through FileListSettings, while the pattern alone is also kept in the shared settings
 * file.
 */
#include "tools/filelist/frmFileList.h"

#include "common/DroppedFiles.h"
#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "common/modINI.h"
#include "platform/AtomicFile.h"
#include "platform/IPrompt.h"
#include "platform/MountedVolumes.h"
#include "platform/TextCodec.h"
#include "tools/filelist/FileListCollector.h"
#include "tools/filelist/FileListEntry.h"
#include "tools/filelist/FileListItems.h"
#include "tools/filelist/FileListSettings.h"
#include "tools/filelist/FileListSheet.h"
#include "tools/filelist/FileListWriter.h"
#include "tools/rename/frmExtension.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"FileList"_s;
const QString kOutputCaption = u"出力開始(&E)"_s;
const QString kSaved = u"ファイルを出力しました。"_s;
const QString kFailed = u"ファイル保存失敗！"_s;

// Title, filter pairs and default extension of the save dialog for one output type.
struct OutputDialog {
    QString title;
    QStringList filter;
    QString extension;
};

OutputDialog outputDialog(int type)
{
    switch (type) {
    case 0:
        return {u"テキストに名前を付けて保存"_s, {u"テキストファイル (*.txt)"_s, u"*.txt"_s, u"すべてのファイル"_s, u"*.*"_s}, u"txt"_s};
    case 3:
        return {u"EXCELに名前を付けて保存"_s, {u"EXCELファイル (*.xlsx)"_s, u"*.xlsx"_s, u"すべてのファイル"_s, u"*.*"_s}, u"xlsx"_s};
    // Types 1 and 2 share the CSV dialog, tab-separated output included.
    default:
        return {u"CSVに名前を付けて保存"_s, {u"CSVファイル (*.csv)"_s, u"*.csv"_s, u"すべてのファイル"_s, u"*.*"_s}, u"csv"_s};
    }
}

const QStringList kSettingsFilter{u"設定ファイル(*.fls)"_s, u"*.fls"_s};

} // namespace

// Only the pattern is restored from the shared settings file; every other choice starts at its
// default with subfolders on, and the window is fixed at no less than 720 by 480.
frmFileList::frmFileList(SharedServices& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_prompt(services.platform.promptRef())
{
    setObjectName(u"frmFileList"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"ファイルリスト作成  "_s + services.main.F_GetDateText(false));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setCentralWidget(buildCentre());
    buildMenus();

    m_txtPattern->setText(modINI::F_ReadIni(kSection, u"Pattern"_s, u"*.*"_s, services.settingsFile));
    m_cboColumn->setCurrentIndex(0);
    S_SetFileType(0);
    S_SetUseSub(true);
    setFixedSize(sizeHint().expandedTo(QSize(720, 480)));
}

// Item list editing

QList<int> frmFileList::chosenCodes() const
{
    QList<int> codes;
    // Each list item holds a catalogue text, so its leading two digits give back the code.
    for (int i = 0; i < m_lstColumn->count(); ++i)
        codes.append(FileListItems::F_Code(m_lstColumn->item(i)->text()));
    return codes;
}

void frmFileList::S_Add()
{
    // Ten matches the COL_0 to COL_9 slots of a settings file.
    if (m_lstColumn->count() >= FileListItems::kMaxChosen) {
        m_prompt.message(this, u"項目は最大10個までです！"_s, MsgIcon::Exclamation);
        return;
    }
    m_lstColumn->addItem(m_cboColumn->currentText());
}

void frmFileList::S_AddCode(int code)
{
    // The combo is moved first so S_Add adds the catalogue text of code; the combo stays there
    // afterwards.
    m_cboColumn->setCurrentIndex(code);
    S_Add();
}

bool frmFileList::warnEmptyOrUnselected(const QString& empty, const QString& unselected)
{
    // Returns true after warning, so callers just return.
    if (m_lstColumn->count() == 0) {
        m_prompt.message(this, empty, MsgIcon::Exclamation);
        return true;
    }
    if (m_lstColumn->currentRow() < 0) {
        m_prompt.message(this, unselected, MsgIcon::Exclamation);
        return true;
    }
    return false;
}

void frmFileList::S_Delete()
{
    if (warnEmptyOrUnselected(u"削除する項目がありません！"_s, u"削除する項目を選択して下さい！"_s))
        return;
    const int row = m_lstColumn->currentRow();
    delete m_lstColumn->takeItem(row);
    // Keeps a selection on the same row, or on the new last row when the last one was removed.
    if (m_lstColumn->count() > 0)
        m_lstColumn->setCurrentRow(qMin(row, m_lstColumn->count() - 1));
}

void frmFileList::S_Clear()
{
    m_lstColumn->clear();
}

void frmFileList::S_Move(int step)
{
    if (warnEmptyOrUnselected(u"移動する項目がありません！"_s, u"移動する項目を選択して下さい！"_s))
        return;
    const int row = m_lstColumn->currentRow();
    const int other = row + step;
    // Moving past either end does nothing, without a warning.
    if (other < 0 || other >= m_lstColumn->count())
        return;
    // The same item object is taken out and put back, so its text is kept.
    QListWidgetItem* item = m_lstColumn->takeItem(row);
    m_lstColumn->insertItem(other, item);
    m_lstColumn->setCurrentRow(other);
}

void frmFileList::S_Recommend()
{
    m_lstColumn->clear();
    const QStringList catalogue = FileListItems::F_Catalogue();
    // Replaces the whole list; the combo is left on entry 15.
    for (int code : FileListItems::F_Recommended())
        m_lstColumn->addItem(catalogue[code]);
    m_cboColumn->setCurrentIndex(15);
}

// Options

void frmFileList::S_SetFileType(int type)
{
    // Out-of-range types are ignored, which also keeps the index into the four menu actions valid.
    if (type < 0 || type >= FileListSettings::kTypeCount)
        return;
    // The combo is set only when it differs, and the matching menu entry is checked either way, so
    // the two agree wherever the change began.
    if (m_cboFile->currentIndex() != type)
        m_cboFile->setCurrentIndex(type);
    m_mnuFileType[type]->setChecked(true);
}

void frmFileList::S_SetUseSub(bool on)
{
    // The same pairing for the checkbox and its menu entry.
    if (m_chkSub->isChecked() != on)
        m_chkSub->setChecked(on);
    m_mnuSub->setChecked(on);
}

void frmFileList::S_ChooseExtension()
{
    frmExtension dialog(m_prompt, this);
    // The extension dialog starts from the current pattern, and its result replaces it.
    m_txtPattern->setText(dialog.F_GetExtension(m_txtPattern->text()));
}

void frmFileList::S_Help()
{
    m_services.main.S_OpenHelp(u"[G]"_s, this);
}

void frmFileList::S_DropPaths(const QStringList& paths)
{
    // Only the first dropped path counts: a folder is opened itself, a file opens the folder
    // holding it.
    if (paths.isEmpty())
        return;
    const QFileInfo first(paths.first());
    m_pane->S_SetFolder(first.isDir() ? first.absoluteFilePath() : first.absolutePath());
}

// Output

QString frmFileList::listedFolder() const
{
    const QString folder = m_pane->folder();
    // The writer cuts this many characters off each path for relative items, so the folder must
    // end in "/"; "/" itself stays as it is.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

bool frmFileList::checkBeforeOutput()
{
    const QList<int> codes = chosenCodes();
    if (codes.isEmpty()) {
        m_prompt.message(this, u"出力項目を設定して下さい！"_s, MsgIcon::Exclamation);
        return false;
    }
    // A spacing item may follow a value but may not open the list.
    if (FileListItems::F_IsSpacing(codes.first())) {
        m_prompt.message(this, u"先頭に「項目間の調整」を持ってくることは出来ません！"_s, MsgIcon::Exclamation);
        return false;
    }
    if (!FileListCollector::F_PatternValid(m_txtPattern->text())) {
        m_prompt.message(this, u"拡張子が不正です！"_s, MsgIcon::Exclamation);
        m_txtPattern->setFocus();
        return false;
    }
    const QString folder = m_pane->folder();
    // A folder counts as a drive root when it is "/" or its mount root, with or without a trailing
    // slash; the question is asked only when subfolders are walked, and any answer but OK cancels.
    const bool root = folder == u"/"_s || MountedVolumes::F_RootOf(folder) == folder
                      || MountedVolumes::F_RootOf(folder) == folder + u'/';
    if (root && m_chkSub->isChecked()
        && m_prompt.message(this, u"ドライブのルートを指定していると、かなりの時間がかかる場合があります。\r\n"
                                  u"それでもよろしいですか？"_s,
                            MsgIcon::Question, MsgButtons::OkCancel) != MsgAnswer::Ok)
        return false;
    return true;
}

void frmFileList::setBusy(bool busy, const QString& caption)
{
    // The override cursor is pushed when busy and popped when idle, so calls must alternate.
    m_busy = busy;
    m_cmdOutput->setText(caption);
    m_cmdOutput->setEnabled(!busy);
    m_cmdStop->setEnabled(busy);
    m_prgList->setVisible(busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmFileList::S_Stop()
{
    // bStopFlg is on the search state handed to the walk, while m_stopped is checked as entries
    // are read in writeOutput.
    m_stopped = true;
    m_search.bStopFlg = true;
}

void frmFileList::S_Output()
{
    if (m_busy || !checkBeforeOutput())
        return;
    // Refreshed before its folder is read for the walk.
    m_pane->S_Refresh();
    // A stop left over from an earlier run must not end this one.
    m_stopped = false;
    setBusy(true, u"フォルダ解析中..."_s);
    const FileListCollector::Found found = FileListCollector::F_Collect(
        m_search, listedFolder(), m_txtPattern->text().trimmed(), m_chkSub->isChecked());
    setBusy(false, kOutputCaption);
    if (found.stopped) {
        m_prompt.message(this, u"ファイルリストの作成を中止しました。"_s, MsgIcon::Information);
        return;
    }
    // With nothing to write, no save dialog is shown.
    if (found.texts.isEmpty()) {
        m_prompt.message(this, u"リスト対象になるファイルがありませんでした。"_s, MsgIcon::Information);
        return;
    }
    const QString path = askOutputPath();
    if (path.isEmpty())
        return;
    setBusy(true, u"出力中..(&E)"_s);
    writeOutput(path, found.texts, found.paths);
    setBusy(false, kOutputCaption);
    QString error;
    // The pattern is stored once writing has been tried, whatever its result; a run stopped or
    // cancelled before the save dialog stores nothing.
    if (!modINI::F_WriteIni(kSection, u"Pattern"_s, m_txtPattern->text(), m_services.settingsFile, &error))
        m_prompt.message(this, u"設定を保存できませんでした。\r\n"_s + error, MsgIcon::Exclamation);
}

QString frmFileList::askOutputPath()
{
    const OutputDialog dialog = outputDialog(m_cboFile->currentIndex());
    // A cancelled dialog gives an empty list, and value(0) then gives an empty path.
    return m_services.file
        .F_GetFileDialog(false, this, dialog.filter, m_prompt.currentFolder(), dialog.title, dialog.extension, false)
        .value(0);
}

void frmFileList::writeOutput(const QString& path, const QStringList& texts, const QList<QByteArray>& paths)
{
    QList<FileListEntry> entries;
    entries.reserve(texts.size());
    // texts and paths are read pairwise, so paths must hold at least as many items as texts.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        entries.append(FileListEntry::F_Read(texts[i], paths[i]));
        // After every 512th entry pending events run, so a Stop click or a close can set
        // m_stopped; a stop here writes nothing.
        if (i % 512 == 511) {
            QCoreApplication::processEvents();
            if (m_stopped) {
                m_prompt.message(this, u"ファイルリストの作成を中止しました。"_s, MsgIcon::Information);
                return;
            }
        }
    }
    const int type = m_cboFile->currentIndex();
    const FileListWriter writer(chosenCodes(), std::move(entries), listedFolder());
    QString error;
    // The spreadsheet takes the sheet codes and unpadded rows and needs no text encoding.
    if (type == 3) {
        error = FileListSheet::F_Write(path, writer.F_SheetCodes(), writer.F_SheetRows());
        if (!error.isEmpty())
            m_prompt.message(this, kFailed + u"\r\n\r\n"_s + error, MsgIcon::Critical);
        else
            m_prompt.message(this, kSaved, MsgIcon::Information);
        return;
    }
    const QStringList lines = type == 0 ? writer.F_TextLines(error)
                                        : writer.F_SeparatedLines(type == 1 ? u',' : u'\t', error);
    if (!error.isEmpty()) {
        m_prompt.message(this, kFailed + u"\r\n\r\n"_s + error, MsgIcon::Critical);
        return;
    }
    const QString content = FileListWriter::F_Content(lines);
    // Code page 932 is tried first; UTF-8 with a byte order mark is used only when the user
    // agrees.
    TextCodec::Encoded encoded = TextCodec::encode(content, TextEncoding::Cp932);
    if (!encoded.ok) {
        // Names from other systems may hold characters code page 932 lacks; UTF-8 keeps them.
        if (m_prompt.message(this, u"「%1」はShift_JISで保存できません。\r\nUTF-8で保存しますか？"_s.arg(encoded.badCharacter),
                             MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
        encoded = TextCodec::encode(content, TextEncoding::Utf8Bom);
    }
    // EILSEQ is reported when even the UTF-8 form could not be encoded.
    error = encoded.ok ? AtomicFile::F_Replace(path, encoded.bytes) : AtomicFile::F_SystemError(EILSEQ);
    if (error.isEmpty())
        m_prompt.message(this, kSaved, MsgIcon::Information);
    else if (type == 0)
        m_prompt.message(this, kFailed + u"\r\n"_s + error, MsgIcon::Critical);
    else
        m_prompt.message(this, u"ファイルの保存に失敗しました！\r\n"_s + error, MsgIcon::Critical);
}

// Settings files

void frmFileList::S_SaveSettings()
{
    const QString path = m_services.file
        .F_GetFileDialog(false, this, kSettingsFilter, m_prompt.currentFolder(), u"設定ファイルを保存"_s, u"fls"_s, false)
        .value(0);
    if (path.isEmpty())
        return;
    FileListSettings settings;
    settings.useSub = m_chkSub->isChecked();
    settings.fileType = m_cboFile->currentIndex();
    // At most ten codes are stored, matching the ten COL_ keys of a settings file.
    settings.codes = chosenCodes().mid(0, FileListItems::kMaxChosen);
    settings.folder = m_pane->folder();
    settings.pattern = m_txtPattern->text();
    const QString error = FileListSettings::F_Write(path, settings);
    if (!error.isEmpty())
        m_prompt.message(this, error, MsgIcon::Exclamation);
}

void frmFileList::S_LoadSettings()
{
    const QString path = m_services.file
        .F_GetFileDialog(true, this, kSettingsFilter, m_prompt.currentFolder(), u"設定ファイルを開く"_s, QString(), false)
        .value(0);
    if (path.isEmpty())
        return;
    QString error;
    // F_Read keeps only codes below the catalogue's size and a type in range, so the catalogue
    // indexing below stays valid.
    const FileListSettings settings = FileListSettings::F_Read(path, error);
    if (!error.isEmpty()) {
        m_prompt.message(this, error, MsgIcon::Exclamation);
        return;
    }
    S_SetUseSub(settings.useSub);
    S_SetFileType(settings.fileType);
    const QStringList catalogue = FileListItems::F_Catalogue();
    for (int code : settings.codes)
        m_lstColumn->addItem(catalogue[code]);
    // A saved folder that no longer exists leaves the pane where it is.
    if (!settings.folder.isEmpty() && QFileInfo(settings.folder).isDir())
        m_pane->S_SetFolder(settings.folder);
    m_txtPattern->setText(settings.pattern);
}

// Events

bool frmFileList::eventFilter(QObject* watched, QEvent* event)
{
    // Drops may land on the list or its viewport, but keys are handled for the list only.
    const bool onList = watched == m_lstColumn || watched == m_lstColumn->viewport();
    if (watched == m_lstColumn && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Insert) {
            // Insert adds a spaces item, Shift+Insert a hyphens item.
            S_AddCode(key->modifiers() & Qt::ShiftModifier ? FileListItems::kHyphens : FileListItems::kSpaces);
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            S_Delete();
            return true;
        }
    }
    if (onList && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        auto* drag = static_cast<QDropEvent*>(event);
        // Drags are accepted only when they carry local paths; others go on to the default
        // handling.
        if (!DroppedFiles::F_LocalPaths(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
    }
    if (onList && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        S_DropPaths(DroppedFiles::F_LocalPaths(drop->mimeData()));
        // A drop is always consumed; an empty path list changes nothing.
        drop->acceptProposedAction();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmFileList::closeEvent(QCloseEvent* event)
{
    // The walk runs inside this window's handlers; closing now would pull the window from
    // under it. Stop it and let the user close again.
    if (m_busy) {
        S_Stop();
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
