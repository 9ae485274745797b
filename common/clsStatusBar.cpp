#include "common/clsStatusBar.h"
