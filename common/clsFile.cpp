#include "common/clsFile.h"
