/*
 * Builds the calculator frame: the formula and answer lines on top, with the key pad, the angle
 * unit and the memory rows below. Every key and memory button sends its click to the CalcEngine,
 * then calls refresh, which copies the engine's formula, answer and memories back into the
 * widgets. Keyboard input arrives through pressButton and storeMemory, which click the same
 * buttons, so mouse and keyboard share one path. m_keys and m_store are filled while building and
 * later looked up by button or memory index.
 */
#include "dentaku/CalcPad.h"

#include "dentaku/LeftElidedLabel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Tool tips name what a key does and the keyboard key that presses it; the operators and the
// point work from the main keyboard as from the numeric pad.
QString keyToolTip(int button)
{
    // Indexed by button number, so the order must follow the Button enum. Entry 3 is Divide, entry
    // 41 is Equals, and there are 43 entries in all, one per button.
    static const QStringList tips = {
        u"7・・・ 「7」キー"_s, u"8・・・ 「8」キー"_s, u"9・・・ 「9」キー"_s, u"割り算・・・ 「/」キー"_s,
        u"4・・・ 「4」キー"_s, u"5・・・ 「5」キー"_s, u"6・・・ 「6」キー"_s, u"掛け算・・・ 「*」キー"_s,
        u"1・・・ 「1」キー"_s, u"2・・・ 「2」キー"_s, u"3・・・ 「3」キー"_s, u"引き算・・・ 「-」キー"_s,
        u"0・・・ 「0」キー"_s, u"小数点・・・ 「.」キー"_s, u"クリア・・・ 「ESC」キー"_s,
        u"足し算・・・ 「+」キー"_s, u"平方根・・・ 「R」キー"_s, u"逆数・・・ 「G」キー"_s,
        u"階乗・・・ 「F」キー"_s, u"自然対数の底 e・・・ 「E」キー"_s, u"変数 Ｘ の値・・・ 「X」キー"_s,
        u"変数 Ｙ の値・・・ 「Y」キー"_s, u"変数 Ｚ の値・・・ 「Z」キー"_s, u"円周率・・・ 「P」キー"_s,
        u"整数の割り算・・・ 「F1」キー"_s, u"割り算の余り・・・ 「F5」キー"_s, u"べき乗・・・ 「F9」キー"_s,
        u"サイン・・・ 「F2」キー"_s, u"コサイン・・・ 「F6」キー"_s, u"タンジェント・・・ 「F10」キー"_s,
        u"アークサイン・・・ 「F3」キー"_s, u"アークコサイン・・・ 「F7」キー"_s, u"アークタンジェント・・・ 「F11」キー"_s,
        u"ハイパボリックサイン・・・ 「F4」キー"_s, u"ハイパボリックコサイン・・・ 「F8」キー"_s,
        u"ハイパボリックタンジェント・・・ 「F12」キー"_s, u"e の x 乗"_s, u"常用対数"_s, u"自然対数"_s,
        u"最小公倍数"_s, u"最大公約数"_s, u"計算する・・・ 「SHIFT」キー・「Enter」キー"_s, u"一文字消す・・・ 「BackSpace」キー"_s};
    // QStringList::value returns an empty string for an index outside the list, so an unknown
    // button gets no tool tip instead of failing.
    return tips.value(button);
}

// These three lists are indexed by memory number 0 to 2, in the order X, Y, Z that storeMemory and
// clearMemory use.
const QStringList storeToolTips = {u"答えを変数 Ｘ に格納・・・ 「SHIFT」+「X」キー"_s,
                                   u"答えを変数 Ｙ に格納・・・ 「SHIFT」+「Y」キー"_s,
                                   u"答えを変数 Ｚ に格納・・・ 「SHIFT」+「Z」キー"_s};
const QStringList memoryClearCaptions = {u"メモリ X 消"_s, u"メモリ Y 消"_s, u"メモリ Z 消"_s};
const QStringList memoryLetters = {u"X"_s, u"Y"_s, u"Z"_s};
// The longest number text a result can have: sign, 15 digits, point and a three-digit exponent.
const QString widestNumber = u"-0.00000000000000E+000"_s;

// Rows of the key pad by button index; the scientific keys sit left of the digits.
constexpr int padRows = 7;
// Each cell holds a button index, and -1 marks an empty cell.
constexpr int padColumns = 7;
// Checked cell by cell, every index from 0 to 42 appears exactly once among the 43 non-empty
// cells. That fills every slot of m_keys, which pressButton relies on.
constexpr int padLayout[padRows][padColumns] = {
    {27, 28, 29, 16, 14, 42, 41},
    {30, 31, 32, 17, 19, 23, 18},
    {33, 34, 35, 0, 1, 2, 3},
    {24, 25, 26, 4, 5, 6, 7},
    {36, 37, 38, 8, 9, 10, 11},
    {39, 40, -1, 12, 13, -1, 15},
    {20, 21, 22, -1, -1, -1, -1},
};

}  // namespace

// The key pad takes the spare width (stretch 1) and the angle and memory groups stay in a narrow
// column on the right. The closing refresh shows the engine's starting state before any key is
// pressed.
CalcPad::CalcPad(IPrompt& prompt, QWidget* parent) : QWidget(parent), m_engine(prompt)
{
    setObjectName(u"fraCalc"_s);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(buildDisplay());
    auto* lower = new QHBoxLayout;
    lower->addWidget(buildKeys(), 1);
    auto* side = new QVBoxLayout;
    side->addWidget(buildAngle());
    side->addWidget(buildMemories());
    side->addStretch();
    lower->addLayout(side);
    box->addLayout(lower, 1);
    refresh();
}

QWidget* CalcPad::buildDisplay()
{
    auto* frame = new QWidget(this);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    m_shiki = new QLineEdit(frame);
    m_shiki->setObjectName(u"txtShiki"_s);
    m_answer = new QLineEdit(frame);
    m_answer->setObjectName(u"txtAnswer"_s);
    // Row 0 gets the "式" label and row 1 gets "答え", following the order of the list in the loop.
    int row = 0;
    for (QLineEdit* line : {m_shiki, m_answer}) {
        line->setReadOnly(true);
        line->setAlignment(Qt::AlignRight);
        // The lines never take keyboard focus, so focus stays on the pad's buttons and the angle
        // option.
        line->setFocusPolicy(Qt::NoFocus);
        QFont font = line->font();
        font.setPointSize(font.pointSize() + 4);
        line->setFont(font);
        grid->addWidget(new QLabel(row == 0 ? u"式"_s : u"答え"_s, frame), row, 0);
        grid->addWidget(line, row++, 1);
    }
    return frame;
}

QWidget* CalcPad::buildKeys()
{
    auto* frame = new QWidget(this);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    for (int row = 0; row < padRows; ++row) {
        for (int column = 0; column < padColumns; ++column) {
            const int button = padLayout[row][column];
            if (button < 0)
                continue;
            auto* key = new QPushButton(CalcEngine::caption(button), frame);
            // The button index is put into the object name, for example "cmdKey(41)" for Equals.
            key->setObjectName(u"cmdKey(%1)"_s.arg(button));
            key->setToolTip(keyToolTip(button));
            // Without this, a focused key could act as the default button of an enclosing dialog
            // and be clicked by Enter.
            key->setAutoDefault(false);
            // Lcm and Gcd, buttons 39 and 40, are made 84 pixels wide, and every other key is 52.
            key->setMinimumSize(button >= CalcEngine::Lcm && button <= CalcEngine::Gcd ? 84 : 52, 30);
            // Each key captures its own index. A click presses it in the engine, then refreshes
            // every display.
            connect(key, &QPushButton::clicked, this, [this, button] {
                m_engine.press(button);
                refresh();
            });
            m_keys[static_cast<std::size_t>(button)] = key;
            grid->addWidget(key, row, column);
        }
    }
    return frame;
}

// Only Deg is connected. Deg and Rad share one group, so checking Rad unchecks Deg, and the
// toggled(false) signal this sends sets radians. Deg starts checked, to match the engine's default
// of degrees.
QWidget* CalcPad::buildAngle()
{
    auto* group = new QGroupBox(u"角度"_s, this);
    auto* row = new QHBoxLayout(group);
    m_deg = new QRadioButton(u"Deg"_s, group);
    m_deg->setObjectName(u"optDeg"_s);
    m_deg->setToolTip(u"角度を度で計算します"_s);
    m_deg->setChecked(true);
    auto* rad = new QRadioButton(u"Rad"_s, group);
    rad->setObjectName(u"optRad"_s);
    rad->setToolTip(u"角度をラジアンで計算します"_s);
    connect(m_deg, &QRadioButton::toggled, this, [this](bool on) { m_engine.setDegrees(on); });
    row->addWidget(m_deg);
    row->addWidget(rad);
    return group;
}

// Each of the three rows has a store button, the memory's value, and a button that resets that
// memory to 0, all tied to memory index i.
QWidget* CalcPad::buildMemories()
{
    auto* group = new QGroupBox(u"メモリ"_s, this);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 3; ++i) {
        auto* store = new QPushButton(memoryLetters.at(i), group);
        store->setObjectName(u"cmdStore(%1)"_s.arg(i));
        store->setToolTip(storeToolTips.at(i));
        store->setAutoDefault(false);
        store->setMaximumWidth(36);
        connect(store, &QPushButton::clicked, this, [this, i] {
            m_engine.storeMemory(i);
            refresh();
        });
        m_store[static_cast<std::size_t>(i)] = store;
        auto* value = new LeftElidedLabel(widestNumber, group);
        value->setObjectName(u"txtMemory(%1)"_s.arg(i));
        m_memories[static_cast<std::size_t>(i)] = value;
        auto* clear = new QPushButton(memoryClearCaptions.at(i), group);
        clear->setObjectName(u"cmdMemoryClear(%1)"_s.arg(i));
        clear->setToolTip(u"変数 %1 を 0 に戻します"_s.arg(memoryLetters.at(i)));
        clear->setAutoDefault(false);
        connect(clear, &QPushButton::clicked, this, [this, i] {
            m_engine.clearMemory(i);
            refresh();
        });
        grid->addWidget(store, i, 0);
        grid->addWidget(value, i, 1);
        grid->addWidget(clear, i, 2);
    }
    return group;
}

// Indices outside 0 to ButtonCount - 1, such as the -1 that CalcKeyMap gives for an unmapped key,
// are ignored. Moving the focus before the click makes a keyboard press look like a mouse press on
// that key.
void CalcPad::pressButton(int button)
{
    if (button < 0 || button >= CalcEngine::ButtonCount)
        return;
    QPushButton* key = m_keys[static_cast<std::size_t>(button)];
    key->setFocus();
    key->click();
}

// memory must be 0 to 2, because m_store is indexed without a range check. Clicking the store
// button runs the same slot as a mouse click, which stores and refreshes.
void CalcPad::storeMemory(int memory)
{
    QPushButton* store = m_store[static_cast<std::size_t>(memory)];
    store->setFocus();
    store->click();
}

void CalcPad::enterFirst()
{
    // The Deg option is the first widget to receive focus, since the display lines take none.
    m_deg->setFocus();
}

// Each line's tool tip repeats its whole text, so a formula or answer too long for the line can
// still be read.
void CalcPad::refresh()
{
    m_shiki->setText(m_engine.shiki());
    m_shiki->setToolTip(m_engine.shiki());
    m_answer->setText(m_engine.answer());
    m_answer->setToolTip(m_engine.answer());
    for (int i = 0; i < 3; ++i)
        m_memories[static_cast<std::size_t>(i)]->setValue(m_engine.memory(i));
}
