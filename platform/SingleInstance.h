#pragma once

#include <QString>

// Keeps a second copy of a program from running on the same data folder. The lock lives in the
// user's runtime folder and is keyed by program and by the data folder's canonical path, so a
// folder reached through a symbolic link is still the same folder, and test runs with a data
// folder of their own do not collide with the user's programs.
//
// The lock is an flock on the lock file, which the system drops when its process ends however it
// ends; what the file holds is only for people to read. A lock file left by a crashed copy, an
// empty one or one full of junk is therefore simply taken over.
class SingleInstance {
public:
    SingleInstance(const QString& program, const QString& dataFolder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock (or already did).
    bool tryLock();
    QString lockPath() const { return m_path; }
    // Where the copy holding the lock listens for work handed over by later copies; keyed like
    // the lock, so it reaches exactly the copy that refused them.
    QString channelPath() const { return m_channelPath; }

private:
    QString m_program;
    QString m_path;
    QString m_channelPath;
    int m_fd = -1;
};
