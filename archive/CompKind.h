#pragma once

#include <QList>
#include <QString>

// The archive kinds the creation dialog offers, in the order of its drop-down. Which of them can
// be made is fixed by what the libraries of this system write, not by what happens to be
// installed: a kind no library writes stays disabled and says why.
class CompKind {
public:
    enum Index {
        Lzh = 0,
        LzhSfx = 1,
        Zip = 2,
        ZipSfx = 3,
        Cab = 4,
        CabSfx = 5,
        Gza = 6,
        Bza = 7,
        Tar = 8,
        TarBzip2 = 9,
        TarGzip = 10,
        Gz = 11,
        Yz1 = 12,
        SevenZip = 13,
    };
    static constexpr int kCount = 14;

    struct Entry {
        int index = 0;
        QString listText;    // ".zip　(ZIP形式)"
        QString extension;   // of the archive written: ".zip" (also for the self-extracting ones)
        QString needs;       // the library the kind stood for
        bool creatable = false;
        QString reason;      // why it cannot be made, for the tool tip; empty when it can
        bool fileModeOnly = false;
    };

    static const QList<Entry>& entries();
    // The entry of an index; index 0 for one out of range.
    static const Entry& entry(int index);
    // Whether "圧縮(&A)" may start with this kind in this mode (0 folder, 1 file).
    static bool F_CanStart(int index, int intMode);
    // The stored "CompKind" text as the kind to select: the stored index when it can be started
    // in this mode, else the first kind that can.
    static int F_InitialIndex(const QString& stored, int intMode);
    // The tool tip of a kind that cannot be started in this mode; empty when it can.
    static QString F_DisabledReason(int index, int intMode);
};
