#pragma once

#include "brickspin/BrickRecords.h"

#include <QString>

#include <optional>

// What lives while the game runs: the mode, the stage being played, the scores, the records
// read at start and the hidden bonus for the next stage.
class BrickSession {
public:
    enum class Mode { Normal, Test };
    // Scores are 16-bit; they stop at this rather than wrapping round to negative numbers.
    static constexpr int kMaxScore = 32767;

    // The mode the launch word selects: its first two letters, letter case aside, "HK" for a
    // normal game and "XJ" for the test mode; nothing for any other word.
    static std::optional<Mode> F_ModeOfWord(const QString& word);

    BrickSession(Mode mode, const BrickRecords& records);

    Mode mode() const { return m_mode; }
    BrickRecords& records() { return m_records; }
    const BrickRecords& records() const { return m_records; }

    int stage() const { return m_stage; }
    int gameScore() const { return m_gameScore; }
    int stageScore() const { return m_stageScore; }
    int bestTotalShown() const { return m_bestTotalShown; }

    // A new game from the title window: the score starts again from 0 at this stage.
    void S_StartGame(int stage);
    // The play window of the current stage opens: the stage's score starts from 0.
    void S_BeginStage() { m_stageScore = 0; }
    void S_NextStage() { ++m_stage; }
    void AddScore(int points);
    // The clear bonus goes into the scores without touching the best total shown.
    void S_AddClearBonus();
    // "得点 ： 00012　01面最高得点 ： 00012　過去最高得点 ： 00340"
    QString F_ScoreLine() const;

    // The hidden bonus: the message to show for a double click, empty when it changes nothing.
    QString F_SecretDoubleClick();
    bool bonusBalls() const { return m_bonusBalls; }
    bool bonusLongRacket() const { return m_bonusLong; }
    // A stage starting uses the bonus up; a stage ending drops what was not used.
    void S_ClearBonus() { m_bonusBalls = m_bonusLong = false; }

private:
    Mode m_mode;
    BrickRecords m_records;
    int m_stage = 1;
    int m_gameScore = 0;
    int m_stageScore = 0;
    int m_bestTotalShown = 0;
    bool m_bonusBalls = false;
    bool m_bonusLong = false;
};
