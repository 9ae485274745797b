#include "platform/AppStartup.h"
