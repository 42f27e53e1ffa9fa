/*
 * Works out how many picks a trait total earns and which common K/S areas a character starts with.
 * Both functions only read their input, so SEC, attributes and trait totals must be final before
 * the call.
 */
#include "rules/KSAreaRules.h"

#include "rules/CPerson.h"

namespace vantarrows {

int PicksForTrait(int traitTotal) {
    int picks = 0;
    // A total must exceed a threshold to count: 75 gives 2 picks, 76 gives 3.
    for (int threshold : {35, 53, 75, 100})
        if (traitTotal > threshold)
            ++picks;
    return picks;
}

std::vector<CCommonKSArea> CommonKSAreas(const CPerson& person, bool boating,
                                         std::string_view vocationRace) {
    const int sec = person.m_sec;
    const int mmCap = person.Value("MMCap");
    const int pmCap = person.Value("PMCap");
    const int pnCap = person.Value("PNCap");
    // With SEC 5, PMCap 15 and PNCap 12, a Physical vocation gets Riding at 40 or Boating at 38,
    // the halved sum being rounded down.
    const bool physical = person.m_vocTrait == "Physical";
    // Steeps worked out here are stored negated: SEC 4 and MMCap 15 make Native Tongue -35.
    const auto fixed = [](int steep) { return static_cast<std::int16_t>(-steep); };

    std::vector<CCommonKSArea> areas;
    areas.push_back({"Etiquette/Social Graces", fixed(5 * sec)});
    areas.push_back({"Native Tongue", fixed(5 * sec + mmCap)});
    // A Physical vocation knows its mount or its boat better.
    if (boating)
        areas.push_back({"Boating", fixed(5 * sec + (physical ? (pmCap + pnCap) / 2 : 0))});
    else
        areas.push_back({"Riding", fixed(5 * sec + (physical ? pmCap : 0))});
    if (vocationRace == "Human") {
        areas.push_back({"Trade Phonecian", fixed(3 * sec + mmCap)});
    } else {
        areas.push_back({"Nature Tongue", fixed(3 * sec + mmCap)});
        areas.push_back({"Human Language", fixed(3 * sec + mmCap)});
    }
    const std::string& trait = person.m_vocTrait;
    if (!trait.empty() && trait[0] == 'M') {
        const int extra = person.m_value[kPhysical] > 100 ? 5 : 0;
        areas.push_back({"Perception(Mental)", 0, true, static_cast<std::int16_t>(5 + extra)});
    } else if (!trait.empty() && trait[0] == 'P') {
        // Without a Mental total above 100 the area is still listed, with an adjustment of 0.
        const int extra = person.m_value[kMental] > 100 ? 5 : 0;
        areas.push_back({"Perception(Physical)", 0, true, static_cast<std::int16_t>(extra)});
    }
    return areas;
}

} // namespace vantarrows
