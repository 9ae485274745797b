#include "platform/ScriptedPrompt.h"
