#include "tools/text/modConvert.h"
