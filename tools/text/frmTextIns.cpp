/*
 * A tool dialog that lists emoticons by kind and puts the chosen one into a plain text area.
 * Picking a kind refills the list; a double-click or the insert button replaces the area's
 * selection with the face once the optional guard agrees, and emits inserted with the text as it
 * was before. done drops the area so nothing goes in after closing, and S_FormLoad runs a local
 * modal instance until it closes.
 */
#include "tools/text/frmTextIns.h"

#include "common/clsControl.h"

#include "common/ListLineDelegate.h"
#include "platform/IPrompt.h"
#include "tools/text/EmoticonList.h"
#include "tools/text/TextAreaEdit.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

// A tool window with only a title and a close button.
frmTextIns::frmTextIns(QPlainTextEdit* textArea, IPrompt& prompt, QWidget* editor)
    : QDialog(editor, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_prompt(prompt), m_area(textArea), m_editor(editor)
{
    setObjectName(u"frmTextIns"_s);
    setWindowTitle(u"顔文字挿入"_s);
    QFont gothic(u"ＭＳ ゴシック"_s);
    gothic.setPointSize(10);

    m_cboKind = new QComboBox(this);
    m_cboKind->setObjectName(u"cboKind"_s);
    m_cboKind->setToolTip(u"文字列の種類を選択して下さい"_s);
    m_cboKind->addItems(EmoticonList::kinds());
    m_lstText = new QListWidget(this);
    m_lstText->setObjectName(u"lstText"_s);
    m_lstText->setToolTip(u"挿入文字列を選択して下さい"_s);
    m_lstText->setFont(gothic);
    // Faces mix kana, Cyrillic and symbols that come from fallback fonts standing taller than the
    // list's own font; a little room keeps their tops from being cut.
    ListLineDelegate::of(m_lstText)->setLineHeight(QFontMetrics(gothic).height() + 4);
    auto* insert = clsControl::F_NewButton(u"挿入(&E)"_s, u"cmdInsert"_s, u"選択文字列を挿入します(Alt+E)"_s, this);
    auto* close = clsControl::F_NewButton(u"閉じる(&X)"_s, u"cmdClose"_s, u"この画面を閉じます(Alt+X)"_s, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_cboKind, 0, 0, 1, 2);
    grid->addWidget(m_lstText, 1, 0, 1, 2);
    grid->addWidget(insert, 2, 0);
    grid->addWidget(close, 2, 1);

    connect(m_cboKind, &QComboBox::currentIndexChanged, this, &frmTextIns::S_SelectKind);
    connect(m_lstText, &QListWidget::itemDoubleClicked, this, &frmTextIns::S_Insert);
    connect(insert, &QPushButton::clicked, this, &frmTextIns::S_Insert);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // addItems on the empty combo already moved its index to 0 before the connect, so the first
    // list is filled explicitly.
    S_SelectKind(0);
    setFixedSize(280, 320);
}

void frmTextIns::S_FormLoad(QPlainTextEdit* textArea, IPrompt& prompt, QWidget* editor)
{
    // The dialog lives on the stack; exec blocks until it closes.
    frmTextIns dialog(textArea, prompt, editor);
    dialog.exec();
}

void frmTextIns::setInsertGuard(InsertGuard guard)
{
    m_guard = std::move(guard);
}

void frmTextIns::S_SelectKind(int kind)
{
    m_lstText->clear();
    m_lstText->addItems(EmoticonList::faces(kind));
    if (m_lstText->count() > 0)
        m_lstText->setCurrentRow(0);
}

// Checks in order: no selection warns; a missing or read-only area returns silently; then the
// guard may refuse. The text is taken before the replacement so the signal carries the previous
// state.
void frmTextIns::S_Insert()
{
    const QList<QListWidgetItem*> chosen = m_lstText->selectedItems();
    if (chosen.isEmpty()) {
        m_prompt.message(this, u"文字列を選択して下さい！"_s, MsgIcon::Exclamation);
        return;
    }
    if (!m_area || m_area->isReadOnly())
        return;
    const QString face = chosen.first()->text();
    if (m_guard && !m_guard(face))
        return;
    const QString before = TextAreaEdit::text(m_area);
    TextAreaEdit::replaceSelection(m_area, face, false);
    Q_EMIT inserted(before);
}

void frmTextIns::done(int result)
{
    // Clears the pointer before closing, so an insert after done finds no area.
    m_area = nullptr;
    QDialog::done(result);
}

void frmTextIns::showEvent(QShowEvent* event)
{
    if (m_editor) {
        const QWidget* window = m_editor->window();
        // Centres the dialog on the editor's top-level window frame.
        move(window->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    QDialog::showEvent(event);
}
