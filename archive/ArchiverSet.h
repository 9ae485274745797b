#pragma once

#include "archive/clsArchiver.h"

#include <QString>
#include <memory>
#include <vector>

// Every back-end of the archive manager, asked in a fixed order. Presence is settled once when the
// set is made and never changes afterwards.
class ArchiverSet {
public:
    // The back-ends of this system (libarchive and libgcab, absent stand-ins for the rest).
    static std::unique_ptr<ArchiverSet> createSystem();
    // Tests hand in their own back-ends.
    explicit ArchiverSet(std::vector<std::unique_ptr<clsArchiver>> backends);
    ~ArchiverSet();
    ArchiverSet(const ArchiverSet&) = delete;
    ArchiverSet& operator=(const ArchiverSet&) = delete;

    // The present back-end of a kind code, or nullptr.
    clsArchiver* find(const QString& kind) const;
    // Every back-end, present or not, in the order of the list of back-ends.
    const std::vector<std::unique_ptr<clsArchiver>>& all() const { return m_backends; }
    // Presence by library name ("Zip32J.dll", "sfx32gui.dat", …); unknown names are absent.
    bool isPresent(const QString& libraryName) const;

    // "7ZIP", …, "ZIP", "000"/"001" for the first piece of a split set, or "" (unknown).
    QString F_GetFileKind(const QString& path) const;

private:
    std::vector<std::unique_ptr<clsArchiver>> m_backends;
};
