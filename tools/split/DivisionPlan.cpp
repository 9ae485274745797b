/*
 * Plans a split: it fixes the absolute source, the output folder, the piece name stem and the
 * piece count. From these it names and sizes each piece and both join scripts, and it refuses
 * plans that cannot be carried out.
 */
#include "tools/split/DivisionPlan.h"

#include "common/clsString.h"
#include "platform/FileIdentity.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString DivisionPlan::pieceName(int k) const
{
    // k is padded to three digits, so piece 7 with stem "data." is "data.007"; kMaxPieces keeps k
    // within three digits.
    return stem + u"%1"_s.arg(k, 3, 10, QChar(u'0'));
}

QStringList DivisionPlan::pieceNames() const
{
    QStringList names;
    names.reserve(count);
    for (int k = 1; k <= count; ++k)
        names.append(pieceName(k));
    return names;
}

qint64 DivisionPlan::pieceLength(int k) const
{
    if (k < 1 || k > count)
        return 0;
    // Every piece but the last holds pieceSize bytes, and the last holds the rest: with length
    // 2500 and pieceSize 1000 the count is 3 and piece 3 holds 2500 - 2000 = 500.
    return k < count ? pieceSize : length - pieceSize * (count - 1);
}

qint64 DivisionPlan::F_PieceCount(qint64 length, qint64 pieceSize)
{
    if (length <= 0 || pieceSize <= 0)
        return 0;
    // Division rounded up: 2500 at 1000 gives 2 + 1 = 3, while 2000 gives exactly 2.
    return length / pieceSize + (length % pieceSize != 0 ? 1 : 0);
}

DivisionPlan::Made DivisionPlan::F_Make(const clsString& strings, const QString& source, const QString& folder,
                                        bool keepExtension, qint64 pieceSize)
{
    Made made;
    DivisionPlan& plan = made.plan;
    const QFileInfo info(source);
    plan.source = info.absoluteFilePath();
    plan.sourceName = info.fileName();
    // A chosen folder is made absolute and cleaned; either way it gets a trailing slash for the
    // path builders.
    plan.folder = folder.isEmpty() ? info.absolutePath() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!plan.folder.endsWith(u'/'))
        plan.folder += u'/';
    plan.stem = (keepExtension ? plan.sourceName : strings.F_GetNoExtension(plan.sourceName)) + u'.';
    plan.length = info.size();
    plan.pieceSize = pieceSize;

    // A source of exactly one piece size is refused too, as it would give a single piece; a
    // missing source has size 0 and is refused here.
    if (plan.length <= pieceSize) {
        made.refusal = u"このファイルは分割サイズよりも小さいファイルです。"_s;
        return made;
    }
    // Counted in 64 bits and checked against kMaxPieces before narrowing to int.
    const qint64 count = F_PieceCount(plan.length, pieceSize);
    if (count > kMaxPieces) {
        made.refusal = u"ファイルサイズが大きすぎます。\r\n(分割数が999を越えるものは作成できません)"_s;
        return made;
    }
    plan.count = int(count);

    // "x.bat" cut without its extension is planned to write the script "x.bat", and "data.001"
    // the piece "data.001": writing either would destroy the source before it is read. A link
    // or a second name of the source is caught the same way.
    QStringList outputs = {plan.batPath(), plan.shPath()};
    for (int k = 1; k <= plan.count; ++k)
        outputs.append(plan.piecePath(k));
    const FileIdentity sourceId = FileIdentity::F_Of(plan.source);
    for (const QString& output : outputs) {
        if (sourceId.valid && FileIdentity::F_Of(output) == sourceId) {
            made.refusal = u"作成するファイルの名前が元ファイルと同じになるため、分割できません。\r\n"_s + output;
            return made;
        }
    }
    return made;
}
