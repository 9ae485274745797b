#include "common/clsControl.h"
