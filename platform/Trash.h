#pragma once

#include <QString>

// The freedesktop Trash. A file that cannot be trashed stays where it is: the failure is
// reported and never turned into a permanent delete.
class Trash {
public:
    // Moves a file or folder to the user's Trash; false with a Japanese `error` naming it.
    static bool moveToTrash(const QString& path, QString* error);
};
