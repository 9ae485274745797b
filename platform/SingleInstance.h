#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Keeps a second copy of a program from running on the same data folder. The lock lives in the
// user's runtime folder and is keyed by program and data folder, so test runs with a data folder
// of their own do not collide with the user's programs. A lock left by a crashed copy is taken over.
class SingleInstance {
public:
    SingleInstance(const QString& program, const QString& dataFolder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock (or already did).
    bool tryLock();
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
