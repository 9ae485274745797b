#include "tools/text/frmText.h"
