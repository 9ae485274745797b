/*
 * Places two auto-repeating arrow buttons inside the right edge of a line edit and steps a whole
 * number through its range one at a time, wrapping from one end to the other. The constructor
 * widens the buddy's right text margin to make room and installs itself as an event filter, so
 * each resize of the buddy moves the arrows back into place. Every step first reads the buddy's
 * text back, with commas removed, so that a number typed in range becomes the base. It then moves
 * by one, writes the grouped number into the buddy, and emits valueChanged only when the value
 * differs. detachFromBuddy undoes the margin and the filter.
 */
#include "common/UpDownButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    // Holding an arrow keeps counting, as a spin button does.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // Ignored lets the vertical layout split the widget's height evenly between the two arrows,
    // whatever size they would ask for.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return button;
}

// "1,234": the separators users of the classic spin control are used to seeing in its box.
QString groupedNumber(int value)
{
    QLocale locale = QLocale::c();
    // The C locale omits group separators by default; clearing the options turns them on, with the
    // comma that takeBuddyNumber strips again.
    locale.setNumberOptions({});
    return locale.toString(value);
}

} // namespace

UpDownButton::UpDownButton(QLineEdit* buddy, int maximum, int minimum, int start)
    : QWidget(buddy),
      m_buddy(buddy),
      m_up(makeArrow(this, Qt::UpArrow, u"stepUp"_s)),
      m_down(makeArrow(this, Qt::DownArrow, u"stepDown"_s)),
      m_minimum(minimum),
      m_maximum(maximum),
      m_value(0)
{
    setObjectName(u"upDown"_s);
    // Tab focus is what lets keyPressEvent receive the Up and Down keys.
    setFocusPolicy(Qt::TabFocus);
    // Children take their parent's cursor; the buddy's text cursor would look wrong on arrows.
    setCursor(Qt::ArrowCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, &UpDownButton::stepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDownButton::stepDown);

    // Keep the buddy's text clear of the arrows.
    m_addedMargin = qMax(12, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    QMargins margins = buddy->textMargins();
    margins.setRight(margins.right() + m_addedMargin);
    buddy->setTextMargins(margins);
    buddy->installEventFilter(this);

    // m_value starts at 0, so a start value that clamps to 0 emits no valueChanged.
    setValueAndBuddy(clamped(start));
    placeInBuddy();
    show();
}

QLineEdit* UpDownButton::buddy() const
{
    return m_buddy;
}

void UpDownButton::detachFromBuddy()
{
    if (!m_buddy)
        return;
    m_buddy->removeEventFilter(this);
    QMargins margins = m_buddy->textMargins();
    // qMax keeps the margin from going negative if the caller has shrunk it in the meantime;
    // zeroing m_addedMargin means a second call takes nothing more away.
    margins.setRight(qMax(0, margins.right() - m_addedMargin));
    m_buddy->setTextMargins(margins);
    m_addedMargin = 0;
}

void UpDownButton::stepUp()
{
    stepToward(true);
}

void UpDownButton::stepDown()
{
    stepToward(false);
}

bool UpDownButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buddy && event->type() == QEvent::Resize)
        placeInBuddy();
    // Passing the event on lets the buddy still handle its own resize.
    return QWidget::eventFilter(watched, event);
}

void UpDownButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up: stepUp(); break;
    case Qt::Key_Down: stepDown(); break;
    default: QWidget::keyPressEvent(event); break;
    }
}

void UpDownButton::stepToward(bool towardMaximum)
{
    takeBuddyNumber();
    const int low = qMin(m_minimum, m_maximum);
    const int high = qMax(m_minimum, m_maximum);
    // Up only means "increase" when maximum is not below minimum. With maximum 0 and minimum 10,
    // stepUp lowers the value: from 0 the next value is -1, which is below 0, so it wraps to 10.
    const bool upward = (m_maximum >= m_minimum) == towardMaximum;
    // The 64-bit sum cannot overflow at the int limits before the wrap checks run.
    const qint64 next = qint64(m_value) + (upward ? 1 : -1);
    if (next > high)
        setValueAndBuddy(low);
    else if (next < low)
        setValueAndBuddy(high);
    else
        setValueAndBuddy(int(next));
}

void UpDownButton::takeBuddyNumber()
{
    if (!m_buddy)
        return;
    bool ok = false;
    const int typed = m_buddy->text().remove(u',').trimmed().toInt(&ok);
    // Text that is no number of the range is ignored; the arrows go on from their own value.
    if (ok && typed == clamped(typed))
        m_value = typed;
}

void UpDownButton::setValueAndBuddy(int value)
{
    const bool changed = value != m_value;
    m_value = value;
    if (m_buddy)
        m_buddy->setText(groupedNumber(value));
    if (changed)
        Q_EMIT valueChanged(value);
}

void UpDownButton::placeInBuddy()
{
    if (!m_buddy)
        return;
    const int frame = m_buddy->hasFrame()
        ? m_buddy->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_buddy)
        : 0;
    // With a 2-pixel frame, a 200-pixel-wide buddy and a 16-pixel margin, the arrows sit at x 182
    // and y 2, are 16 wide, and are 4 pixels shorter than the buddy.
    setGeometry(m_buddy->width() - frame - m_addedMargin, frame, m_addedMargin,
                qMax(0, m_buddy->height() - 2 * frame));
}

int UpDownButton::clamped(int value) const
{
    return qBound(qMin(m_minimum, m_maximum), value, qMax(m_minimum, m_maximum));
}
