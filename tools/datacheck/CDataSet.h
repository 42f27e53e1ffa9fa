#pragma once
// The four game-data tables as plain values, one entry per live record in
// the order the tables' indexes keep them, for checks that look across
// tables. Texts are Latin-1 bytes, as the table files store them.

#include "core/CRaceRecord.h"
#include "core/CSkillRecord.h"
#include "core/CSpellRecord.h"
#include "core/CVocRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vantarrows::datacheck {

// A name stored in a list after an empty slot: every reader stops at the
// first empty name, so no screen ever sees it.
struct CCheckGap {
    std::string m_field; // "subAreas[4]", "levels[2][7]", "ks[3].name"
    std::string m_name;
    bool operator==(const CCheckGap&) const = default;
};

struct CCheckSkill : CSkillRecord {
    std::vector<CCheckGap> m_afterGap;
};

// The spells of a level in use run up to its first empty name.
struct CCheckSpellList : CSpellRecord {
    std::vector<CCheckGap> m_afterGap;
};

// The slots of a vocation in use run up to its first empty K/S name.
struct CCheckVocation : CVocRecord {
    std::vector<CCheckGap> m_afterGap;
};

using CCheckRace = CRaceRecord;

struct CDataSet {
    std::vector<CCheckSkill> m_skills;
    std::vector<CCheckSpellList> m_spells;
    std::vector<CCheckVocation> m_vocations;
    std::vector<CCheckRace> m_races;
};

} // namespace vantarrows::datacheck
