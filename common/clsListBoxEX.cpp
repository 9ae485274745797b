#include "common/clsListBoxEX.h"
