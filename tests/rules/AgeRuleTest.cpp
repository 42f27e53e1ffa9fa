/*
 * Checks how CPerson::ApplyAge turns an age and a race's table of age brackets into attribute
 * changes, an age percentage, an age category and a money factor. The table-driven cases give a
 * person equal attributes, set the SEC, apply one age and compare the outcome with expected
 * changes from the starting value. Separate cases cover ages that fall in no bracket, the cap on
 * PMSpd and the absence of dice rolls. The dice are scripted, so an unexpected roll shows up as a
 * failure.
 */
#include "rules/CPerson.h"

#include "CScriptedDice.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace vantarrows;
using vantarrows::test::CScriptedDice;

namespace {

// Brackets 12-14, 15-17, 18-20, 21-30, then ten years each: 31-40 ... 111-120.
std::array<std::int16_t, 26> StandardRace() {
    // Bracket n, counted from 1, keeps its first age at place 2n-2 and its last at 2n-1. The four
    // uneven brackets are listed here; the other places are zero until the loop fills them.
    std::array<std::int16_t, 26> ages{12, 14, 15, 17, 18, 20, 21, 30};
    // n = 5 writes 31 and 40 to places 8 and 9, and n = 13 writes 111 and 120 to places 24 and 25,
    // the end of the array.
    for (std::size_t n = 5; n <= 13; ++n) {
        ages[2 * n - 2] = static_cast<std::int16_t>(31 + 10 * (n - 5));
        ages[2 * n - 1] = static_cast<std::int16_t>(40 + 10 * (n - 5));
    }
    return ages;
}

void SetAllAttributes(CPerson& p, int value) {
    for (int i = 0; i < kAttributeCount; ++i)
        p.m_value[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(value);
    // Brings the pair and trait sums into line with the attributes before an age is applied.
    p.ComputeDerived();
}

struct AgeCase {
    int age;
    // The same age can give different money factors: at 41, SEC 6 expects 3 and SEC 7 expects 4.
    int sec;
    int agePercent;
    int ageCategory;
    float moneyFactor;
    // Changes to MMCap ... SPSpd from 15 each.
    std::array<int, 18> delta;
};

// GoogleTest prints the parameter through this, so a failing case names its age and SEC instead of
// raw bytes.
std::ostream& operator<<(std::ostream& os, const AgeCase& c) {
    return os << "age " << c.age << " SEC " << c.sec;
}

class AgeRule : public ::testing::TestWithParam<AgeCase> {};

TEST_P(AgeRule, ChangesAttributesAndSetsTheAgeResults) {
    const AgeCase& c = GetParam();
    CScriptedDice dice;
    CPerson p(dice);
    SetAllAttributes(p, 15);
    // Must be set before ApplyAge, whose money factor depends on it.
    p.m_sec = static_cast<std::int16_t>(c.sec);
    p.ApplyAge(static_cast<std::int16_t>(c.age), StandardRace());

    EXPECT_EQ(p.m_agePercent, c.agePercent);
    EXPECT_EQ(p.m_ageCategory, c.ageCategory);
    EXPECT_FLOAT_EQ(p.m_moneyFactor, c.moneyFactor);
    for (std::size_t i = 0; i < 18; ++i)
        EXPECT_EQ(p.m_value[i], 15 + c.delta[i]) << kValueNames[i];
    // The derived values follow the changed attributes.
    int sum = 0;
    // Nothing here calls ComputeDerived after ApplyAge, so the sums agree only if ApplyAge
    // refreshed them itself.
    for (std::size_t i = 0; i < 18; ++i)
        sum += p.m_value[i];
    EXPECT_EQ(p.m_value[kMental] + p.m_value[kPhysical] + p.m_value[kSpiritual], sum);
    EXPECT_EQ(p.m_value[kFirstPair], p.m_value[0] + p.m_value[1] + p.m_value[2]);
    // Whole-number division drops the remainder: row 1 leaves a Physical total of 89, and 89 * 3 /
    // 4 gives 66.
    EXPECT_EQ(p.m_wl, p.m_value[kPhysical] * 3 / 4);
}

// clang-format off
//                                      MMCap MMPow MMSpd MRCap MRPow MRSpd PMCap PMPow PMSpd PNCap PNPow PNSpd SMCap SMPow SMSpd SPCap SPPow SPSpd
constexpr std::array<int, 18> kRow1  = {-2,   -2,   -2,   -2,   -2,   -2,   1,    -4,   1,    1,    -4,   4,    -4,   -4,   -4,   -4,   -4,   -4};
constexpr std::array<int, 18> kRow2  = {0,    0,    0,    0,    0,    0,    3,    0,    2,    3,    0,    2,    -2,   -2,   -2,   -2,   -2,   -2};
constexpr std::array<int, 18> kRow3  = {0,    0,    0,    0,    0,    0,    2,    0,    1,    2,    0,    1,    0,    0,    0,    0,    0,    0};
constexpr std::array<int, 18> kRow4  = {0,    0,    0,    0,    0,    0,    1,    0,    0,    1,    0,    0,    0,    0,    0,    0,    0,    0};
// Bracket 5, ages 31 to 40, moves the percentage and the money factor but no attribute.
constexpr std::array<int, 18> kNone  = {};
// From here on a row is the running total from bracket 6 up to the bracket named, so the
// difference between neighbours is what one bracket adds. PMSpd goes -1, -2, -3 over the first
// three.
constexpr std::array<int, 18> kTo6   = {0,    0,    0,    0,    0,    0,    0,    0,    -1,   0,    0,    -1,   0,    0,    0,    0,    0,    0};
constexpr std::array<int, 18> kTo7   = {0,    0,    0,    0,    0,    0,    -1,   -1,   -2,   -1,   -1,   -2,   0,    0,    0,    0,    0,    0};
constexpr std::array<int, 18> kTo8   = {0,    0,    0,    0,    0,    0,    -2,   -2,   -3,   -2,   -2,   -3,   1,    0,    0,    1,    0,    0};
constexpr std::array<int, 18> kTo9   = {0,    0,    0,    0,    0,    0,    -3,   -3,   -4,   -3,   -3,   -4,   2,    1,    0,    2,    1,    0};
constexpr std::array<int, 18> kTo10  = {0,    0,    -1,   0,    0,    -1,   -4,   -4,   -5,   -4,   -4,   -5,   3,    2,    0,    3,    2,    0};
constexpr std::array<int, 18> kTo11  = {0,    -1,   -2,   0,    -1,   -2,   -5,   -5,   -6,   -5,   -5,   -6,   4,    3,    1,    4,    3,    1};
constexpr std::array<int, 18> kTo12  = {-1,   -2,   -3,   -1,   -2,   -3,   -6,   -6,   -7,   -6,   -6,   -7,   5,    4,    2,    5,    4,    2};
// Bracket 13 adds 2 to SMCap and SPCap, from 5 to 7, where bracket 12 added 1.
constexpr std::array<int, 18> kTo13  = {-2,   -3,   -4,   -2,   -3,   -4,   -7,   -7,   -8,   -7,   -7,   -8,   7,    5,    3,    7,    5,    3};
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    Brackets, AgeRule,
    ::testing::Values(
        // The young rows: exactly one applies; PMSpd is capped at PMCap (19 -> 16 in row 1).
        AgeCase{12, 5, -100, 3, 0.125f, kRow1}, AgeCase{14, 5, -100, 3, 0.125f, kRow1},
        AgeCase{15, 5, -50, 2, 0.25f, kRow2}, AgeCase{17, 5, -50, 2, 0.25f, kRow2},
        AgeCase{18, 5, -10, 1, 0.5f, kRow3}, AgeCase{20, 5, -10, 1, 0.5f, kRow3},
        AgeCase{21, 5, 0, 0, 1.0f, kRow4}, AgeCase{30, 5, 0, 0, 1.0f, kRow4},
        // The older rows apply cumulatively.
        AgeCase{31, 5, 10, 0, 2.0f, kNone}, AgeCase{41, 6, 30, -1, 3.0f, kTo6},
        AgeCase{41, 7, 30, -1, 4.0f, kTo6}, AgeCase{51, 6, 60, -2, 3.0f, kTo7},
        AgeCase{61, 6, 100, -3, 4.0f, kTo8}, AgeCase{61, 7, 100, -3, 8.0f, kTo8},
        AgeCase{71, 5, 150, -4, 4.0f, kTo9}, AgeCase{81, 5, 210, -5, 4.0f, kTo10},
        AgeCase{91, 5, 280, -6, 4.0f, kTo11}, AgeCase{101, 5, 360, -7, 4.0f, kTo12},
        AgeCase{111, 6, 450, -8, 4.0f, kTo13}, AgeCase{120, 6, 450, -8, 4.0f, kTo13},
        AgeCase{120, 9, 450, -8, 8.0f, kTo13}));

TEST(AgeRuleEdges, PastTheLastBracketOnlyTheRollAdjustmentIsCleared) {
    CScriptedDice dice;
    CPerson p(dice);
    SetAllAttributes(p, 15);
    // Values no bracket would produce for this age, so a kept value can be told from a recomputed
    // one.
    p.m_agePercent = 77;
    p.m_moneyFactor = 0.5f;
    p.m_ageCategory = -4;
    p.ApplyAge(121, StandardRace());
    EXPECT_EQ(p.m_agePercent, 77);
    EXPECT_FLOAT_EQ(p.m_moneyFactor, 0.5f);
    EXPECT_EQ(p.m_ageCategory, 0);
    for (std::size_t i = 0; i < 18; ++i)
        EXPECT_EQ(p.m_value[i], 15);
}

TEST(AgeRuleEdges, AGapBeforeTheFifthBracketKeepsPercentAndFactor) {
    CScriptedDice dice;
    CPerson p(dice);
    SetAllAttributes(p, 15);
    auto ages = StandardRace();
    ages[8] = 35; // bracket 5 starts at 35, leaving 31-34 in no bracket
    // Left as if an earlier run had put the person in bracket 2; of the three, the category alone
    // goes back to 0.
    p.m_agePercent = -50;
    p.m_moneyFactor = 0.25f;
    p.m_ageCategory = 2;
    p.ApplyAge(33, ages);
    EXPECT_EQ(p.m_agePercent, -50);
    EXPECT_FLOAT_EQ(p.m_moneyFactor, 0.25f);
    EXPECT_EQ(p.m_ageCategory, 0);
}

TEST(AgeRuleEdges, RowOneCapsPMSpdButNeverPNSpd) {
    CScriptedDice dice;
    CPerson p(dice);
    SetAllAttributes(p, 15);
    p.m_value[static_cast<std::size_t>(ValueIndex("PMCap"))] = 10;
    p.m_value[static_cast<std::size_t>(ValueIndex("PMSpd"))] = 9;
    p.m_value[static_cast<std::size_t>(ValueIndex("PNCap"))] = 10;
    p.m_value[static_cast<std::size_t>(ValueIndex("PNSpd"))] = 9;
    // Age 13 uses row 1. PMSpd would be 9 + 4 = 13 but is cut to the new PMCap of 10 + 1 = 11,
    // while PNSpd keeps 13 although PNCap is 11.
    p.ApplyAge(13, StandardRace());
    EXPECT_EQ(p.Value("PMCap"), 11);
    EXPECT_EQ(p.Value("PMSpd"), 11);
    EXPECT_EQ(p.Value("PNCap"), 11);
    EXPECT_EQ(p.Value("PNSpd"), 13);
}

TEST(AgeRuleEdges, RollsNoDice) {
    CScriptedDice dice; // any roll fails the test
    CPerson p(dice);
    SetAllAttributes(p, 14);
    // Covers the four young brackets, three older ones and an age past the table. The changes pile
    // up on one person, which does not matter because the dice alone are checked.
    for (int age : {12, 16, 19, 25, 35, 75, 120, 200})
        p.ApplyAge(static_cast<std::int16_t>(age), StandardRace());
    EXPECT_TRUE(dice.Done());
}

} // namespace
