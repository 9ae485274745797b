#include "common/clsForm.h"

#include "common/CloseGuard.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace {

// Changing window flags makes Qt recreate the native window hidden; bring it back in the state
// and place it had, so a flag change never looks like a move or a close.
void setWindowFlagsKeepingPlace(QWidget* window, Qt::WindowFlags flags, bool show)
{
    const bool wasVisible = window->isVisible();
    if (window->windowFlags() != flags) {
        const Qt::WindowStates states = window->windowState();
        window->setWindowFlags(flags);
        window->setWindowState(states);
    }
    if (show || wasVisible)
        window->show();
}

// The title-bar buttons Qt gives a window when no hints are customised; stating them keeps them
// once CustomizeWindowHint is set to drop the close button alone.
Qt::WindowFlags defaultTitleHints(Qt::WindowFlags flags)
{
    if (flags.testFlag(Qt::CustomizeWindowHint))
        return {};
    Qt::WindowFlags hints = Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if ((flags & Qt::WindowType_Mask) == Qt::Window)
        hints |= Qt::WindowMinMaxButtonsHint;
    return hints;
}

} // namespace

void clsForm::S_SetFormState(QWidget* window, int mode) const
{
    if (!window)
        return;
    switch (mode) {
    case 0: window->showMinimized(); break;
    case 1: window->showMaximized(); break;
    case 2: window->showNormal(); break;
    default:
        // Qt holds the state itself; setting it again leaves the window exactly as it is.
        window->setWindowState(window->windowState());
        break;
    }
}

int clsForm::F_SetFormTop(QWidget* window, int mode) const
{
    if (!window || (mode != 0 && mode != 1))
        return 0;
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, mode == 0);
    setWindowFlagsKeepingPlace(window, flags, true);
    return 1;
}

bool clsForm::F_SetNotUseExit(QWidget* window) const
{
    if (!window)
        return false;
    Qt::WindowFlags flags = window->windowFlags();
    flags |= defaultTitleHints(flags) | Qt::CustomizeWindowHint;
    flags &= ~Qt::WindowCloseButtonHint;
    setWindowFlagsKeepingPlace(window, flags, false);
    CloseGuard::install(window);
    return true;
}

QWidget* clsForm::F_GetHandle(const QString& className, const QString& title) const
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (QLatin1StringView(window->metaObject()->className()) != className)
            continue;
        if (title.isEmpty() || window->windowTitle() == title)
            return window;
    }
    return nullptr;
}

bool clsForm::F_CheckDispForm(const QString& name) const
{
    if (name.isEmpty())
        return false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [&](const QWidget* window) { return window->objectName() == name; });
}
