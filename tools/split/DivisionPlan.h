#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class clsString;

// What one split will write: N pieces of the piece size (the last one shorter or equal) named
// stem + "001" … in the output folder, and the two join scripts stem + "bat" and stem + "sh".
class DivisionPlan {
public:
    static constexpr int kMaxPieces = 999;

    QString source;        // the file to cut, absolute
    QString sourceName;    // its file name, what the scripts rebuild
    QString folder;        // the output folder, ending in "/"
    QString stem;          // the piece names' common start, ending in "."
    qint64 length = 0;     // the source's length when planned
    qint64 pieceSize = 0;
    int count = 0;

    QString pieceName(int k) const;          // k = 1 … count
    QString piecePath(int k) const { return folder + pieceName(k); }
    QStringList pieceNames() const;
    QString batPath() const { return folder + stem + QStringLiteral("bat"); }
    QString shPath() const { return folder + stem + QStringLiteral("sh"); }
    // Bytes of piece k.
    qint64 pieceLength(int k) const;
    // The pieces a source of `length` bytes gives at `pieceSize` (at least 1 byte each).
    static qint64 F_PieceCount(qint64 length, qint64 pieceSize);

    struct Made;
    // Plans the split of an existing regular file. `folder` empty means the source's own folder.
    // With `keepExtension` the stem is the whole file name and "."; without, the name less its
    // extension and ".". Refused: a source no larger than one piece, more than 999 pieces, and
    // any piece or script path that is the source itself.
    static Made F_Make(const clsString& strings, const QString& source, const QString& folder,
                       bool keepExtension, qint64 pieceSize);
};

struct DivisionPlan::Made {
    DivisionPlan plan;
    QString refusal;   // why the split cannot be made; empty when the plan holds
};
