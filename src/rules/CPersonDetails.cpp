// The personal-detail rolls that belong to the character record.

#include "rules/CPerson.h"
#include "rules/RollTable.h"

namespace vantarrows {

int CPerson::RollBirthRank() {
    const int d = Die(100);
    // Poorer families have more children: the low classes read d / 10 up to
    // 60, the high classes d / 25 up to 75.
    if (m_sec >= 1 && m_sec <= 3)
        return PositionByRoll(d, {9, 19, 29, 39, 49, 59, 85, 90, 100});
    if (m_sec >= 4 && m_sec <= 6)
        return PositionByRoll(d, {15, 20, 45, 59, 74, 85, 95, 100});
    return PositionByRoll(d, {24, 49, 74, 90, 95, 98, 100});
}

int CPerson::RollRaceSubgroup(int group) {
    const int d = Die(100);
    switch (group) {
    case 0:
        return PositionByRoll(d, {25, 60, 95, 100});
    case 1:
        return PositionByRoll(d, {25, 40, 90, 100});
    case 2:
        return PositionByRoll(d, {25, 50, 90, 100});
    case 3:
        return PositionByRoll(d, {30, 50, 90, 100});
    case 4:
        return PositionByRoll(d, {25, 50, 60, 80, 100});
    default:
        return -1;
    }
}

} // namespace vantarrows
