// The pen: palette and colour dialog, pen width, and the font of the text tool.
#include "tools/paint/frmGraphic.h"

#include "common/SharedServices.h"
#include "platform/IPrompt.h"
#include "tools/paint/ColorBox.h"
#include "tools/paint/PaintCanvas.h"
#include "tools/paint/PaintGeometry.h"
#include "tools/paint/PaintPalette.h"
#include "tools/paint/PixelOps.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <cmath>

using namespace Qt::StringLiterals;

void frmGraphic::setCurrentColor(const QColor& color)
{
    m_pen.color = color;
    m_picNowColor->setColor(color);
}

void frmGraphic::pickPaletteColor(int index)
{
    // An index outside the palette table is ignored.
    if (index < 0 || index >= int(PaintPalette::kColors.size()))
        return;
    m_canvas->commit();
    setCurrentColor(QColor::fromRgb(PaintPalette::kColors.at(size_t(index))));
}

void frmGraphic::pickOtherColor()
{
    // The dialog opens on the last colour chosen there, or white the first time; cancelling gives
    // no colour and changes nothing.
    const std::optional<QColor> chosen = m_colorDialog.F_GetColorDialog(this, m_otherColor.value_or(Qt::white));
    if (!chosen)
        return;
    m_otherColor = *chosen;
    m_picOtherColor->setColor(*chosen);
    setCurrentColor(*chosen);
}

void frmGraphic::penWidthEdited(const QString& text)
{
    // Only digits reach the box, so the text is a whole number or empty.
    const int typed = text.isEmpty() ? 0 : text.toInt();
    // Empty text counts as 0 and meets the same clamp as any other number; an out-of-range value
    // is written back as the nearest limit, and this call leaves the pen width unchanged.
    const int width = std::clamp(typed, PenSettings::kMinWidth, PenSettings::kMaxWidth);
    if (width != typed) {
        // The corrected number is selected, so the next digit typed replaces it.
        m_txtPenWidth->setText(QString::number(width));
        m_txtPenWidth->selectAll();
        return;
    }
    m_pen.width = width;
    drawPenSample();
}

void frmGraphic::drawPenSample()
{
    const QRect area = m_picPenSample->contentsRect();
    QImage sample(area.size(), QImage::Format_RGB32);
    sample.fill(Qt::white);
    // The last field is the row stride in pixels: bytesPerLine divided by the four bytes of an
    // RGB32 pixel, since rows may be padded.
    const PixelView view{reinterpret_cast<quint32*>(sample.bits()), sample.width(), sample.height(),
                         sample.bytesPerLine() / qsizetype(sizeof(quint32))};
    // Drawn as the canvas draws it, round ends included.
    const int margin = m_pen.width / 2 + 4;
    const int y = sample.height() / 2;
    // With width 10 the margin is 9, so each round end, reaching about half the width past its end
    // point, keeps 4 white pixels to the edge.
    PixelOps::fillSpans(view, PaintGeometry::lineSpans({margin, y}, {sample.width() - 1 - margin, y}, m_pen.width),
                        PixelView::opaque(0x000000u));
    m_picPenSample->setPixmap(QPixmap::fromImage(sample));
}

void frmGraphic::toggleFontStyle(int style)
{
    // The array order is the style number, and m_mnuFont is indexed by the same number, so the two
    // orders must match.
    bool* flags[FontStyleCount] = {&m_pen.bold, &m_pen.italic, &m_pen.underline, &m_pen.strikeOut};
    if (style < 0 || style >= FontStyleCount)
        return;
    *flags[style] = !*flags[style];
    m_mnuFont.at(style)->setChecked(*flags[style]);
}

void frmGraphic::askFontSize()
{
    IPrompt* prompt = m_services.platform.prompt;
    for (;;) {
        const std::optional<QString> answer =
            prompt->input(this, u"フォントサイズを入力してください。\r\n8～20"_s, QString(), u"9"_s);
        if (!answer)
            return;
        // Full-width digits from an input method count as digits.
        const double number = m_services.string.F_StrToNumber(answer->normalized(QString::NormalizationForm_KC));
        // Non-numbers and values beyond a million ask again; the bound keeps the rounded value
        // well inside int.
        if (!std::isfinite(number) || std::abs(number) > 1e6)
            continue;
        const int size = int(std::lround(number));
        // An answer of zero ends the prompt without changing the size, like a cancel.
        if (size == 0)
            return;
        // A size outside the limits asks again rather than being clamped.
        if (size >= PenSettings::kMinFontSize && size <= PenSettings::kMaxFontSize) {
            m_pen.fontSize = size;
            showFontSize();
            return;
        }
    }
}

void frmGraphic::showFontSize()
{
    m_mnuFontSize->setText(u"フォントサイズ　：　%1(&S)"_s.arg(m_pen.fontSize));
}
