#include "common/clsFolder.h"
