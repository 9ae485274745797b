#pragma once

#include <QString>

// The desktop's list of recently used documents, ~/.local/share/recently-used.xbel, which the
// file dialogs and most applications read and add to.
class RecentDocuments {
public:
    static QString F_DefaultPath();
    // Replaces the list by an empty one. A missing list is already clear and stays missing.
    // Empty on success, else the file and the reason in Japanese.
    static QString F_Clear(const QString& path);
    static QByteArray F_EmptyList();
};
