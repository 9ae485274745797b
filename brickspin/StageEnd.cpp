/*
 * Settles one finished stage on a BrickSession. The constructor applies the bonuses and compares
 * the scores with the records once, and the later calls rely on those two flags. The calls are
 * meant to go in this order: caption and message, then F_Register when a name is needed, then
 * F_Next, which advances the session and writes the records file.
 */
#include "brickspin/StageEnd.h"

#include "brickspin/BrickGeometry.h"
#include "brickspin/BrickSession.h"

using namespace Qt::StringLiterals;

StageEnd::StageEnd(BrickSession& session, bool miss)
    : m_session(session)
    , m_miss(miss)
{
    if (!miss)
        m_session.S_AddClearBonus();
    m_session.S_ClearBonus();
    const BrickRecords& r = m_session.records();
    const int stage = m_session.stage();
    // Compared before any registration, so the flags stay as they are even after F_Register
    // changes the records.
    m_stageBeaten = r.stageBest[static_cast<size_t>(stage - 1)] < m_session.stageScore();
    // The test is strictly greater, so equalling a record does not count as beating it.
    m_totalBeaten = r.bestTotal < m_session.bestTotalShown();
}

QString StageEnd::F_Caption() const
{
    if (m_miss)
        return u"Game Over !"_s;
    if (m_session.stage() >= BrickGeometry::kStageCount)
        return u"All Stage Clear !"_s;
    return u"Stage %1 Clear !"_s.arg(m_session.stage());
}

bool StageEnd::F_GameEnds() const
{
    return m_miss || m_session.stage() >= BrickGeometry::kStageCount;
}

QString StageEnd::F_NextText() const
{
    return F_GameEnds() ? u"終了"_s : u"次の面へ(&N)"_s;
}

QString StageEnd::F_RecordMessage() const
{
    if (m_stageBeaten)
        return u"面の最大得点を更新しました！"_s;
    if (m_totalBeaten)
        return u"合計最大得点を更新しました！"_s;
    return {};
}

bool StageEnd::F_Register(const QString& name)
{
    if (name.trimmed().isEmpty())
        return false;
    BrickRecords& r = m_session.records();
    const auto i = static_cast<size_t>(m_session.stage() - 1);
    if (m_stageBeaten) {
        r.stageBest[i] = static_cast<qint16>(m_session.stageScore());
        r.stageName[i] = name;
    }
    // Checked against the stored total, so once a name is registered, a later call with the same
    // score leaves the total's name alone.
    if (m_session.bestTotalShown() > r.bestTotal) {
        r.bestTotal = static_cast<qint16>(m_session.bestTotalShown());
        r.bestTotalName = name;
    }
    return true;
}

bool StageEnd::F_Next(const QString& recordsPath, QString* error)
{
    // reached is read after S_NextStage, so it is the stage the session stands on afterwards.
    m_session.S_NextStage();
    BrickRecords& r = m_session.records();
    std::optional<int> reached;
    // After a miss no stage is handed to the write, so the reached stage is left out.
    if (!m_miss)
        reached = m_session.stage();
    const bool written = r.F_Write(recordsPath, reached, error);
    // maxStage is raised only when the file was written, and it is capped at kStageCount.
    if (written && reached && r.maxStage < *reached)
        r.maxStage = std::min(*reached, BrickGeometry::kStageCount);
    return written;
}
