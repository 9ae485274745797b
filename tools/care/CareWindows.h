#pragma once

// The file care windows the hub opens.
#include "tools/care/frmBackUp.h"
#include "tools/care/frmUnLock.h"
#include "tools/care/frmSearchDust.h"
