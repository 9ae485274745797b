/*
 * Builds the area panel from three sub-frames and wires it to AreaCalc. Each shape button calls
 * calculate, which gathers the six field texts and lets AreaCalc::F_Calculate decide. It then
 * writes back the fields, the name, the kind and either the result or a warning through the
 * prompt. An event filter on the fields moves focus on Enter and drops typed characters other than
 * digits and the point. The constructor ends in clear, so every field starts at "0", which
 * AreaCalc treats as missing.
 */
#include "dentaku/AreaPanel.h"

#include "dentaku/AreaCalc.h"
#include "dentaku/SelectOnEntry.h"
#include "dentaku/ShapePicture.h"
#include "platform/IPrompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

AreaPanel::AreaPanel(IPrompt& prompt, QWidget* parent) : QWidget(parent), m_prompt(prompt)
{
    setObjectName(u"fraArea"_s);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(buildFields());
    left->addWidget(buildShapes());
    left->addStretch();
    box->addLayout(left);
    auto* right = new QVBoxLayout;
    m_picture = new ShapePicture(this);
    m_picture->setObjectName(u"picShape"_s);
    right->addWidget(m_picture, 1);
    right->addWidget(buildResult());
    box->addLayout(right, 1);
    clear();
}

QWidget* AreaPanel::buildFields()
{
    auto* frame = new QWidget(this);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    // Created before the loop because every field is registered with it; eventFilter, calculate
    // and enterFirst use it afterwards.
    m_selecting = new SelectOnEntry(this);
    for (int i = 0; i < AreaCalc::FieldCount; ++i) {
        auto* field = new QLineEdit(frame);
        field->setObjectName(u"txtArea(%1)"_s.arg(i));
        field->setAlignment(Qt::AlignRight);
        field->setToolTip(AreaCalc::F_FieldToolTip(i));
        field->installEventFilter(this);
        m_selecting->watch(field);
        // Pasted text obeys the same rule as typed keys.
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9.]*"_s), field));
        m_fields[static_cast<std::size_t>(i)] = field;
        auto* label = new QLabel(AreaCalc::F_FieldLabel(i), frame);
        label->setObjectName(u"lblArea(%1)"_s.arg(i));
        // Label and field of index i share column i % 3, with the label in row (i / 3) × 2 and the
        // field just below; Width (4) has its label in row 2 and its field in row 3, column 1.
        grid->addWidget(label, (i / 3) * 2, i % 3);
        grid->addWidget(field, (i / 3) * 2 + 1, i % 3);
    }
    return frame;
}

QWidget* AreaPanel::buildShapes()
{
    auto* frame = new QWidget(this);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int shape = 0; shape < AreaCalc::ShapeCount; ++shape) {
        const QString name = AreaCalc::F_ShapeName(shape);
        auto* button = new QPushButton(name, frame);
        button->setObjectName(u"cmdShape(%1)"_s.arg(shape));
        // A call with no fields is refused for lack of values, but AreaCalc fills in the kind
        // first, so it serves for the tool tip.
        button->setToolTip(AreaCalc::F_Calculate(shape, {}).kind + u"を計算します"_s);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, shape] { calculate(shape); });
        m_shapes[static_cast<std::size_t>(shape)] = button;
        // Areas on the first row, volumes below.
        const int row = shape < AreaCalc::Sphere ? 0 : 1 + (shape - AreaCalc::Sphere) / 4;
        // Four per row: TriPyramid (8) is volume index 4, so row 2, column 0; Cone (10) lands in
        // row 2, column 2, leaving column 3 of that row for the clear button.
        const int column = shape < AreaCalc::Sphere ? shape : (shape - AreaCalc::Sphere) % 4;
        grid->addWidget(button, row, column);
    }
    auto* clearButton = new QPushButton(u"クリア"_s, frame);
    clearButton->setObjectName(u"cmdAreaClear"_s);
    clearButton->setToolTip(u"入力した値をクリアします"_s);
    clearButton->setAutoDefault(false);
    connect(clearButton, &QPushButton::clicked, this, &AreaPanel::clear);
    grid->addWidget(clearButton, 2, 3);
    return frame;
}

QWidget* AreaPanel::buildResult()
{
    auto* frame = new QWidget(this);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    m_name = new QLineEdit(frame);
    m_name->setObjectName(u"txtShapeName"_s);
    m_name->setToolTip(u"図形の名前"_s);
    m_kind = new QLineEdit(frame);
    m_kind->setObjectName(u"txtResultKind"_s);
    m_kind->setToolTip(u"計算の種類"_s);
    m_result = new QLineEdit(frame);
    m_result->setObjectName(u"txtResult"_s);
    m_result->setToolTip(u"計算結果です"_s);
    m_result->setAlignment(Qt::AlignRight);
    for (QLineEdit* line : {m_name, m_kind, m_result})
        line->setReadOnly(true);
    grid->addWidget(m_name, 0, 0);
    grid->addWidget(m_kind, 0, 1);
    grid->addWidget(m_result, 1, 0, 1, 2);
    return frame;
}

bool AreaPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // The filter is installed on the six fields only, so watched is found among them; Enter in
        // the last field (Radius) moves focus to the first shape button.
        const auto index = static_cast<std::size_t>(std::find(m_fields.begin(), m_fields.end(), watched) - m_fields.begin());
        if (index + 1 < m_fields.size())
            m_selecting->enter(m_fields[index + 1]);
        else
            m_shapes[0]->setFocus();
        // Returning true consumes Enter, so the field does nothing more with it.
        return true;
    }
    const QString text = key->text();
    // Only digits and the point are typed; editing and moving keys carry no text.
    const bool typed = !text.isEmpty() && text.at(0).isPrint();
    // Returning true drops the key; a printable text that is not a single digit or point, a
    // multi-character input included, never reaches the field.
    if (typed && !(text.size() == 1 && ((text[0] >= u'0' && text[0] <= u'9') || text[0] == u'.')))
        return true;
    return QWidget::eventFilter(watched, event);
}

void AreaPanel::calculate(int shape)
{
    QStringList fields;
    for (QLineEdit* field : m_fields)
        fields.append(field->text());
    const AreaCalc::Result result = AreaCalc::F_Calculate(shape, fields);
    // The picture follows the chosen shape even when the calculation is refused.
    m_picture->setShape(shape);
    // result.fields replaces what was typed: blank fields come back as "0" on a refusal, and "0"
    // fields come back empty on success.
    for (int i = 0; i < AreaCalc::FieldCount; ++i)
        m_fields[static_cast<std::size_t>(i)]->setText(result.fields.value(i));
    m_name->setText(result.name);
    m_kind->setText(result.kind);
    if (!result.message.isEmpty()) {
        // The old number under the new shape's name would read as this shape's result.
        m_result->clear();
        m_prompt.message(window(), result.message, MsgIcon::Exclamation);
        // Focus moves only for a missing field; an overflow refusal leaves missingField at -1 and
        // focus where it was.
        if (result.missingField >= 0)
            m_selecting->enter(m_fields[static_cast<std::size_t>(result.missingField)]);
        return;
    }
    m_result->setText(result.value);
}

void AreaPanel::clear()
{
    for (QLineEdit* field : m_fields)
        field->setText(u"0"_s);
    m_result->clear();
    m_kind->clear();
    m_name->clear();
    // -1 is outside every Shape index, so the picture is given no shape.
    m_picture->setShape(-1);
}

void AreaPanel::enterFirst()
{
    m_selecting->enter(m_fields[0]);
}
