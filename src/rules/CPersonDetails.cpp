// The personal-detail rolls that belong to the character record.

#include "rules/CPerson.h"
#include "rules/DetailTables.h"

namespace vantarrows {

int CPerson::RollBirthRank() {
    const CTextTable& table = BirthRankTable(m_sec);
    return table.PositionOf(Die(table.faces));
}

int CPerson::RollRaceSubgroup(int group) {
    const int d = Die(100);
    const CTextTable* table = SubgroupTable(group);
    return table ? table->PositionOf(d) : -1;
}

} // namespace vantarrows
