#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>

// The walk of the junk finder: depth first from a root, on the root's file system only, never
// into links to folders or folders whose name begins with "."; every file is tested against the
// ticked kinds. Names that are not valid UTF-8 are found too: each result keeps the bytes the
// file system holds beside the text shown.
class DustScan {
public:
    struct Found {
        QString text;
        QByteArray path;
    };

    // Set while the walk yields (a stop button); the walk ends at its next check.
    bool bStopFlg = false;

    // Called every few milliseconds while the walk runs; `intervalMs` 0 yields at every check.
    void setYield(std::function<void()> yield, int intervalMs = 8);
    // Told each folder as the walk enters it (the window's status bar).
    void setFolderShown(std::function<void(const QString&)> shown) { m_folderShown = std::move(shown); }

    // `ticked` holds one flag per kind of DustKinds. The results in the order found.
    QList<Found> S_Scan(const QString& root, const QVector<bool>& ticked);

    // A launcher is broken when the file it links to, its TryExec or its Exec program is not
    // there; a launcher that cannot be read or understood is not called broken.
    static bool F_IsBrokenLauncher(const QString& path);

private:
    bool isJunk(const QString& name, const QByteArray& path, bool validName) const;
    void maybeYield();

    std::function<void()> m_yield;
    std::function<void(const QString&)> m_folderShown;
    QElapsedTimer m_sinceYield;
    int m_yieldMs = 8;
    QVector<bool> m_ticked;
};
