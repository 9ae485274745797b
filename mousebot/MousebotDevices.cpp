#include "mousebot/MousebotDevices.h"

#include "platform/x11/SessionKind.h"
#include "platform/x11/X11WorkArea.h"

#include <QGuiApplication>
#include <QScreen>

MousebotDevices::MousebotDevices() = default;

frmMousebot::Devices MousebotDevices::devices()
{
    return frmMousebot::Devices{m_input, m_pauseKey, m_ticker, F_WorkArea(), SessionKind::F_IsWayland()};
}

std::optional<QRect> MousebotDevices::F_WorkArea()
{
    if (const auto area = X11WorkArea::F_Read())
        return area;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    const QRect logical = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    return QRect(qRound(logical.x() * ratio), qRound(logical.y() * ratio), qRound(logical.width() * ratio),
                 qRound(logical.height() * ratio));
}
