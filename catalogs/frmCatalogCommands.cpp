// The catalog window's commands: showing, writing, adding, deleting, searching, sorting, the
// edit commands, CSV export and printing.
#include "catalogs/frmCatalog.h"

#include "catalogs/CatalogCsv.h"
#include "catalogs/frmCatalogPrint.h"
#include "common/SharedServices.h"
#include "platform/AtomicFile.h"
#include "platform/IPrompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Sets the application's wait cursor for the lifetime of one scope and restores it in the
// destructor, so every return path out of that scope, early ones included, puts the cursor back.
// Copying is deleted because a copy would restore the cursor a second time.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// The common error path of every command below: an exclamation message box through the window's
// prompt service.
void frmCatalog::warn(const QString& text)
{
    m_prompt.message(this, text, MsgIcon::Exclamation);
}

void frmCatalog::setPlainTitle()
{
    setWindowTitle(m_layout.title);
}

// Builds an empty record from the layout and lets the store fill it from its current position. A
// read error is shown, but the form is still filled with whatever the record then holds, and the
// position label is updated only when it exists.
void frmCatalog::S_ShowRecord()
{
    CatalogRecord record(m_layout);
    const QString error = m_store.F_Read(record);
    if (!error.isEmpty())
        warn(error);
    fillForm(record);
    if (m_lblPos)
        m_lblPos->setText(m_store.positionText());
}

// m_editors is indexed by field number in the same order as m_layout.fields. The widget's type
// picks which record accessor is used, and a widget of any other type is left as it is.
void frmCatalog::fillForm(const CatalogRecord& record)
{
    for (int field = 0; field < m_editors.size(); ++field) {
        QWidget* widget = m_editors.at(field);
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setText(record.shownText(field));
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->setCurrentIndex(record.listIndex(field));
        else if (auto* check = qobject_cast<QCheckBox*>(widget))
            check->setChecked(record.flag(field) != 0);
    }
}

void frmCatalog::focusField(int field)
{
    showFieldOf(field);
    if (QWidget* widget = editor(field))
        widget->setFocus(Qt::OtherFocusReason);
}

// Checks the required fields in layout order and stops at the first empty one, so at most one
// message appears. Text of spaces only counts as empty. Only line edits are checked: a required
// field whose editor is not a QLineEdit always passes.
bool frmCatalog::requiredFilled()
{
    for (const CatalogRequired& required : m_layout.required) {
        auto* edit = qobject_cast<QLineEdit*>(editor(required.field));
        if (edit && edit->text().trimmed().isEmpty()) {
            warn(required.message);
            // Focus moves to the empty field only when focusesRequiredField() says so; the message
            // appears either way.
            if (focusesRequiredField())
                focusField(required.field);
            return false;
        }
    }
    return true;
}

// Copies the editors into record field by field and stops at the first field that fails, leaving
// record partly filled; the caller must then drop it rather than write it.
bool frmCatalog::formRecord(CatalogRecord& record)
{
    for (int field = 0; field < m_editors.size(); ++field) {
        const CatalogField& f = m_layout.fields.at(field);
        QWidget* widget = m_editors.at(field);
        // A check box becomes a 1/0 flag and skips the length check, which applies only to text.
        if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            record.setFlag(field, check->isChecked() ? 1 : 0);
            continue;
        }
        QString text;
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            text = edit->text();
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            text = combo->currentText();
        // A text that does not fit its field would lose its end: the user shortens it instead.
        QString bad;
        // F_StoredLength returns a negative length when a character cannot be stored at all and
        // names it in bad; otherwise its byte count is compared with the field width. Per the
        // message, full-width characters count two bytes: with a width of 10, five of them (10
        // bytes) fit and six (12) are refused.
        const qsizetype bytes = CatalogRecord::F_StoredLength(text, &bad);
        QString error;
        if (bytes < 0)
            error = u"「%1」の「%2」は保存できない文字です。"_s.arg(f.caption, bad);
        else if (bytes > f.width)
            error = u"「%1」は %2 バイトまでです（全角文字は 2 バイト）。\r\n今は %3 バイトあります。"_s.arg(f.caption)
                        .arg(f.width)
                        .arg(bytes);
        else
            error = record.setText(field, text);
        // Any of the three failures (unstorable character, too long, or setText's own error) is
        // shown and focuses the offending field.
        if (!error.isEmpty()) {
            warn(error);
            focusField(field);
            return false;
        }
    }
    return true;
}

// Three stages, each able to stop before the store is touched: required fields, conversion of the
// form into a record, then the write itself.
void frmCatalog::S_WriteRecord()
{
    if (!requiredFilled())
        return;
    CatalogRecord record(m_layout);
    if (!formRecord(record))
        return;
    const QString error = m_store.F_Write(record);
    if (!error.isEmpty())
        warn(error);
}

// Each record command moves the store first and then redraws the form from the store's new current
// record.
void frmCatalog::S_NewRecord()
{
    m_store.S_New();
    S_ShowRecord();
}

void frmCatalog::S_First()
{
    m_store.S_First();
    S_ShowRecord();
}

void frmCatalog::S_Previous()
{
    m_store.S_Previous();
    S_ShowRecord();
}

void frmCatalog::S_Next()
{
    m_store.S_Next();
    S_ShowRecord();
}

void frmCatalog::S_Last()
{
    m_store.S_Last();
    S_ShowRecord();
}

// Any answer other than Ok, closing the box included, leaves the record untouched.
void frmCatalog::S_DeleteRecord()
{
    if (m_prompt.message(this, u"現在表示されているレコードを削除します。"_s, MsgIcon::Question, MsgButtons::OkCancel,
                         u"レコード削除"_s)
        != MsgAnswer::Ok)
        return;
    setWindowTitle(u"削除中"_s);
    const QString error = m_store.F_Delete();
    if (!error.isEmpty())
        warn(error);
    // The form shows whatever record the store stands on after the delete, and it is redrawn even
    // when the delete failed.
    S_ShowRecord();
    setPlainTitle();
}

// An empty key is refused before the title changes or the store is searched. A hit names both a
// record and a field: the store moves to the record, then the field holding the key gets the
// focus.
void frmCatalog::S_Search()
{
    const QString key = m_txtKey->text();
    if (key.isEmpty()) {
        warn(u"キーワードが入力されていません"_s);
        m_txtKey->setFocus(Qt::OtherFocusReason);
        return;
    }
    setWindowTitle(u"検索中"_s);
    std::optional<CatalogStore::Hit> hit;
    const QString error = m_store.F_Find(key, hit);
    if (!error.isEmpty()) {
        warn(error);
    } else if (hit) {
        m_store.S_Go(hit->record);
        S_ShowRecord();
        focusField(hit->field);
    } else {
        m_prompt.message(this, u"キーワードは見つかりませんでした。"_s, MsgIcon::Information);
    }
    // Reached on all three outcomes (error, hit, no hit), so the working title never stays.
    setPlainTitle();
}

// sortKey must be a valid index into m_layout.sortKeys; it selects which field the store sorts on.
// An empty store is refused before the wait cursor appears.
void frmCatalog::S_Sort(int sortKey)
{
    if (m_store.count() == 0) {
        warn(u"並び替えるデータがありません。"_s);
        return;
    }
    WaitCursor wait;
    // Lets the event loop run once so the wait cursor is actually shown before the sort blocks the
    // loop.
    QCoreApplication::processEvents();
    const QString error = m_store.F_Sort(m_layout.sortKeys.at(sortKey).field);
    if (!error.isEmpty())
        warn(error);
    S_ShowRecord();
}

// Acts on m_current, the line edit last marked as current; with none set nothing happens. Command
// 0 is undo, 1 cut, 2 copy, 3 paste, 4 delete the selection; any other number is ignored.
void frmCatalog::editCommand(int command)
{
    QLineEdit* edit = m_current;
    if (!edit)
        return;
    switch (command) {
    case 0:
        edit->undo();
        break;
    case 1:
        edit->cut();
        break;
    case 2:
        // The clipboard is cleared first, so copying with nothing selected empties it instead of
        // leaving older text behind.
        QGuiApplication::clipboard()->clear();
        if (edit->hasSelectedText())
            QGuiApplication::clipboard()->setText(edit->selectedText());
        break;
    case 3:
        edit->paste();
        break;
    case 4:
        if (edit->hasSelectedText())
            edit->del();
        break;
    default:
        break;
    }
}

// Asks for a save name, reads every record from the store, and writes the CSV bytes through
// AtomicFile::F_Replace. A cancelled dialog comes back empty and is answered with the same warning
// as a bad name.
void frmCatalog::S_MakeCsv()
{
    FileDialogRequest request;
    request.open = false;
    // Filters come in caption/pattern pairs: CSV files first, then all files.
    request.filters = {u"CSVファイル (*.csv)"_s, u"*.csv"_s, u"すべてのファイル"_s, u"*.*"_s};
    request.initialFolder = m_prompt.currentFolder();
    request.title = u"CSVに名前を付けて保存"_s;
    request.defaultExtension = u"csv"_s;
    const QStringList chosen = m_prompt.fileDialog(this, request);
    if (chosen.isEmpty() || chosen.first().isEmpty()) {
        warn(u"ファイル名が不正です。"_s);
        return;
    }
    setWindowTitle(u"CSVファイル作成中"_s);
    QList<CatalogRecord> records;
    QString error = m_store.F_ReadAll(records);
    if (!error.isEmpty()) {
        warn(error);
        return;
    }
    error = AtomicFile::F_Replace(chosen.first(), CatalogCsv::F_Bytes(records));
    if (!error.isEmpty()) {
        warn(u"CSV保存失敗！\r\n\r\n"_s + error);
        return;
    }
    m_prompt.message(this, u"作成完了"_s, MsgIcon::Information);
    setPlainTitle();
}

// A new dialog each time, run modally, so no print option carries over from one run to the next.
void frmCatalog::S_Print()
{
    frmCatalogPrint dialog(m_prompt, m_store, this);
    dialog.exec();
}
