#include "platform/DesktopEntry.h"
