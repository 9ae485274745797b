#pragma once

#include <QString>
#include <functional>

// Clearing read-only below a folder, with the failures as the window shows them.
class UnlockTree {
public:
    struct Outcome {
        QString failures;  // empty when every item could be changed
        int changed = 0;
        bool refused = false;  // the folder lies on a file system of the kernel's own
    };

    // `folder` ends in "/" or not. `keepGoing` is asked between items (the window lets its
    // events run there).
    static Outcome F_Run(const QString& folder, const std::function<bool()>& keepGoing = {});
    // One failure: "<errno> CR LF <description> CR LF <path>の読取解除に失敗 CR LF CR LF".
    static QString F_FailureText(const QString& path, int error);
};
