#include "common/ElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), m_mode(mode)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setFullText(const QString& text)
{
    m_fullText = text;
    fit();
}

QSize ElidedLabel::sizeHint() const
{
    return minimumSizeHint();
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    const int few = m.left() + m.right() + 2 * margin() + fontMetrics().averageCharWidth() * 3;
    // Two pixels of air above and below: the tallest Japanese glyphs of a bold face otherwise
    // touch the frame.
    constexpr int kAir = 2;
    return {qMax(minimumWidth(), few), m.top() + m.bottom() + 2 * margin() + fontMetrics().height() + 2 * kAir};
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit();
}

void ElidedLabel::fit()
{
    // QLabel's automatic indent (-1) is half an "x" inside a frame, none without one.
    const int autoIndent = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const int room = contentsRect().width() - 2 * margin() - 2 * (indent() < 0 ? autoIndent : indent());
    const QString shown = fontMetrics().elidedText(m_fullText, m_mode, qMax(room, 0));
    QLabel::setText(shown);
    setToolTip(shown == m_fullText ? QString() : m_fullText);
}
