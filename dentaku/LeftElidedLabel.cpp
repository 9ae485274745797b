/*
 * Shows a number in a sunken, base-coloured, right-aligned field that cuts the text's start to
 * fit. setValue puts the text in both the label and its tool tip, and paintEvent draws the frame
 * and then shownText, which elides to the width of textArea. Both size hints come from widthFor,
 * which sizes a sample text with every digit counted at the widest digit's width.
 */
#include "dentaku/LeftElidedLabel.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Blank space between the frame and the text on each side; textArea and widthFor both use it, so
// the drawn text and the size hints agree.
constexpr int textMargin = 3;

}  // namespace

LeftElidedLabel::LeftElidedLabel(const QString& widest, QWidget* parent) : QLabel(parent), m_widest(widest)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The fixed vertical policy holds the field at the height given by sizeHint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LeftElidedLabel::setValue(const QString& text)
{
    setText(text);
    setToolTip(text);
}

QRect LeftElidedLabel::textArea() const
{
    return contentsRect().adjusted(textMargin, 0, -textMargin, 0);
}

QString LeftElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideLeft, textArea().width());
}

// Every digit of the sample counts as the font's widest digit, so any number of its length fits.
int LeftElidedLabel::widthFor(const QString& text) const
{
    const QFontMetrics metrics = fontMetrics();
    int widestDigit = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widestDigit = std::max(widestDigit, metrics.horizontalAdvance(QChar(digit)));
    int width = 0;
    for (const QChar c : text)
        width += c.isDigit() ? widestDigit : metrics.horizontalAdvance(c);
    // Adds the frame and margin on both sides plus two spare pixels: with a frame width of 1 that
    // is 2 * (1 + 3) + 2 = 10.
    return width + 2 * (frameWidth() + textMargin) + 2;
}

QSize LeftElidedLabel::sizeHint() const
{
    return {widthFor(m_widest), fontMetrics().height() + 2 * (frameWidth() + textMargin)};
}

// Narrow enough for a small window, wide enough that an elided number still shows its exponent.
QSize LeftElidedLabel::minimumSizeHint() const
{
    return {widthFor(u"…0E+000"_s), sizeHint().height()};
}

void LeftElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    // Painting goes through the style instead of QLabel's own painting, so the elided text is
    // drawn, not the full text.
    style()->drawItemText(&painter, textArea(), static_cast<int>(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}
