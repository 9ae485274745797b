#include "common/clsColor.h"
