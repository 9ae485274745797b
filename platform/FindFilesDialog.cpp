#include "platform/FindFilesDialog.h"
