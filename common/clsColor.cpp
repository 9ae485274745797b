#include "common/clsColor.h"

#include "platform/IPrompt.h"

#include <QList>
#include <QWidget>

namespace {

constexpr quint32 kRgbMask = 0xFFFFFFu;

// The basic sixteen-colour palette in the order users know from the classic dialog: the dark
// halves at 128, light grey at 192.
const QList<quint32>& customColors()
{
    static const QList<quint32> colors{
        0x000000u, 0x000080u, 0x008000u, 0x008080u, 0x800000u, 0x800080u, 0x808000u, 0xC0C0C0u,
        0x808080u, 0x0000FFu, 0x00FF00u, 0x00FFFFu, 0xFF0000u, 0xFF00FFu, 0xFFFF00u, 0xFFFFFFu,
    };
    return colors;
}

} // namespace

clsColor::clsColor(IPrompt* prompt) : m_prompt(prompt)
{
}

std::optional<QColor> clsColor::F_GetColorDialog(QWidget* owner, const QColor& defaultColor,
                                                 bool /*showError*/) const
{
    if (!m_prompt)
        return std::nullopt;
    quint32 initial = defaultColor.rgb() & kRgbMask;
    // Callers keep "no colour yet" as 0, so a dialog opened for it starts from white.
    if (initial == 0)
        initial = kRgbMask;
    const std::optional<quint32> chosen = m_prompt->colorDialog(owner, initial, customColors());
    if (!chosen)
        return std::nullopt;
    return QColor::fromRgb(*chosen & kRgbMask);
}
