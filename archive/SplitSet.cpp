/*
 * Recognises and measures sets of numbered split pieces, where a piece is the stem plus a
 * three-digit number. F_FirstPieceKind decides whether a path starts a set. F_View and F_Plan both
 * walk the numbers upward from that start until the first number with no file. F_View turns the
 * count and size into the content pane's texts. F_Plan also lists the pieces, notices pieces left
 * beyond a gap, and names the joined output.
 */
#include "archive/SplitSet.h"

#include "archive/ArchiveText.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// A piece is a file; a folder that happens to carry the name is not one.
bool isPiece(const QString& path)
{
    return QFileInfo(path).isFile();
}

QString three(int number)
{
    // Zero-pads to three digits: 7 gives "007".
    return u"%1"_s.arg(number, 3, 10, QChar(u'0'));
}

QString extensionOf(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? QString() : path.mid(dot + 1);
}

QString fileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

}  // namespace

QString SplitSet::F_Stem(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    // Keeps the trailing dot, so F_PiecePath("x.", 2) gives "x.002".
    return dot < 0 ? path : path.left(dot + 1);
}

QString SplitSet::F_PiecePath(const QString& stem, int number)
{
    return stem + three(number);
}

QString SplitSet::F_FirstPieceKind(const QString& path)
{
    const QString extension = extensionOf(path);
    const QString stem = F_Stem(path);
    // A lone x.000 or x.001 is not a set: the next number must exist as a file too.
    if (extension == u"000"_s && isPiece(path) && isPiece(F_PiecePath(stem, 1)))
        return u"000"_s;
    if (extension == u"001"_s && isPiece(path) && isPiece(F_PiecePath(stem, 2)))
        return u"001"_s;
    return {};
}

QString SplitSet::F_JoinedName(const QString& firstPiece)
{
    QString name = fileNameOf(firstPiece);
    // Drops the three digits, then the dot before them if there is one: "data.000" becomes "data."
    // and then "data".
    name.chop(qMin<qsizetype>(3, name.size()));
    if (name.endsWith(u'.'))
        name.chop(1);
    return name;
}

SplitSet::View SplitSet::F_View(const QString& firstPiece)
{
    View view;
    const QString kind = F_FirstPieceKind(firstPiece);
    if (kind.isEmpty())
        return view;
    view.valid = true;
    const int first = kind.toInt();
    const QString stem = F_Stem(firstPiece);
    view.count = 1;
    view.totalSize = QFileInfo(firstPiece).size();
    // Counting stops at the first missing number, so with x.001, x.002 and x.004 present the count
    // is 2.
    for (int n = first + 1; n <= kLastNumber; ++n) {
        const QFileInfo piece(F_PiecePath(stem, n));
        if (!piece.isFile())
            break;
        ++view.count;
        view.totalSize += piece.size();
    }
    const QString name = fileNameOf(firstPiece);
    const QString size = ArchiveText::F_GetSizeText(view.totalSize);
    view.paneCaption = u"【"_s + name + u"】"_s;
    view.infoLabel = u"ノーマル分割(%1個)　"_s.arg(view.count) + size;
    // The last number shown depends on where counting began. Three pieces from 000 end at 002;
    // three from 001 end at 003.
    const int last = first == 0 ? view.count - 1 : view.count;
    view.rows = {kind + u"～"_s + three(last) + u"個の分割ファイル"_s,
                 u"結合後のファイル名　"_s + name.left(name.lastIndexOf(u'.')),
                 u"結合後のサイズ　　　"_s + size};
    return view;
}

SplitSet::Plan SplitSet::F_Plan(const QString& piece, const QString& folder)
{
    Plan plan;
    const QString stem = F_Stem(piece);
    int start = 0;
    // A set starting at 000 needs 001. A set starting at 001 needs 002. The same rule as
    // F_FirstPieceKind, but each failure gets its own refusal text.
    if (isPiece(F_PiecePath(stem, 0))) {
        if (!isPiece(F_PiecePath(stem, 1))) {
            plan.refusal = u"拡張子 001 のファイルがありません！"_s;
            return plan;
        }
    } else {
        start = 1;
        if (!isPiece(F_PiecePath(stem, 1))) {
            plan.refusal = u"結合するファイルがありません！"_s;
            return plan;
        }
        if (!isPiece(F_PiecePath(stem, 2))) {
            plan.refusal = u"拡張子 002 のファイルがありません！"_s;
            return plan;
        }
    }
    int n = start;
    for (; n <= kLastNumber; ++n) {
        const QFileInfo info(F_PiecePath(stem, n));
        if (!info.isFile())
            break;
        plan.pieces.append(info.filePath());
        plan.totalSize += info.size();
    }
    // A piece lost in the middle would otherwise go unnoticed: the join ends at the gap.
    for (int later = n + 1; later <= kLastNumber; ++later) {
        if (isPiece(F_PiecePath(stem, later))) {
            plan.gapNotice = u"拡張子 %1 のファイルがありません。\r\n%2 以降の分割ファイルは結合されません。"_s
                                 .arg(three(n), three(later));
            break;
        }
    }
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    // The output takes its name from the set's first piece, not from the piece that was passed in.
    plan.output = base + F_JoinedName(stem + three(start));
    return plan;
}
