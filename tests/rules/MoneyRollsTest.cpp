/*
 * Checks the starting money rolls and the factor applied to them. A table of cases scripts the
 * dice, sets the starting SEC and factor on a person, and compares the result of RollMoney for one
 * kind of money. Two further tests cover SECs that have no row, where the amount passed in is
 * kept, and the limits of ApplyMoneyFactor, which has to stay within 32 bits.
 */
#include "rules/MoneyRolls.h"

#include "rules/CPerson.h"

#include "CScriptedDice.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace vantarrows;
using vantarrows::test::CScriptedDice;

namespace {

// NdX rolled as N dice of X, each showing face.
struct Dice {
    int count;
    int sides;
    int face;
};

struct MoneyCase {
    int sec;
    EMoney which;
    // Groups are queued in this order, so it must match the order in which RollMoney rolls. An
    // empty list means that no die is expected.
    std::vector<Dice> dice;
    float factor;
    std::int32_t expected;
};

class MoneyTable : public ::testing::TestWithParam<MoneyCase> {};

// The amount 777 is passed in but must not show up in a result, since these SECs either have a row
// or yield 0. The SEC goes into m_startSec, the field this roll depends on.
TEST_P(MoneyTable, RollsTheBaseOfTheSecAndAppliesTheFactor) {
    const MoneyCase& c = GetParam();
    CScriptedDice dice;
    for (const Dice& d : c.dice)
        dice.ExpectMany(d.count, d.sides, d.face);
    CPerson person(dice);
    person.m_startSec = static_cast<std::int16_t>(c.sec);
    person.m_moneyFactor = c.factor;
    EXPECT_EQ(RollMoney(person, c.which, 777), c.expected) << "SEC " << c.sec;
    EXPECT_TRUE(dice.Done());
}

// The factor is applied after the dice are turned into money. For SEC 7 a DMI roll of 7 makes 700,
// and a factor of 4 gives 2800. In the SEC 6 Cash case the first die shows 1 and four more show 9,
// which makes 37 and a base of 3700.
INSTANTIATE_TEST_SUITE_P(
    BySec, MoneyTable,
    ::testing::Values(
        // SEC 1 to 4: no bank account, no DMI, and no roll for them.
        MoneyCase{1, EMoney::Bank, {}, 8.0f, 0}, MoneyCase{4, EMoney::Dmi, {}, 8.0f, 0},
        MoneyCase{0, EMoney::Bank, {}, 2.0f, 0}, MoneyCase{-2, EMoney::Dmi, {}, 2.0f, 0},
        MoneyCase{1, EMoney::Cash, {{5, 10, 3}}, 1.0f, 25},
        MoneyCase{1, EMoney::NetWorth, {{3, 3, 2}}, 1.0f, 110},
        MoneyCase{2, EMoney::Cash, {{3, 5, 4}}, 1.0f, 240},
        MoneyCase{2, EMoney::NetWorth, {{5, 5, 1}}, 0.5f, 80},
        MoneyCase{3, EMoney::Cash, {{5, 3, 3}}, 1.0f, 750},
        MoneyCase{3, EMoney::NetWorth, {{3, 3, 3}}, 2.0f, 1400},
        MoneyCase{4, EMoney::Cash, {{5, 6, 6}}, 1.0f, 600},
        MoneyCase{4, EMoney::NetWorth, {{5, 10, 10}}, 1.0f, 10000},
        MoneyCase{5, EMoney::Bank, {{1, 3, 3}}, 0.5f, 1500},
        MoneyCase{5, EMoney::Cash, {{5, 6, 2}}, 1.0f, 500},
        MoneyCase{5, EMoney::Dmi, {{3, 3, 1}}, 1.0f, 30},
        MoneyCase{5, EMoney::NetWorth, {{5, 5, 5}}, 1.0f, 15000},
        MoneyCase{6, EMoney::Bank, {{3, 3, 2}}, 1.0f, 12000},
        // 3700 x 0.125 = 462.5, truncated.
        MoneyCase{6, EMoney::Cash, {{1, 10, 1}, {4, 10, 9}}, 0.125f, 462},
        MoneyCase{6, EMoney::Dmi, {{3, 6, 6}}, 1.0f, 900},
        MoneyCase{6, EMoney::NetWorth, {{10, 10, 10}}, 3.0f, 330000},
        MoneyCase{7, EMoney::Bank, {{1, 20, 20}}, 1.0f, 20000},
        MoneyCase{7, EMoney::Cash, {{1, 20, 7}}, 1.0f, 3500},
        MoneyCase{7, EMoney::Dmi, {{1, 20, 7}}, 4.0f, 2800},
        MoneyCase{7, EMoney::NetWorth, {{1, 20, 1}}, 1.0f, 10000},
        MoneyCase{8, EMoney::Bank, {{3, 20, 10}}, 1.0f, 30000},
        MoneyCase{8, EMoney::Cash, {{3, 10, 10}}, 1.0f, 30000},
        MoneyCase{8, EMoney::Dmi, {{2, 20, 20}}, 1.0f, 4000},
        MoneyCase{8, EMoney::NetWorth, {{3, 20, 20}}, 8.0f, 4800000},
        // Far beyond 16 bits at every step.
        MoneyCase{9, EMoney::Bank, {{5, 10, 10}}, 8.0f, 800000},
        MoneyCase{9, EMoney::Cash, {{5, 10, 10}}, 8.0f, 400000},
        MoneyCase{9, EMoney::Dmi, {{5, 10, 10}}, 8.0f, 80000},
        MoneyCase{9, EMoney::NetWorth, {{5, 20, 20}}, 8.0f, 16000000},
        // The factor is applied to whatever the base is: 0.0 before any age was set.
        MoneyCase{9, EMoney::Cash, {{5, 10, 10}}, 0.0f, 0}));

TEST(MoneyRolls, ASecWithoutARowKeepsTheAmountAndAppliesTheFactor) {
    CScriptedDice dice;
    CPerson person(dice);
    person.m_moneyFactor = 2.0f;
    person.m_startSec = 10;
    EXPECT_EQ(RollMoney(person, EMoney::Bank, 300), 600);
    EXPECT_EQ(RollMoney(person, EMoney::NetWorth, 1000), 2000);
    person.m_startSec = 0;
    EXPECT_EQ(RollMoney(person, EMoney::Cash, 301), 602);
    // SEC 0 has no row for Cash, which keeps its 301, but Bank still comes out as 0 because the
    // rule for the low SECs reaches below 1.
    EXPECT_EQ(RollMoney(person, EMoney::Bank, 301), 0);
    person.m_moneyFactor = 0.5f;
    // Half of 301 is 150.5, and the fraction is dropped.
    EXPECT_EQ(RollMoney(person, EMoney::Cash, 301), 150);
}

TEST(MoneyRolls, TheFactorNeverWrapsTheAmount) {
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(ApplyMoneyFactor(high, 8.0f), high);
    // The product, 3,000,000,000, is above the 32-bit maximum of 2,147,483,647, so the result
    // stops at that maximum.
    EXPECT_EQ(ApplyMoneyFactor(1'500'000'000, 2.0f), high);
    EXPECT_EQ(ApplyMoneyFactor(-1'500'000'000, 2.0f), low);
    // The largest 32-bit integer has no exact float; the nearest is 2,147,483,648, one past the
    // range. Even a factor of 1 therefore tests the upper limit.
    EXPECT_EQ(ApplyMoneyFactor(high, 1.0f), high);
    // -3.5 becomes -3: truncation goes toward zero, not down.
    EXPECT_EQ(ApplyMoneyFactor(-7, 0.5f), -3);
    // NaN compares false with both limits, so a range check alone would not catch it, and
    // converting it to an integer is undefined. The expected result is 0.
    EXPECT_EQ(ApplyMoneyFactor(5, std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(ApplyMoneyFactor(5, std::numeric_limits<float>::infinity()), high);
}

} // namespace
