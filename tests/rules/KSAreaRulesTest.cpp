/*
 * Checks how many picks a trait total earns and which common knowledge areas a person starts with,
 * including their adjustments. A fixture prepares a person with known Caps, traits and SEC; the
 * tests pass it to CommonKSAreas with a flag that chooses Boating over Riding and a race name,
 * then compare the list in order.
 */
#include "rules/KSAreaRules.h"

#include "rules/CPerson.h"

#include "CScriptedDice.h"

#include <gtest/gtest.h>

using namespace vantarrows;
using vantarrows::test::CScriptedDice;

namespace {

// The totals sit on both sides of the thresholds 35, 53, 75 and 100. A total must exceed a
// threshold to count: 75 passes two and gives 2, while 76 passes three and gives 3.
TEST(PicksForTrait, CountsTheThresholdsExceeded) {
    const std::pair<int, int> cases[] = {{0, 0},  {35, 0},  {36, 1},  {53, 1},  {54, 2}, {75, 2},
                                         {76, 3}, {100, 3}, {101, 4}, {140, 4}, {-5, 0}};
    for (const auto& [total, picks] : cases)
        EXPECT_EQ(PicksForTrait(total), picks) << total;
}

struct Fixture {
    // Must stay declared before person, which is built from it: members are constructed in order
    // of declaration.
    CScriptedDice dice;
    CPerson person{dice};
    Fixture(const char* trait, int sec) {
        person.m_vocTrait = trait;
        person.m_sec = static_cast<std::int16_t>(sec);
        Set("MMCap", 14);
        Set("PMCap", 17);
        Set("PNCap", 12);
        person.m_value[kMental] = 80;
        person.m_value[kPhysical] = 80;
    }
    // The index from ValueIndex is used without a range check, so the name must be one it knows.
    void Set(const char* name, int v) {
        person.m_value[static_cast<std::size_t>(ValueIndex(name))] = static_cast<std::int16_t>(v);
    }
};

// Reduces an area to its name and one number so that whole lists can be compared at once.
// Perception areas get 1000 added to their bonus, which keeps them apart from the negative
// adjustments: a bonus of 5 shows as 1005.
std::vector<std::pair<std::string, int>> Plain(const std::vector<CCommonKSArea>& areas) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& a : areas)
        out.emplace_back(a.name, a.perception ? 1000 + a.bonus : a.adjustment);
    return out;
}

using Areas = std::vector<std::pair<std::string, int>>;

TEST(CommonKSAreas, HumanMentalRidingVocation) {
    Fixture f("Mental", 3);
    EXPECT_EQ(Plain(CommonKSAreas(f.person, false, "Human")),
              (Areas{{"Etiquette/Social Graces", -15},
                     {"Native Tongue", -29},
                     {"Riding", -15},
                     {"Trade Phonecian", -23},
                     {"Perception(Mental)", 1005}}));
}

TEST(CommonKSAreas, PhysicalVocationsKnowMountAndBoatBetter) {
    Fixture f("Physical", 2);
    auto riding = CommonKSAreas(f.person, false, "Human");
    EXPECT_EQ(riding[2].name, "Riding");
    EXPECT_EQ(riding[2].adjustment, -(10 + 17));
    auto boating = CommonKSAreas(f.person, true, "Human");
    EXPECT_EQ(boating[2].name, "Boating");
    // The average is an integer division: 29 / 2 is 14, so the adjustment is -24.
    EXPECT_EQ(boating[2].adjustment, -(10 + (17 + 12) / 2));
    EXPECT_EQ(boating.back().name, "Perception(Physical)");
    EXPECT_EQ(boating.back().bonus, 0);
}

TEST(CommonKSAreas, OtherRacesGetTwoTonguesAndSpiritualVocationsNoPerception) {
    Fixture f("Spiritual", 4);
    EXPECT_EQ(Plain(CommonKSAreas(f.person, true, "Elder")),
              (Areas{{"Etiquette/Social Graces", -20},
                     {"Native Tongue", -34},
                     {"Boating", -20},
                     {"Nature Tongue", -26},
                     {"Human Language", -26}}));
    // The race name must be exactly "Human".
    EXPECT_EQ(CommonKSAreas(f.person, true, "human")[3].name, "Nature Tongue");
}

// The other trait has to exceed 100. With 100 the Mental bonus stays at 5 and with 101 it becomes
// 10; a Physical vocation starts from 0 and reaches 5.
TEST(CommonKSAreas, PerceptionGainsFiveForAStrongOtherTrait) {
    Fixture mental("Mental", 1);
    mental.person.m_value[kPhysical] = 101;
    EXPECT_EQ(CommonKSAreas(mental.person, false, "Human").back().bonus, 10);
    mental.person.m_value[kPhysical] = 100;
    EXPECT_EQ(CommonKSAreas(mental.person, false, "Human").back().bonus, 5);
    Fixture physical("Physical", 1);
    physical.person.m_value[kMental] = 101;
    EXPECT_EQ(CommonKSAreas(physical.person, false, "Human").back().bonus, 5);
    EXPECT_TRUE(physical.dice.Done());
}

} // namespace
