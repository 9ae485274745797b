#include "common/clsPrgBar.h"
