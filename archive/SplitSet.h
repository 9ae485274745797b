#pragma once

#include <QString>
#include <QStringList>

// A set of numbered pieces (stem + "000"/"001", "002", …) as the file splitter writes them:
// how the first piece is recognised, what the content pane shows for it and what a join takes.
class SplitSet {
public:
    static constexpr int kLastNumber = 999;

    // "000" for x.000 while x.001 exists, "001" for x.001 while x.002 exists, else "".
    static QString F_FirstPieceKind(const QString& path);
    // The path up to and including its last "."; the path itself without one.
    static QString F_Stem(const QString& path);
    static QString F_PiecePath(const QString& stem, int number);
    // movie.avi.001 → movie.avi, data.000 → data.
    static QString F_JoinedName(const QString& firstPiece);

    // The content pane for a first piece.
    struct View {
        bool valid = false;     // false when the path is no first piece
        int count = 0;
        qint64 totalSize = 0;
        QString paneCaption;    // "【movie.avi.001】"
        QString infoLabel;      // "ノーマル分割(3個)　2.86 MByte"
        QStringList rows;       // the three rows of the content list
    };
    static View F_View(const QString& firstPiece);

    // What a join of the set of `piece` into `folder` does, or why it cannot start.
    struct Plan {
        QString refusal;        // a warning that ends the command; empty when the join can go
        QString gapNotice;      // pieces after a missing number exist and are left out
        QStringList pieces;     // in order
        qint64 totalSize = 0;
        QString output;
    };
    static Plan F_Plan(const QString& piece, const QString& folder);
};
