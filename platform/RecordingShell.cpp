#include "platform/RecordingShell.h"
