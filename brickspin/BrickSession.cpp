/*
 * Holds the stage and scores of the game in progress, together with the records it started from.
 * Scores stop at kMaxScore. The best total shown rises with the game score but not with the clear
 * bonus.
 */
#include "brickspin/BrickSession.h"

#include <algorithm>

using namespace Qt::StringLiterals;

std::optional<BrickSession::Mode> BrickSession::F_ModeOfWord(const QString& word)
{
    // Only the first two letters count, so "hkxyz" and "HK" both select Normal.
    const QString letters = word.left(2).toUpper();
    if (letters == u"HK"_s)
        return Mode::Normal;
    if (letters == u"XJ"_s)
        return Mode::Test;
    return std::nullopt;
}

BrickSession::BrickSession(Mode mode, const BrickRecords& records)
    : m_mode(mode)
    , m_records(records)
    , m_bestTotalShown(records.bestTotal)
{
}

void BrickSession::S_StartGame(int stage)
{
    // Stages outside 1 to 10 are clamped; for example, 0 becomes 1.
    m_stage = std::clamp(stage, 1, 10);
    m_gameScore = 0;
    m_stageScore = 0;
}

void BrickSession::AddScore(int points)
{
    m_gameScore = std::min(m_gameScore + points, kMaxScore);
    m_stageScore = std::min(m_stageScore + points, kMaxScore);
    // Once the game score passes the best total shown, that total follows it: best 340 and game
    // 341 shows 341.
    if (m_gameScore > m_bestTotalShown)
        m_bestTotalShown = m_gameScore;
}

void BrickSession::S_AddClearBonus()
{
    const int bonus = m_stage * 100;
    m_gameScore = std::min(m_gameScore + bonus, kMaxScore);
    m_stageScore = std::min(m_stageScore + bonus, kMaxScore);
}

QString BrickSession::F_ScoreLine() const
{
    // Values are zero-padded, so 12 at width 5 becomes 00012.
    const auto digits = [](int value, int width) { return u"%1"_s.arg(value, width, 10, QChar(u'0')); };
    return u"得点 ： "_s + digits(m_gameScore, 5) + u"　"_s + digits(m_stage, 2) + u"面最高得点 ： "_s
        + digits(m_stageScore, 5) + u"　過去最高得点 ： "_s + digits(m_bestTotalShown, 5);
}

QString BrickSession::F_SecretDoubleClick()
{
    // Each double click grants the next unclaimed bonus, balls before the long racket; once both
    // are granted it returns empty.
    if (!m_bonusBalls) {
        m_bonusBalls = true;
        return u"裏技成功！\r\n最初からボールが３つになります。"_s;
    }
    if (!m_bonusLong) {
        m_bonusLong = true;
        return u"裏技成功！\r\n最初からバーの長さがアップします。"_s;
    }
    return {};
}
