#pragma once

#include <QString>

#include <array>
#include <optional>

// The best scores and the highest stage reached, kept in section BS_DATA of BRKSPN.ini in the
// user's configuration folder. All values are stored as text.
class BrickRecords {
public:
    static inline const QString kSection = QStringLiteral("BS_DATA");
    static inline const QString kNobody = QStringLiteral("該当者なし");

    int maxStage = 0;
    qint16 bestTotal = 0;
    QString bestTotalName = kNobody;
    std::array<qint16, 10> stageBest{};
    std::array<QString, 10> stageName{kNobody, kNobody, kNobody, kNobody, kNobody,
                                      kNobody, kNobody, kNobody, kNobody, kNobody};

    // ~/.config/hakoniwa/BRKSPN.ini (the configuration folder follows XDG_CONFIG_HOME).
    static QString F_DefaultPath();
    // What the file holds; keys that are missing or unreadable keep their defaults.
    static BrickRecords F_Read(const QString& path);
    // Every score and name; MAXSTAGE only when newMaxStage is given and above the highest stage
    // reached. Creates the folder when missing. On failure returns false with the reason.
    bool F_Write(const QString& path, std::optional<int> newMaxStage, QString* error) const;

    // The leading number of a text rounded half to even to a 16-bit integer, as the values were
    // read originally: "12abc" is 12, "abc" is 0; a number outside 16 bits is no value at all.
    static std::optional<qint16> F_ParseNumber(const QString& text);
};
