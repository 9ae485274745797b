/*
 * Panel for the extra tools: a value line, an answer label, six operation buttons and a clear
 * button. Each operation button carries an index into the operations table. run applies that
 * ExtraCalc function to the typed text, then either shows the answer or blanks it and shows the
 * refusal message through IPrompt. SelectOnEntry is handed the value line and re-entered after a
 * refusal and after the prime and leap-year tests.
 */
#include "dentaku/ExtraPanel.h"

#include "dentaku/ExtraCalc.h"
#include "dentaku/SelectOnEntry.h"
#include "platform/IPrompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using Operation = ExtraCalc::Result (*)(const QString&);
// The order must match the indices given to addButton in the constructor: 0 to 3 are the
// conversions, 4 is prime and 5 is leap year.
constexpr Operation operations[] = {ExtraCalc::F_ToHex, ExtraCalc::F_ToOctal, ExtraCalc::F_ToBinary,
                                    ExtraCalc::F_FromHex, ExtraCalc::F_Prime, ExtraCalc::F_LeapYear};

}  // namespace

ExtraPanel::ExtraPanel(IPrompt& prompt, QWidget* parent) : QWidget(parent), m_prompt(prompt)
{
    setObjectName(u"fraExtra"_s);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(new QLabel(u"値"_s, this));
    m_value = new QLineEdit(this);
    m_value->setObjectName(u"txtValue"_s);
    // Input is limited to nine characters.
    m_value->setMaxLength(9);
    m_value->setToolTip(u"値を入力して下さい"_s);
    m_selecting = new SelectOnEntry(this);
    m_selecting->watch(m_value);
    box->addWidget(m_value);
    m_answer = new QLabel(u"答えは"_s, this);
    m_answer->setObjectName(u"lblAnswer"_s);
    m_answer->setToolTip(u"計算結果です"_s);
    m_answer->setFrameShape(QFrame::StyledPanel);
    m_answer->setMinimumHeight(32);
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->addWidget(m_answer);
    auto* grid = new QGridLayout;
    // The two-column grid fills rows 0 to 2 with these six buttons, so clear is placed alone at
    // row 3, column 0.
    addButton(grid, 0, u"10進数→16進数"_s, u"10進数を16進数に変換します"_s);
    addButton(grid, 1, u"10進数→8 進数"_s, u"10進数を8進数に変換します"_s);
    addButton(grid, 2, u"10進数→2 進数"_s, u"10進数を2進数に変換します"_s);
    addButton(grid, 3, u"16進数→10進数"_s, u"16進数を10進数に変換します"_s);
    addButton(grid, 4, u"素数"_s, u"素数かどうか調べます"_s);
    addButton(grid, 5, u"うるう年"_s, u"うるう年かどうか調べます"_s);
    auto* clearButton = new QPushButton(u"クリア"_s, this);
    clearButton->setObjectName(u"cmdExtraClear"_s);
    clearButton->setToolTip(u"入力した値をクリアします"_s);
    clearButton->setAutoDefault(false);
    connect(clearButton, &QPushButton::clicked, this, &ExtraPanel::clear);
    grid->addWidget(clearButton, 3, 0);
    box->addLayout(grid);
    box->addStretch();
}

void ExtraPanel::addButton(QGridLayout* grid, int index, const QString& caption, const QString& tip)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(u"cmdExtra(%1)"_s.arg(index));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, index] { run(index); });
    // Two buttons per row. Index 5, the leap-year button, lands at row 2, column 1.
    grid->addWidget(button, index / 2, index % 2);
}

void ExtraPanel::run(int index)
{
    // index is always 0 to 5, because it only comes from the buttons made in the constructor, and
    // the table is indexed without a check.
    const ExtraCalc::Result result = operations[index](m_value->text());
    if (!result.ok()) {
        // An answer left from the previous value would read as the answer to this one.
        m_answer->clear();
        m_prompt.message(window(), result.message, MsgIcon::Exclamation);
        m_selecting->enter(m_value);
        return;
    }
    m_answer->setText(result.answer);
    // After a successful prime or leap-year test (indices 4 and 5), the value line is entered
    // again. The conversions leave the focus where it was.
    if (index >= 4)
        m_selecting->enter(m_value);
}

void ExtraPanel::clear()
{
    // Both the value and the answer are emptied, and the focus returns to the value line, ready
    // for new input.
    m_value->clear();
    m_answer->clear();
    m_value->setFocus();
}

void ExtraPanel::enterFirst()
{
    m_selecting->enter(m_value);
}
