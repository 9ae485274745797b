#include "common/clsText.h"
