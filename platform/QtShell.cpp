#include "platform/QtShell.h"
