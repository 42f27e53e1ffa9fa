#pragma once
// The rules of the K/S areas a new character receives: how many picks each
// trait earns, and the areas every character gets whatever the vocation.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows {

class CPerson;

// One pick for each of the thresholds 35, 53, 75 and 100 that a trait total exceeds.
int PicksForTrait(int traitTotal);

// A K/S area every character is given, with the adjustment its Steep is
// taken with (always negative: the Steep is its magnitude).
struct CCommonKSArea {
    std::string name;
    std::int16_t adjustment = 0;
    // Perception is first rolled from the record's first attribute alone;
    // the adjustment is then minus that roll and bonus.
    bool perception = false;
    std::int16_t bonus = 0;
};

// The common areas in the order they are taken, for the character's SEC,
// attributes and vocation trait, the vocation's Boating flag and race.
std::vector<CCommonKSArea> CommonKSAreas(const CPerson& person, bool boating,
                                         std::string_view vocationRace);

} // namespace vantarrows
