#pragma once

#include "archive/clsArchiver.h"

#include <QList>
#include <QString>

class ArchiverSet;

// What the content pane shows for one file: its entries and the caption and info texts.
struct ArchiveListing {
    QString kind;               // as F_GetFileKind gave it
    QList<EntryInfo> entries;   // listed entries in archive order (empty for RAR, ISH, unknown)
    QString paneCaption;        // "【name】の書庫内容", or empty
    QString infoLabel;          // "LHA書庫(ファイル数3個)　1.00 KByte >> 3.00 KByte", …
    QString error;              // a back-end failure while listing, Japanese; empty when none

    // Fills the listing of an archive kind (not split sets: kinds "000"/"001" only get their kind).
    static ArchiveListing F_ListArchive(const ArchiverSet& set, const QString& path);
};
