#include "tools/paint/frmGraphic.h"
