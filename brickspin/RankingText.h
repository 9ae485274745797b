#pragma once

#include <QString>

class BrickRecords;

// The text of the ranking window: every stage's best and the best total, each line ending in
// CR LF.
class RankingText {
public:
    static QString F_Text(const BrickRecords& records);
};
