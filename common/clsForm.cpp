#include "common/clsForm.h"
