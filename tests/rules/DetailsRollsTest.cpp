/*
 * Checks the rolls a CPerson makes for birth rank and racial subgroup, each of which turns one die
 * of 100 into a zero-based row position. A scripted die supplies the chosen result, the person is
 * built on that die, and the test compares the returned position and then asks whether the script
 * was used up. Both tests share one case type, whose key is the SEC in the first and the race
 * group in the second.
 */
#include "rules/CPerson.h"

#include "CScriptedDice.h"

#include <gtest/gtest.h>

using namespace vantarrows;
using vantarrows::test::CScriptedDice;

namespace {

struct RollCase {
    int key; // the SEC, or the race group position
    int d;
    // Counts rows from zero, so 0 is the first row of the list; -1 means that the group has no
    // list.
    int position;
};

class BirthRankTable : public ::testing::TestWithParam<RollCase> {};

// The SEC is set on the person before the roll because RollBirthRank takes no argument and has to
// read it from there. Done() then fails the test if the scripted die was left unrolled.
TEST_P(BirthRankTable, MapsOneDie100BySec) {
    const RollCase& c = GetParam();
    CScriptedDice dice{{100, c.d}};
    CPerson person(dice);
    person.m_sec = static_cast<std::int16_t>(c.key);
    EXPECT_EQ(person.RollBirthRank(), c.position) << "SEC " << c.key << " d " << c.d;
    EXPECT_TRUE(dice.Done());
}

// The three SECs are mixed across the bounds, which shows that they share one list. A 19 with SEC
// 1 gives position 1 and a 20 with SEC 3 gives position 2.
INSTANTIATE_TEST_SUITE_P(LowClasses, BirthRankTable,
                         ::testing::Values(RollCase{2, 1, 0}, RollCase{2, 9, 0}, RollCase{2, 10, 1},
                                           RollCase{1, 19, 1}, RollCase{3, 20, 2},
                                           RollCase{3, 39, 3}, RollCase{3, 40, 4},
                                           RollCase{1, 59, 5}, RollCase{2, 60, 6},
                                           RollCase{2, 85, 6}, RollCase{2, 86, 7},
                                           RollCase{3, 90, 7}, RollCase{1, 91, 8},
                                           RollCase{1, 100, 8}));

// The same rolls give other positions here than for the low classes: 59 is position 3 instead of
// 5, and 60 is position 4 instead of 6.
INSTANTIATE_TEST_SUITE_P(
    MiddleClasses, BirthRankTable,
    ::testing::Values(RollCase{4, 15, 0}, RollCase{4, 16, 1}, RollCase{5, 20, 1},
                      RollCase{5, 21, 2}, RollCase{5, 45, 2}, RollCase{6, 46, 3},
                      RollCase{6, 59, 3}, RollCase{6, 60, 4}, RollCase{5, 74, 4},
                      RollCase{5, 75, 5}, RollCase{4, 85, 5}, RollCase{4, 86, 6},
                      RollCase{6, 95, 6}, RollCase{6, 96, 7}, RollCase{5, 100, 7}));

// SECs outside 1 to 9 fall to the high-class list. SEC 0 with a roll of 60 gives 2, where the low
// list would give 6 and the middle list 4.
INSTANTIATE_TEST_SUITE_P(HighClassesAndOutOfRange, BirthRankTable,
                         ::testing::Values(RollCase{7, 24, 0}, RollCase{7, 25, 1},
                                           RollCase{8, 49, 1}, RollCase{8, 50, 2},
                                           RollCase{9, 74, 2}, RollCase{8, 75, 3},
                                           RollCase{9, 90, 3}, RollCase{7, 91, 4},
                                           RollCase{7, 95, 4}, RollCase{8, 96, 5},
                                           RollCase{8, 98, 5}, RollCase{8, 99, 6},
                                           RollCase{9, 100, 6}, RollCase{0, 60, 2},
                                           RollCase{-3, 99, 6}, RollCase{10, 1, 0}));

class RaceSubgroupTable : public ::testing::TestWithParam<RollCase> {};

// The group is passed as an argument, so nothing needs to be set on the person. Groups 5 and -1
// return -1, yet Done() must still hold, so the die is rolled even when there is no list to read.
TEST_P(RaceSubgroupTable, MapsOneDie100ByGroup) {
    const RollCase& c = GetParam();
    CScriptedDice dice{{100, c.d}};
    CPerson person(dice);
    EXPECT_EQ(person.RollRaceSubgroup(c.key), c.position) << "group " << c.key << " d " << c.d;
    EXPECT_TRUE(dice.Done());
}

INSTANTIATE_TEST_SUITE_P(Groups, RaceSubgroupTable,
                         ::testing::Values(
                             // Black
                             RollCase{0, 25, 0}, RollCase{0, 26, 1}, RollCase{0, 60, 1},
                             RollCase{0, 61, 2}, RollCase{0, 95, 2}, RollCase{0, 96, 3},
                             // Brown
                             RollCase{1, 25, 0}, RollCase{1, 26, 1}, RollCase{1, 40, 1},
                             RollCase{1, 41, 2}, RollCase{1, 90, 2}, RollCase{1, 91, 3},
                             // Red
                             RollCase{2, 25, 0}, RollCase{2, 26, 1}, RollCase{2, 50, 1},
                             RollCase{2, 51, 2}, RollCase{2, 90, 2}, RollCase{2, 91, 3},
                             // White
                             RollCase{3, 30, 0}, RollCase{3, 31, 1}, RollCase{3, 50, 1},
                             RollCase{3, 51, 2}, RollCase{3, 90, 2}, RollCase{3, 91, 3},
                             RollCase{3, 100, 3},
                             // Yellow
                             RollCase{4, 25, 0}, RollCase{4, 26, 1}, RollCase{4, 50, 1},
                             RollCase{4, 51, 2}, RollCase{4, 60, 2}, RollCase{4, 61, 3},
                             RollCase{4, 80, 3}, RollCase{4, 81, 4}, RollCase{4, 100, 4},
                             // Any other group has no list.
                             RollCase{5, 50, -1}, RollCase{-1, 50, -1}));

} // namespace
