#include "common/clsString.h"
