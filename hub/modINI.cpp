#include "hub/modINI.h"
