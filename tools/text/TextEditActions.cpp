/*
 * Builds the Edit menu's conversion and insertion items and runs them on the current text area. A
 * command first needs a writable area. It then asks the size question about the whole text, gets a
 * conversion's parameters, and works out the new text. If the result would grow past the limit it
 * asks again, and finally it replaces the selection through TextAreaEdit and emits edited with the
 * text as it was before. m_area is a QPointer and is checked again after each modal question or
 * dialog, because the window may close while one is open.
 */
#include "tools/text/TextEditActions.h"

#include "platform/IPrompt.h"
#include "tools/text/TextAreaEdit.h"
#include "tools/text/WaitCursor.h"
#include "tools/text/frmTextIns.h"
#include "tools/text/modConvert.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {
// The words that open the size questions, handed both to the check made before a command and to
// the growth check made after the result is known.
const QString convertWords = u"変換後の"_s;
const QString insertWords = u"挿入後の"_s;
}  // namespace

TextEditActions::TextEditActions(IPrompt& prompt, const IClock& clock, const modMain& main, QWidget* window)
    : QObject(window), m_prompt(prompt), m_clock(clock), m_main(main), m_window(window)
{
}

void TextEditActions::setTextArea(QPlainTextEdit* area)
{
    m_area = area;
}

QPlainTextEdit* TextEditActions::textArea() const
{
    return m_area;
}

QMenu* TextEditActions::addConvertMenu(QMenu* editMenu)
{
    auto* menu = new QMenu(u"一括変換"_s, editMenu);
    menu->setObjectName(u"mnuEditConvert"_s);
    menu->menuAction()->setObjectName(u"mnuEditConvert"_s);
    fillConvertMenu(menu);
    editMenu->addMenu(menu);
    return menu;
}

QMenu* TextEditActions::addInsertMenu(QMenu* editMenu)
{
    auto* menu = new QMenu(u"挿入"_s, editMenu);
    menu->setObjectName(u"mnuEditInsert"_s);
    menu->menuAction()->setObjectName(u"mnuEditInsert"_s);
    fillInsertMenu(menu);
    editMenu->addMenu(menu);
    return menu;
}

void TextEditActions::fillConvertMenu(QMenu* menu)
{
    for (int no = 1; no <= modConvert::ConversionCount; ++no) {
        QAction* action = menu->addAction(modConvert::caption(no));
        // Object names count from zero while conversion numbers count from 1, so item
        // mnuConvert(0) runs conversion 1.
        action->setObjectName(u"mnuConvert(%1)"_s.arg(no - 1));
        connect(action, &QAction::triggered, this, [this, no] { S_Convert(no); });
    }
}

void TextEditActions::fillInsertMenu(QMenu* menu)
{
    for (int i = 0; i < InsertionCount; ++i) {
        // The cast relies on the enum's values running 0..InsertionCount-1 in the order they are
        // declared.
        const auto insertion = Insertion(i);
        QAction* action = menu->addAction(insertionCaption(insertion));
        action->setObjectName(u"mnuInsert(%1)"_s.arg(i));
        connect(action, &QAction::triggered, this, [this, insertion] { S_Insert(insertion); });
    }
}

QString TextEditActions::insertionCaption(Insertion insertion)
{
    switch (insertion) {
    case Insertion::DateTime: return u"日時と時刻(&D)"_s;
    case Insertion::Tab: return u"タブ文字の挿入"_s;
    case Insertion::Emoticon: return u"顔文字の挿入(&K)"_s;
    case Insertion::ThinTable: return u"罫線テーブル(細)"_s;
    case Insertion::HeavyTable: return u"罫線テーブル(太)"_s;
    }
    // Reached only for a value outside the enum; the caption is then empty.
    return {};
}

void TextEditActions::S_Convert(int no)
{
    // Numbers outside 1..ConversionCount are ignored, and so are a missing area and a read-only
    // one.
    if (no < 1 || no > modConvert::ConversionCount || !areaIsWritable())
        return;
    // Checked before the size question: without a selection the command does nothing, so it
    // has nothing to ask either.
    if (!m_area->textCursor().hasSelection())
        return;
    // The whole text before the command; it feeds both size checks and is what edited reports.
    const QString before = TextAreaEdit::text(m_area);
    if (!passesSizeCheck(convertWords, before))
        return;
    QString addition;
    int count = 0;
    // Conversions without parameters return true at once; otherwise a modal input box is shown,
    // and a cancelled or empty answer makes go false.
    const bool go = askParameters(no, addition, count);
    if (!m_area)   // the window went away while the input box was open
        return;
    if (go)
        convertSelection(no, before, addition, count);
    // Focus returns to the area even when the input box abandoned the command.
    m_area->setFocus();
}

void TextEditActions::convertSelection(int no, const QString& before, const QString& addition, int count)
{
    const QString selected = TextAreaEdit::selectedText(m_area);
    QString result;
    {
        WaitCursor busy;
        result = modConvert::convert(no, selected, addition, count);
    }
    // An unchanged result leaves the area untouched, so no undo step or textChanged appears;
    // growth is measured as the selection being replaced by the result.
    if (result == selected || !allowsGrowth(convertWords, before, selected, result))
        return;
    WaitCursor busy;
    apply(before, result, true);
}

void TextEditActions::S_Insert(Insertion insertion)
{
    if (!areaIsWritable())
        return;
    const QString before = TextAreaEdit::text(m_area);
    // The size check can show a modal question, during which the window may close.
    if (!passesSizeCheck(insertWords, before) || !m_area)
        return;
    if (insertion == Insertion::Emoticon) {
        // The dialog makes its own growth check for each face it inserts, and its inserted signal
        // is forwarded as edited.
        openEmoticonDialog();
    } else {
        const QString text = insertionText(insertion);
        // The insertion replaces the selection, so the growth is the inserted text's bytes minus
        // the selection's.
        if (allowsGrowth(insertWords, before, TextAreaEdit::selectedText(m_area), text))
            apply(before, text, false);
    }
    if (m_area)
        m_area->setFocus();
}

bool TextEditActions::findNext(const QString& findText)
{
    if (!m_area)
        return false;
    return TextAreaEdit::findNext(m_main, m_area, findText, m_prompt, m_window);
}

bool TextEditActions::areaIsWritable() const
{
    return m_area && !m_area->isReadOnly();
}

void TextEditActions::setSizeCheck(SizeCheck check)
{
    m_sizeCheck = std::move(check);
}

bool TextEditActions::passesSizeCheck(const QString& openingWords, const QString& text)
{
    // A window-supplied check replaces the built-in one completely and gets only the opening
    // words, not the text.
    if (m_sizeCheck)
        return m_sizeCheck(openingWords);
    const QString question = modConvert::sizeLimitMessage(openingWords, text);
    // An empty question means none is due, so the command goes on without asking.
    return question.isEmpty() || askSize(question);
}

bool TextEditActions::askSize(const QString& question)
{
    return m_prompt.message(m_window, question, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
}

QString TextEditActions::growthQuestion(const QString& openingWords, const QString& before, const QString& replaced,
                                       const QString& with)
{
    // Sizes come from modConvert::textBytes: for example, a 65000-byte text whose 100-byte
    // selection becomes 300 bytes gives bytesAfter 65200.
    const qsizetype bytesBefore = modConvert::textBytes(before);
    const qsizetype bytesAfter = bytesBefore - modConvert::textBytes(replaced) + modConvert::textBytes(with);
    return modConvert::growthLimitMessage(openingWords, bytesBefore, bytesAfter);
}

bool TextEditActions::allowsGrowth(const QString& openingWords, const QString& before, const QString& replaced,
                                   const QString& with)
{
    const QString question = growthQuestion(openingWords, before, replaced, with);
    return question.isEmpty() || askSize(question);
}

bool TextEditActions::askParameters(int no, QString& addition, int& count)
{
    if (!modConvert::asksForText(no) && !modConvert::asksForCount(no))
        return true;
    const std::optional<QString> answer =
        m_prompt.input(m_window, modConvert::inputPrompt(no), modConvert::inputTitle(no));
    // A conversion that asks for text reads the answer only as text, never as a count; a cancelled
    // or empty answer stops it.
    if (modConvert::asksForText(no)) {
        addition = answer.value_or(QString());
        return !addition.isEmpty();
    }
    // A count of 0 stops the command.
    count = modConvert::readCount(answer.value_or(QString()));
    return count != 0;
}

void TextEditActions::apply(const QString& before, const QString& with, bool selectResult)
{
    // Conversions pass true to leave their result selected; insertions pass false.
    TextAreaEdit::replaceSelection(m_area, with, selectResult);
    Q_EMIT edited(before);
}

void TextEditActions::openEmoticonDialog()
{
    // The dialog lives on the stack and exec blocks until it closes.
    frmTextIns dialog(m_area, m_prompt, m_window);
    dialog.setInsertGuard([this](const QString& face) {
        // Text and selection are read again for each face, because earlier insertions from the
        // same dialog have already changed them.
        return allowsGrowth(insertWords, TextAreaEdit::text(m_area), TextAreaEdit::selectedText(m_area), face);
    });
    connect(&dialog, &frmTextIns::inserted, this, &TextEditActions::edited);
    dialog.exec();
}

QString TextEditActions::insertionText(Insertion insertion) const
{
    switch (insertion) {
    case Insertion::DateTime: return modConvert::dateTimeText(m_clock);
    case Insertion::Tab: return modConvert::tabText();
    case Insertion::ThinTable: return modConvert::ruledTable(false);
    case Insertion::HeavyTable: return modConvert::ruledTable(true);
    // The emoticon has no fixed text; the dialog supplies it.
    case Insertion::Emoticon: break;
    }
    return {};
}
