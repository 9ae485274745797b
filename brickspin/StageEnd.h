#pragma once

#include <QString>

class BrickSession;

// What happens when a stage is over: the result caption, whether a record was beaten and asks
// for a name, the registration and the step to the next stage with the records written.
class StageEnd {
public:
    // Applies the clear bonus (not after a miss) and drops the unused hidden bonus.
    StageEnd(BrickSession& session, bool miss);

    bool miss() const { return m_miss; }
    // "Game Over !", "All Stage Clear !" or "Stage 3 Clear !".
    QString F_Caption() const;
    // "終了" when the game cannot go on, else "次の面へ(&N)".
    QString F_NextText() const;
    bool F_GameEnds() const;
    // "面の最大得点を更新しました！" or "合計最大得点を更新しました！"; empty when no record fell.
    QString F_RecordMessage() const;
    bool F_NeedsName() const { return m_stageBeaten || m_totalBeaten; }

    // False for a name that is blank; else the beaten records take it.
    bool F_Register(const QString& name);
    // Moves on a stage and writes the records; the highest stage reached grows only after a
    // cleared stage. False with the reason when writing failed (the game goes on regardless).
    bool F_Next(const QString& recordsPath, QString* error);

private:
    BrickSession& m_session;
    bool m_miss;
    bool m_stageBeaten = false;
    bool m_totalBeaten = false;
};
