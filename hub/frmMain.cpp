#include "hub/frmMain.h"
