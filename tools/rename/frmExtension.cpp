/*
 * Modal dialog that builds a ";"-joined pattern list. S_Prepare fills the catalogue and splits the
 * current pattern into list rows. The buttons add a pattern from the catalogue or from the box
 * (the box only after F_CheckBox passes), delete the selected rows or clear them. S_Apply joins
 * the rows into m_result and accepts; Cancel or closing leaves m_result as S_Prepare set it. The
 * event filter makes letter keys jump within the catalogue and checks the box when focus leaves
 * it.
 */
#include "tools/rename/frmExtension.h"

#include "platform/IPrompt.h"
#include "tools/rename/ExtensionCatalogue.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The style hint and fixed pitch let Qt pick another monospace font when the named one is missing.
QFont fixedFont()
{
    QFont font(u"ＭＳ ゴシック"_s);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

}  // namespace

frmExtension::frmExtension(IPrompt& prompt, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_prompt(prompt)
{
    setObjectName(u"frmExtension"_s);
    setWindowTitle(u"拡張子選択画面"_s);
    setModal(true);

    m_catalogue = new QComboBox(this);
    m_catalogue->setObjectName(u"cboExtension"_s);
    m_catalogue->setToolTip(u"追加元の拡張子一覧です"_s);
    m_catalogue->setFont(fixedFont());
    m_catalogue->installEventFilter(this);
    // The box starts as "*.*".
    m_box = new QLineEdit(u"*.*"_s, this);
    m_box->setObjectName(u"txtExtension"_s);
    m_box->setToolTip(u"指定用拡張子を入力して下さい"_s);
    m_box->installEventFilter(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(u"lstExtension"_s);
    m_list->setToolTip(u"拡張子の一覧です"_s);
    // Extended selection lets S_Delete remove several rows at once.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setFont(fixedFont());

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_catalogue);
    buttons->addWidget(m_box);
    buttons->addWidget(button(u"上の拡張子リストから追加(&A)"_s, u"cmdAdd(0)"_s,
                              u"上の拡張子リストから拡張子を追加します（Alt+A）"_s, &frmExtension::S_AddFromCatalogue));
    buttons->addWidget(button(u"上のテキストボックスから追加"_s, u"cmdAdd(1)"_s,
                              u"入力した拡張子をリストへ追加します"_s, &frmExtension::S_AddFromBox));
    buttons->addWidget(button(u"左のリストから削除(&D)"_s, u"cmdDelete"_s,
                              u"左のリストから拡張子を削除します(Alt+D)"_s, &frmExtension::S_Delete));
    buttons->addWidget(button(u"左のリストをクリア"_s, u"cmdClear"_s, u"左のリストをクリアします"_s, &frmExtension::S_Clear));
    buttons->addStretch(1);
    buttons->addWidget(button(u"反映(&E)"_s, u"cmdOK"_s, u"変更内容を登録します(Alt+E)"_s, &frmExtension::S_Apply));
    m_cancel = button(u"キャンセル(&C)"_s, u"cmdCancel"_s, u"変更内容をキャンセルします(Alt+C)"_s, &frmExtension::reject);
    buttons->addWidget(m_cancel);

    auto* row = new QHBoxLayout(this);
    row->addWidget(m_list, 1);
    row->addLayout(buttons);
    m_list->setMinimumWidth(160);
    m_catalogue->setMinimumWidth(220);
    // Fixed at the layout's size hint, but never smaller than 440 by 300.
    setFixedSize(sizeHint().expandedTo(QSize(440, 300)));
}

QPushButton* frmExtension::button(const QString& caption, const QString& name, const QString& tip,
                                  void (frmExtension::*run)())
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setToolTip(tip);
    // Without auto-default a focused button does not become the default, so Enter in the box does
    // not click it.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, run);
    return b;
}

void frmExtension::S_Prepare(const QString& current)
{
    // Set before the dialog is shown, so a cancel or close returns the pattern unchanged.
    m_result = current;
    m_catalogue->clear();
    m_catalogue->addItems(ExtensionCatalogue::entries());
    m_catalogue->setCurrentIndex(0);
    m_list->clear();
    // "*.*" stands for every file and leaves the list empty; "*.jpg;*.gif" gives two rows, and
    // SkipEmptyParts drops the gap in "*.jpg;;*.gif".
    if (current.trimmed() != u"*.*"_s)
        for (const QString& part : current.split(u';', Qt::SkipEmptyParts))
            m_list->addItem(part);
}

QString frmExtension::F_GetExtension(const QString& current)
{
    S_Prepare(current);
    exec();
    return m_result;
}

void frmExtension::addPattern(const QString& pattern)
{
    // Duplicates are found without regard to case: "*.JPG" is not added when "*.jpg" is already
    // listed.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->text().compare(pattern, Qt::CaseInsensitive) == 0)
            return;
    m_list->addItem(pattern);
}

void frmExtension::S_AddFromCatalogue()
{
    addPattern(ExtensionCatalogue::F_PatternOf(m_catalogue->currentText()));
}

void frmExtension::S_AddFromBox()
{
    // F_CheckBox has already warned and put focus back in the box.
    if (!F_CheckBox())
        return;
    addPattern(m_box->text());
    m_box->setFocus();
}

void frmExtension::S_Delete()
{
    // Rows go from the end backwards so earlier indices stay valid. The old current row is then
    // clamped: with rows 0 to 4, current row 4, and rows 3 and 4 deleted, the count is 3 and the
    // current row becomes 2.
    int current = m_list->currentRow();
    for (int i = m_list->count() - 1; i >= 0; --i)
        if (m_list->item(i)->isSelected())
            delete m_list->takeItem(i);
    if (m_list->count() == 0)
        return;
    current = std::clamp(current, 0, m_list->count() - 1);
    m_list->setCurrentRow(current);
}

void frmExtension::S_Clear()
{
    m_list->clear();
}

void frmExtension::S_Apply()
{
    // An empty list is refused and the dialog stays open.
    if (m_list->count() == 0) {
        m_prompt.message(this, u"拡張子が正しく設定されていません！"_s, MsgIcon::Exclamation);
        return;
    }
    QStringList patterns;
    for (int i = 0; i < m_list->count(); ++i)
        patterns.append(m_list->item(i)->text());
    m_result = patterns.join(u';');
    accept();
}

bool frmExtension::F_CheckBox()
{
    const QString trimmed = m_box->text().trimmed();
    m_box->setText(trimmed);
    if (ExtensionCatalogue::F_IsValidPattern(trimmed))
        return true;
    // The flag stops the focus loss caused by the message box from running a second check through
    // eventFilter.
    m_checking = true;
    m_prompt.message(this, u"拡張子は *.aaa のように記述して下さい"_s, MsgIcon::Exclamation);
    m_box->setFocus();
    m_box->selectAll();
    m_checking = false;
    return false;
}

bool frmExtension::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_catalogue && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only A to Z with no modifier other than Shift. The key is returned as handled even when
        // no entry matches, so the combo box's own keyboard search never runs.
        if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z && !(key->modifiers() & ~Qt::ShiftModifier)) {
            const int index = ExtensionCatalogue::F_IndexForLetter(ExtensionCatalogue::entries(),
                                                                   QChar(u'A' + (key->key() - Qt::Key_A)));
            if (index >= 0)
                m_catalogue->setCurrentIndex(index);
            return true;
        }
    }
    if (watched == m_box && event->type() == QEvent::FocusOut && !m_checking) {
        // Leaving for Cancel, or for another window (the message box itself), does not check.
        const QWidget* next = QApplication::focusWidget();
        // Only checks when focus moves to another widget of this same visible dialog; Cancel is
        // left out so a wrong pattern does not block leaving.
        if (next && next != m_cancel && next->window() == this && isVisible())
            F_CheckBox();
    }
    return QDialog::eventFilter(watched, event);
}
