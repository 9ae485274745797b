#include "common/clsTextBoxEX.h"
