#include "tools/paint/PaintCanvas.h"
