#include "common/clsFileExe.h"
