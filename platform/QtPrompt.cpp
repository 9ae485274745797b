#include "platform/QtPrompt.h"
