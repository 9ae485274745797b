#include "hub/ToolRegistry.h"

#include "hub/frmMain.h"

void S_RegisterToolWindows(frmMain& hub)
{
    // One line per built tool window: hub.registerToolWindow(name, factory).
    (void)hub;
}
