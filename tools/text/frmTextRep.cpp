/*
 * Builds the modeless find-and-replace tool window and runs its actions on whichever text area it
 * was last given. Each button reads that area's current text and selection, leaves matching to
 * TextSearch and editing to TextAreaEdit, and reports each change through edited() with the text
 * from before it. The case setting lives in the shared modMain and is written on each click of the
 * case box. One event filter on the focusable controls and the editor window routes Alt access
 * keys to the buttons, turns Shift+Enter into a plain break and closes the dialog when the program
 * hides the editor.
 */
#include "tools/text/frmTextRep.h"

#include "common/clsControl.h"

#include "common/modMain.h"
#include "platform/IPrompt.h"
#include "tools/text/TextAreaEdit.h"
#include "tools/text/TextSearch.h"
#include "tools/text/WaitCursor.h"
#include "tools/text/modConvert.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {


// How far right of and below the editor's corner the dialog opens.
constexpr int offsetFromEditor = 13;

}  // namespace

// Either pointer may be null: without an area the buttons do nothing, and without an editor the
// dialog is neither placed beside nor tied to any window.
frmTextRep::frmTextRep(IPrompt& prompt, modMain& main, QPlainTextEdit* textArea, QWidget* editor)
    : QDialog(editor, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_prompt(prompt), m_main(main), m_area(textArea), m_editor(editor)
{
    setObjectName(u"frmTextRep"_s);
    setWindowTitle(u"検索と置換"_s);

    m_txtFind = makeBox(u"txtFind"_s, u"検索文字列を入力します"_s);
    m_txtReplace = makeBox(u"txtReplace"_s, u"置換文字列を入力します"_s);
    auto* lblFind = new QLabel(u"検索文字列"_s, this);
    lblFind->setObjectName(u"lblFind"_s);
    auto* lblReplace = new QLabel(u"置換文字列"_s, this);
    lblReplace->setObjectName(u"lblReplace"_s);
    // Each mark sits under its label and shows only while its box holds a line break.
    m_lblCrLf[0] = makeMark(0);
    m_lblCrLf[1] = makeMark(1);
    m_chkMatchCase = new QCheckBox(u"大文字・小文字を区別"_s, this);
    m_chkMatchCase->setObjectName(u"chkMatchCase"_s);
    m_chkMatchCase->setToolTip(u"大文字・小文字を区別します"_s);
    auto* cmdFind = clsControl::F_NewButton(u"次を検索(&F)"_s, u"cmdFind"_s, u"次を検索します(Alt+F)"_s, this);
    auto* cmdReplace = clsControl::F_NewButton(u"置換して次に(&R)"_s, u"cmdReplace"_s, u"置換して次に移動します(Alt+R)"_s, this);
    auto* cmdReplaceAll = clsControl::F_NewButton(u"全置換(&A)"_s, u"cmdReplaceAll"_s, u"全置換します(Alt+A)"_s, this);
    auto* cmdClose = clsControl::F_NewButton(u"閉じる(&X)"_s, u"cmdClose"_s, u"この画面を閉じます(Alt+X)"_s, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblFind, 0, 0, Qt::AlignBottom);
    grid->addWidget(m_lblCrLf[0], 1, 0, Qt::AlignTop);
    // Each box spans two rows, so it runs beside both its label and its mark.
    grid->addWidget(m_txtFind, 0, 1, 2, 1);
    grid->addWidget(lblReplace, 2, 0, Qt::AlignBottom);
    grid->addWidget(m_lblCrLf[1], 3, 0, Qt::AlignTop);
    grid->addWidget(m_txtReplace, 2, 1, 2, 1);
    grid->addWidget(m_chkMatchCase, 4, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdFind, cmdReplace, cmdReplaceAll, cmdClose})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 5, 1);
    // The two boxes share the height the dialog gains; the labels and buttons keep theirs.
    grid->setRowStretch(1, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);

    connect(m_txtFind, &QPlainTextEdit::textChanged, this, &frmTextRep::showMarks);
    connect(m_txtReplace, &QPlainTextEdit::textChanged, this, &frmTextRep::showMarks);
    // The box writes straight into m_main, so every later search made through that modMain sees
    // the new setting.
    connect(m_chkMatchCase, &QCheckBox::clicked, this, [this](bool on) { m_main.blnMatchCase = on; });
    connect(cmdFind, &QPushButton::clicked, this, &frmTextRep::S_FindNext);
    connect(cmdReplace, &QPushButton::clicked, this, &frmTextRep::S_ReplaceNext);
    connect(cmdReplaceAll, &QPushButton::clicked, this, &frmTextRep::S_ReplaceAll);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // The filter loop runs after every control exists; a focusable control added later would not
    // get the access keys.
    m_accessButtons = {cmdFind, cmdReplace, cmdReplaceAll, cmdClose};
    // Alt+F and the like are this dialog's own while it has the focus. A tool window also
    // passes its owner's window-wide keys on, so the editor's menu bar would take Alt+F
    // ("ファイル") before the button; every control that can hold the focus claims them first.
    for (QWidget* child : findChildren<QWidget*>())
        if (child->focusPolicy() != Qt::NoFocus)
            child->installEventFilter(this);

    // Watching the editor's window lets the filter close this dialog when that window is hidden by
    // the program.
    if (editor)
        editor->window()->installEventFilter(this);
    // The smallest size that still shows both boxes usefully; the layout may ask for more.
    setMinimumSize(469, 150);
    resize(469, 150);
}

QPlainTextEdit* frmTextRep::makeBox(const QString& name, const QString& tip)
{
    auto* box = new QPlainTextEdit(this);
    box->setObjectName(name);
    box->setToolTip(tip);
    QFont gothic(u"ＭＳ ゴシック"_s);
    gothic.setPointSize(9);
    box->setFont(gothic);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control instead of typing a tab into the string.
    box->setTabChangesFocus(true);
    box->setMinimumHeight(45);
    box->installEventFilter(this);
    return box;
}

QLabel* frmTextRep::makeMark(int index)
{
    auto* mark = new QLabel(u"改行含む"_s, this);
    mark->setObjectName(u"lblCrLf(%1)"_s.arg(index));
    QPalette palette = mark->palette();
    palette.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    mark->setPalette(palette);
    QFont bold = mark->font();
    bold.setBold(true);
    mark->setFont(bold);
    // The place stays reserved, so the layout does not jump when the mark comes and goes.
    QSizePolicy keep = mark->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    mark->setSizePolicy(keep);
    mark->hide();
    return mark;
}

// An open dialog is only raised: its boxes keep what they hold and the strings passed in are
// dropped. Otherwise the boxes and the case box are filled, and the dialog opens 13 pixels right
// of and below the editor window's corner.
void frmTextRep::S_FormLoad(const QString& findText, const QString& replaceText)
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    m_txtFind->setPlainText(findText);
    m_txtReplace->setPlainText(replaceText);
    m_chkMatchCase->setChecked(m_main.blnMatchCase);
    showMarks();
    if (m_editor)
        move(m_editor->window()->frameGeometry().topLeft() + QPoint(offsetFromEditor, offsetFromEditor));
    show();
    raise();
    activateWindow();
}

void frmTextRep::S_SetTextArea(QPlainTextEdit* textArea)
{
    // m_area is a QPointer, so an area deleted later reads as null and the buttons then do
    // nothing.
    m_area = textArea;
}

QString frmTextRep::findText() const
{
    return TextAreaEdit::text(m_txtFind);
}

QString frmTextRep::replaceText() const
{
    return TextAreaEdit::text(m_txtReplace);
}

void frmTextRep::S_FindNext()
{
    if (m_area)
        TextAreaEdit::findNext(m_main, m_area, findText(), m_prompt, this);
}

// Does nothing on an empty find string or an area that is missing or read-only.
void frmTextRep::S_ReplaceNext()
{
    const QString find = findText();
    if (find.isEmpty() || !areaIsWritable())
        return;
    // A selection that already equals the find string, as sameText judges it with m_main, is
    // replaced in place and reported through edited().
    if (TextSearch::sameText(m_main, TextAreaEdit::selectedText(m_area), find)) {
        const QString before = TextAreaEdit::text(m_area);
        TextAreaEdit::replaceSelection(m_area, replaceText(), false);
        Q_EMIT edited(before);
    } else if (!TextSearch::occursIn(m_main, TextAreaEdit::text(m_area), find)) {
        m_prompt.message(this, TextSearch::nothingToReplaceMessage(), MsgIcon::Exclamation);
        return;
    }
    // After a replacement, or when the selection was no match, the search moves on to the next
    // occurrence.
    TextAreaEdit::findNext(m_main, m_area, find, m_prompt, this);
}

void frmTextRep::S_ReplaceAll()
{
    const QString find = findText();
    if (find.isEmpty() || !areaIsWritable())
        return;
    // The old text serves both the size comparison and edited().
    const QString before = TextAreaEdit::text(m_area);
    TextSearch::Replaced replaced;
    {
        WaitCursor busy;
        // The new text is built apart from the area, so a declined size question leaves the area
        // untouched.
        replaced = TextSearch::replaceAll(m_main, before, find, replaceText());
    }
    if (replaced.count > 0) {
        // The question compares byte sizes before and after; an empty question means the change
        // goes ahead without asking.
        const QString question = TextSearch::replaceAllLimitMessage(modConvert::textBytes(before),
                                                                    modConvert::textBytes(replaced.text));
        if (!question.isEmpty()
            && m_prompt.message(this, question, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
        {
            WaitCursor busy;
            TextAreaEdit::replaceText(m_area, replaced.text);
        }
        Q_EMIT edited(before);
    }
    // The count is reported even when it is zero and nothing changed.
    m_prompt.message(this, TextSearch::replaceAllReport(replaced.count), MsgIcon::Information);
}

// Close button, Escape and the window's close all end in done, so closedWith() hands the strings
// back on every close.
void frmTextRep::done(int result)
{
    Q_EMIT closedWith(findText(), replaceText());
    QDialog::done(result);
}

QPushButton* frmTextRep::accessButton(const QKeyEvent* key) const
{
    // The keypad flag is ignored, but any other modifier fails: Alt+Shift+F gives Alt|Shift, which
    // is not Alt, so no button.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return nullptr;
    const QKeyCombination pressed(Qt::AltModifier, Qt::Key(key->key()));
    for (QPushButton* button : m_accessButtons) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        // A disabled or hidden button does not take its key, which then goes on as usual.
        if (!mnemonic.isEmpty() && mnemonic[0] == pressed && button->isEnabled() && button->isVisible())
            return button;
    }
    return nullptr;
}

bool frmTextRep::eventFilter(QObject* watched, QEvent* event)
{
    // Keys from the editor or its window are left alone, so Alt+F typed there still reaches the
    // editor's own menu.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && watched != m_editor
        && (!m_editor || watched != m_editor->window())) {
        if (QPushButton* button = accessButton(static_cast<QKeyEvent*>(event))) {
            if (event->type() == QEvent::ShortcutOverride)
                event->accept();  // no shortcut anywhere: the key press comes here
            else
                button->click();
            // Both event types are consumed, so neither a shortcut nor the focused control also
            // acts on the key.
            return true;
        }
    }
    // Shift+Enter would put a line separator into the string, which no text holds as a break.
    if ((watched == m_txtFind || watched == m_txtReplace) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ShiftModifier)) {
            // An ordinary paragraph break goes in instead of the separator, and the event is
            // consumed.
            static_cast<QPlainTextEdit*>(watched)->textCursor().insertBlock();
            return true;
        }
    }
    // Focusing a box selects all of it, so typing replaces the whole string; the event still goes
    // on.
    if ((watched == m_txtFind || watched == m_txtReplace) && event->type() == QEvent::FocusIn)
        static_cast<QPlainTextEdit*>(watched)->selectAll();
    // A spontaneous hide is the editor being minimised; the program hiding it means it closed.
    if (m_editor && watched == m_editor->window() && event->type() == QEvent::Hide && !event->spontaneous()
        && isVisible())
        close();
    // Events not consumed above go on to the base class.
    return QDialog::eventFilter(watched, event);
}

bool frmTextRep::areaIsWritable() const
{
    // Guards both replace actions: a missing or read-only area makes them do nothing.
    return m_area && !m_area->isReadOnly();
}

// Runs on every textChanged of either box and once when the dialog opens.
void frmTextRep::showMarks()
{
    m_lblCrLf[0]->setVisible(findText().contains(u'\n'));
    m_lblCrLf[1]->setVisible(replaceText().contains(u'\n'));
}
