#pragma once

#include <QString>

// Why a file operation failed, in Japanese, from the system's error number: the common causes
// in words a user can act on, anything else with the system's own text.
class IoReason {
public:
    static QString F_Text(int errorNumber);
};
