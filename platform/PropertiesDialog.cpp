#include "platform/PropertiesDialog.h"
