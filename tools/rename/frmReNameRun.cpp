// The batches: renaming, undo, attributes and time stamps.
#include "tools/rename/frmReName.h"

#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "common/clsDTPicker.h"
#include "common/clsFileDate.h"
#include "platform/FileAttributes.h"
#include "platform/IClock.h"
#include "platform/IPrompt.h"
#include "tools/rename/ReNameBatch.h"
#include "tools/rename/ReNameLog.h"
#include "tools/rename/ReNamePlan.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The count must exceed this, so 101 files show the busy pointer and 100 do not.
constexpr int kHourglassFrom = 100;   // files; fewer go by too fast to need it

const QString kChooseFiles = u"変換するファイルを選択してください"_s;
const QString kEnterText = u"文字列を入力してください"_s;

// The busy pointer for as long as a long batch runs.
class Hourglass {
public:
    // The constructor and destructor pair up, so the pointer is restored on every exit from the
    // scope, early returns included.
    explicit Hourglass(bool on) : m_on(on)
    {
        if (m_on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Hourglass()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
    }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    bool m_on;
};

}  // namespace

void frmReName::warn(const QString& text)
{
    m_prompt.message(this, text, MsgIcon::Exclamation);
}

void frmReName::inform(const QString& text)
{
    m_prompt.message(this, text, MsgIcon::Information);
}

QString frmReName::logPath() const
{
    // The log file name comes from today's date by the platform clock, so each day writes to its
    // own log in the data folder.
    return m_services.dataFolder + ReNameLog::F_FileName(m_services.platform.clockRef().now().date());
}

ReNameNaming::Options frmReName::options() const
{
    ReNameNaming::Options o;
    o.mode = m_cboMode->currentIndex();
    o.text = m_txtString->text();
    o.search = m_txtSearch->text();
    // A start that does not parse becomes 1; S_ReName refuses such a start before a batch, so the
    // fallback only reaches the preview.
    o.start = ReNameNaming::F_ParseStart(m_txtStart->text()).value_or(1);
    o.digits = m_cboDigits->currentIndex();
    o.extension = m_txtExt->text();
    o.special = m_cboSP->currentIndex();
    return o;
}

// The checks of the boxes, in order; each failing one says so and stops the batch.
bool frmReName::checkBoxes(const ReNameNaming::Options& o)
{
    // Warns, moves the focus to the box at fault when one is given, and returns false for the
    // caller to pass on.
    auto refuse = [this](const QString& text, QWidget* focus) {
        warn(text);
        if (focus)
            focus->setFocus();
        return false;
    };
    auto ask = [this](const QString& text) {
        return m_prompt.message(this, text, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
    };
    switch (o.mode) {
    case ReNameNaming::TextNumber:
    case ReNameNaming::NumberText:
        // An empty text is allowed for the numbered modes only after the user agrees to plain
        // numbers; a No refuses.
        if (o.text.trimmed().isEmpty() && !ask(u"文字列が空です。連番だけでよいですか？"_s))
            return refuse(kEnterText, m_txtString);
        // The digit count is checked against the number of targets, so a list too long for the
        // chosen width is stopped here.
        if (ReNameNaming::F_DigitsTooFew(o, m_lstFile->count()))
            return refuse(u"ファイル数が指定の桁数を超えています"_s, m_cboDigits);
        return true;
    case ReNameNaming::TextName:
    case ReNameNaming::NameText:
        if (o.text.trimmed().isEmpty())
            return refuse(kEnterText, m_txtString);
        return true;
    case ReNameNaming::Replace:
        // The search text is not trimmed, so a search made only of spaces is accepted.
        if (o.search.isEmpty())
            return refuse(u"置換元の文字列を入力してください"_s, m_txtSearch);
        if (o.text.trimmed().isEmpty() && !ask(u"置換後の文字列が空ですが、よろしいですか？"_s))
            return refuse(u"置換後の文字列を入力してください"_s, m_txtString);
        return true;
    case ReNameNaming::ExtensionOnly:
        if (o.extension.trimmed().isEmpty())
            return refuse(u"変換後の拡張子を入力してください"_s, m_txtExt);
        return true;
    default:
        return true;
    }
}

void frmReName::S_ReName()
{
    if (m_lstFile->count() == 0) {
        warn(kChooseFiles);
        return;
    }
    if (!ReNameNaming::F_ParseStart(m_txtStart->text())) {
        warn(u"開始数です"_s);
        m_txtStart->setFocus();
        return;
    }
    const ReNameNaming::Options o = options();
    const bool special = o.mode == ReNameNaming::Special;
    // The special conversion has no boxes to check and goes straight to the plan.
    if (!special && !checkBoxes(o))
        return;
    runBatch(o, special);
}

void frmReName::runBatch(const ReNameNaming::Options& o, bool special)
{
    const ReNamePlan plan(m_pane->folder(), o, targetItems());
    // The plan is checked as a whole first, so clashing or existing names stop the batch before
    // any file is renamed.
    if (const QString fault = plan.F_Check(); !fault.isEmpty()) {
        warn(fault);
        return;
    }
    ReNameBatch::Result result;
    {
        // The inner block ends the busy pointer before the list is refilled and the message is
        // shown.
        const Hourglass busy(!special && m_lstFile->count() > kHourglassFrom);
        ReNameLog log(logPath());
        // The batch writes under the next number; m_batchNo itself rises only once the batch has
        // run.
        result = ReNameBatch().F_Run(plan, log, m_batchNo + 1);
        if (result.ran)
            m_batchLog = log.path();
    }
    // The number rises only for a batch that really ran, so the undo finds the batch just run.
    if (result.ran) {
        ++m_batchNo;
        m_cmdUndo->setEnabled(true);
    }
    // The list is refilled even after an error, so it shows the folder as it now stands.
    afterBatch();
    if (!result.error.isEmpty()) {
        warn(special ? result.error + u"\r\n\r\n一括リネーム失敗"_s : result.error);
        return;
    }
    inform(u"一括リネーム終了"_s);
}

void frmReName::afterBatch()
{
    m_pane->S_Refresh();
    m_lstFile->clear();
    fillFromFileBox(false);
}

void frmReName::S_Undo()
{
    // Undo is switched off first, so the same batch cannot be undone twice, even when reading the
    // log fails.
    m_cmdUndo->setEnabled(false);
    QList<ReNameLog::Pair> pairs;
    QString error;
    // The log of the last batch in this window is read; with none, today's log is used, and
    // section m_batchNo is the one replayed.
    if (!ReNameLog::F_ReadSection(m_batchLog.isEmpty() ? logPath() : m_batchLog, m_batchNo, pairs, error)) {
        warn(error);
        return;
    }
    ReNameBatch::Result result;
    {
        const Hourglass busy(pairs.size() > kHourglassFrom);
        result = ReNameBatch().F_Undo(pairs);
    }
    afterBatch();
    if (!result.error.isEmpty()) {
        warn(result.error);
        return;
    }
    inform(u"アンドゥ終了"_s);
}

void frmReName::S_SetAttributes()
{
    const QList<ReNameItem> items = targetItems();
    if (items.isEmpty()) {
        warn(kChooseFiles);
        return;
    }
    const QByteArray folder = QFile::encodeName(m_pane->folder() + u'/');
    const bool readOnly = m_chkAttr[0]->isChecked();
    // Stops at the first failure; files earlier in the list keep their new setting.
    for (const ReNameItem& item : items) {
        if (const QString error = FileAttributes::F_SetReadOnly(folder + item.raw, readOnly); !error.isEmpty()) {
            warn(u"一括属性変更失敗\r\n\r\n"_s + item.name + u"\r\n"_s + error);
            return;
        }
    }
    inform(u"一括属性変更終了"_s);
}

void frmReName::S_SetTimeStamps()
{
    // Only rows 1 and 2 of the boxes and pickers are used here.
    const bool write = m_chkStamp[1]->isChecked();
    const bool access = m_chkStamp[2]->isChecked();
    if (!write && !access) {
        warn(u"どの日時を変更するかチェックが入っていません！"_s);
        m_chkStamp[1]->setFocus();
        return;
    }
    const QList<ReNameItem> items = targetItems();
    if (items.isEmpty()) {
        warn(kChooseFiles);
        return;
    }
    clsFileDate stamps;
    auto chosen = [this](int row) {
        // Each stamp joins the date picker's date with the time picker's time of the same row.
        return QDateTime(m_datePickers[row]->Value().date(), m_timePickers[row]->Value().time());
    };
    if ((write && !stamps.F_SetInitWriteSystemTime(chosen(1)))
        || (access && !stamps.F_SetInitAccessSystemTime(chosen(2)))) {
        warn(u"一括タイムスタンプ変更失敗\r\n\r\n日付と時刻が正しくありません。"_s);
        return;
    }
    const QString folderText = m_pane->folder() + u'/';
    const QByteArray folder = QFile::encodeName(folderText);
    QString failures;
    // Unlike attributes, every file is tried and all failures are gathered into one warning.
    for (const ReNameItem& item : items)
        if (!stamps.F_SetFileTimeStampB(folder + item.raw, false, write, access))
            failures += folderText + item.name + u" のタイムスタンプ変更に失敗！\r\n"_s;
    if (!failures.isEmpty()) {
        warn(failures);
        return;
    }
    inform(u"一括タイムスタンプ変更終了"_s);
}
