/*
 * Checks CPerson::ComputeHekaAndBeings, which works in stages on one person. It reads special
 * Steeps from the names in the Mental and Spiritual lists, sets a Heka flag per trait from
 * practice, vocation and d10 rolls, and then uses the Occult and Demono Steeps to roll d100s for
 * known beings and their truenames. The scripted dice fix the number, size and order of the rolls,
 * so a change in the order of the stages breaks these cases even when the results would look
 * plausible. Several cases plant old values first, because a run must replace them.
 */
#include "rules/CPerson.h"

#include "CScriptedDice.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using namespace vantarrows;
using vantarrows::test::CScriptedDice;

namespace {

void Add(CTraitKSList& list, const char* name, int steep) {
    list.InsertSorted(std::make_unique<CKSEntry>(name, static_cast<std::int16_t>(steep)));
}

// Keeps the order of the calls, which matters where the last matching name decides the Steep;
// sorted insertion would rearrange the names.
void AppendUnsorted(CTraitKSList& list, const char* name, int steep) {
    list.Append(std::make_unique<CKSEntry>(name, static_cast<std::int16_t>(steep)));
}

// Writes the trait totals directly, without attributes behind them. A later ComputeDerived would
// replace them with the sums of the attributes.
void SetTotals(CPerson& p, int mental, int physical, int spiritual) {
    p.m_value[kMental] = static_cast<std::int16_t>(mental);
    p.m_value[kPhysical] = static_cast<std::int16_t>(physical);
    p.m_value[kSpiritual] = static_cast<std::int16_t>(spiritual);
}

} // namespace

// No practice or vocation is set and the Occult and Demono Steeps stay below 2, so the whole run
// needs no dice and the script can stay empty.
TEST(ComputeHekaAndBeings, SpecialSteepsFollowTheNameTests) {
    CScriptedDice dice;
    CPerson p(dice);
    // Highest "Dweome" wins whatever the order; the others take the last match.
    AppendUnsorted(p.m_ks[0], "Dweomercraeft", 30);
    // The middle one of three matches, 30, 40 and 35, so neither the first nor the last match
    // would give the right answer.
    AppendUnsorted(p.m_ks[0], "Dweomer Magic Lore", 40);
    AppendUnsorted(p.m_ks[0], "Dweomercraeft II", 35);
    AppendUnsorted(p.m_ks[0], "Magic Theory", 12);
    AppendUnsorted(p.m_ks[0], "Magical Arts", 14);
    AppendUnsorted(p.m_ks[0], "Demonology Magic", 50); // counts as Magic, not Demono
    AppendUnsorted(p.m_ks[0], "magic lowercase", 99);  // case-sensitive: counts as nothing
    AppendUnsorted(p.m_ks[1], "Occult Wrestling", 60); // Physical list is not read
    AppendUnsorted(p.m_ks[2], "Priestcraeft Magic", 22);
    AppendUnsorted(p.m_ks[2], "Spirit Magic", 18);
    // A Steep of 1 is still too low for a being roll; 2 would ask for a die that is not in the
    // script.
    AppendUnsorted(p.m_ks[2], "Occult Lore", 1);
    // Contains both words and counts as Magic: it replaces the 18 before it and leaves the Occult
    // Steep at 1.
    AppendUnsorted(p.m_ks[2], "Magic Occult", 19);
    p.ComputeHekaAndBeings();
    EXPECT_EQ(p.m_dweomerSteep, 40);
    EXPECT_EQ(p.m_magicSteep, 50);
    EXPECT_EQ(p.m_demonoSteep, 0);
    EXPECT_EQ(p.m_priestSteep, 22);
    EXPECT_EQ(p.m_spiritMagicSteep, 19);
    EXPECT_EQ(p.m_occultSteep, 1);
    EXPECT_TRUE(dice.Done());

    // A second run starts from zero: no stale Steep survives a removed area.
    p.m_ks[0].Clear();
    p.m_ks[2].Clear();
    Add(p.m_ks[0], "Demonology", 1);
    p.ComputeHekaAndBeings();
    EXPECT_EQ(p.m_dweomerSteep, 0);
    EXPECT_EQ(p.m_magicSteep, 0);
    EXPECT_EQ(p.m_demonoSteep, 1);
    EXPECT_EQ(p.m_priestSteep, 0);
    EXPECT_EQ(p.m_spiritMagicSteep, 0);
    EXPECT_EQ(p.m_occultSteep, 0);
}

TEST(ComputeHekaAndBeings, NegativeDweomerSteepsLeaveZero) {
    CScriptedDice dice;
    CPerson p(dice);
    // The highest Steep is sought starting from zero, so a negative one cannot replace it.
    Add(p.m_ks[0], "Dweomercraeft", -3);
    p.ComputeHekaAndBeings();
    EXPECT_EQ(p.m_dweomerSteep, 0);
}

// One path through the Heka flags. totals and expected are in the order Mental, Physical,
// Spiritual, and d10 lists the rolls in the order they are asked for.
struct TraitCase {
    // Becomes part of the GoogleTest case name, so it must be unique and made of letters, digits
    // or underscores.
    const char* label;
    int practice;
    const char* vocTrait;
    std::array<int, 3> totals;
    std::vector<int> d10; // every roll is a die(10)
    std::array<int, 3> expected;
};

class TraitHeka : public testing::TestWithParam<TraitCase> {};

// Both too many and too few rolls are caught: an extra one has no script entry, and an unused one
// makes Done() false.
TEST_P(TraitHeka, FlagsFollowPracticeAndVocation) {
    const TraitCase& c = GetParam();
    CScriptedDice dice;
    for (int r : c.d10)
        dice.Expect(10, r);
    CPerson p(dice);
    p.m_practice = static_cast<std::int16_t>(c.practice);
    p.m_vocTrait = c.vocTrait;
    SetTotals(p, c.totals[0], c.totals[1], c.totals[2]);
    // Set flags must be turned off again where the case expects 0, so the function cannot merely
    // add to them.
    p.m_traitHeka = {1, 1, 1}; // stale flags from an earlier run
    p.ComputeHekaAndBeings();
    EXPECT_TRUE(dice.Done()) << dice.Left() << " rolls left";
    EXPECT_EQ(p.m_traitHeka[0], c.expected[0]) << "Mental";
    EXPECT_EQ(p.m_traitHeka[1], c.expected[1]) << "Physical";
    EXPECT_EQ(p.m_traitHeka[2], c.expected[2]) << "Spiritual";
}

// A first roll of 9 or less gives the vocation's own trait, and a 1 on the second opens the way to
// another. If neither other trait is held yet, a third roll of 1 gives both, and the higher values
// tried here give the one with the larger total. MentalPhysicalOnTie rolls 1, 1, 2 with 85 against
// 85, and Physical wins the tie. A missed first roll ends the rolls for a Mental or Spiritual
// vocation unless practice has already given that trait.
INSTANTIATE_TEST_SUITE_P(
    Branches, TraitHeka,
    testing::Values(
        TraitCase{"NoVocationNoPractice", 0, "", {90, 90, 90}, {}, {0, 0, 0}},
        TraitCase{"NoVocationPractice1", 1, "", {90, 90, 90}, {}, {1, 0, 0}},
        TraitCase{"NoVocationPractice2", 2, "", {90, 90, 90}, {}, {0, 0, 1}},
        TraitCase{"NoVocationPractice3", 3, "", {90, 90, 90}, {}, {1, 0, 1}},
        TraitCase{"PartialPracticeSetsNothing", -1, "Xenic", {90, 90, 90}, {}, {0, 0, 0}},
        // Mental vocation
        TraitCase{"MentalMisses", 0, "Mental", {90, 90, 90}, {10}, {0, 0, 0}},
        TraitCase{
            "MentalMissButPracticeStillRollsOn", 1, "Mental", {90, 90, 90}, {10, 2}, {1, 0, 0}},
        TraitCase{"MentalOnly", 0, "Mental", {90, 90, 90}, {9, 2}, {1, 0, 0}},
        TraitCase{"MentalWithPriestGetsPhysical", 3, "Mental", {90, 80, 95}, {1, 1}, {1, 1, 1}},
        TraitCase{"MentalBothOthers", 0, "Mental", {90, 80, 95}, {1, 1, 1}, {1, 1, 1}},
        TraitCase{"MentalPhysicalOnTie", 0, "Mental", {90, 85, 85}, {1, 1, 2}, {1, 1, 0}},
        TraitCase{"MentalSpiritualWhenHigher", 0, "Mental", {90, 85, 86}, {1, 1, 10}, {1, 0, 1}},
        // Physical vocation
        TraitCase{"PhysicalMisses", 3, "Physical", {90, 90, 90}, {10}, {1, 0, 1}},
        TraitCase{"PhysicalOnly", 0, "Physical", {90, 90, 90}, {5, 10}, {0, 1, 0}},
        TraitCase{"PhysicalBothOthers", 0, "Physical", {90, 90, 90}, {9, 1, 1}, {1, 1, 1}},
        TraitCase{"PhysicalMentalOnTie", 0, "Physical", {88, 90, 88}, {9, 1, 3}, {1, 1, 0}},
        TraitCase{"PhysicalSpiritualWhenHigher", 0, "Physical", {88, 90, 89}, {9, 1, 3}, {0, 1, 1}},
        // Spiritual vocation
        TraitCase{"SpiritualMisses", 0, "Spiritual", {90, 90, 90}, {10}, {0, 0, 0}},
        TraitCase{
            "SpiritualMissButPriestRollsOn", 2, "Spiritual", {80, 90, 90}, {10, 1, 2}, {0, 1, 1}},
        TraitCase{"SpiritualWithMageGetsPhysical", 1, "Spiritual", {90, 90, 90}, {1, 1}, {1, 1, 1}},
        TraitCase{"SpiritualBothOthers", 0, "Spiritual", {90, 90, 90}, {1, 1, 1}, {1, 1, 1}},
        TraitCase{"SpiritualMentalOnTie", 0, "Spiritual", {80, 80, 90}, {1, 1, 4}, {1, 0, 1}},
        TraitCase{
            "SpiritualPhysicalWhenHigher", 0, "Spiritual", {80, 81, 90}, {1, 1, 4}, {0, 1, 1}}),
    [](const testing::TestParamInfo<TraitCase>& param) { return std::string(param.param.label); });

// A Steep of s gives s - 1 chances, so 1, 0 and negative values give none and must not turn into a
// long loop.
TEST(ComputeHekaAndBeings, NoBeingRollsBelowASteepOfTwo) {
    for (int steep : {-5, 0, 1}) {
        CScriptedDice dice;
        CPerson p(dice);
        Add(p.m_ks[2], "Occultism", steep);
        Add(p.m_ks[0], "Demonology", steep);
        // Leftovers from an earlier run; they must be cleared even though no being is rolled for.
        p.m_netherKnown = {1, 1, 1, 1, 1};
        p.m_preterTruenames = {1, 1, 1, 1, 1};
        p.ComputeHekaAndBeings();
        EXPECT_TRUE(dice.Done()) << steep;
        EXPECT_EQ(p.m_netherKnown, (std::array<std::int16_t, 5>{})) << steep;
        EXPECT_EQ(p.m_preterTruenames, (std::array<std::int16_t, 5>{})) << steep;
    }
}

// A chance that is missed uses one roll, and a gained one uses three: the chance, the class and
// the truename. Occult beings are rolled before Demono beings, which is why the Demono rolls come
// last in the script.
TEST(ComputeHekaAndBeings, EachStepBelowTheSteepIsOneChance) {
    // Occult 4: chances at i = 1, 2, 3, each gained when die(100) <= i.
    CScriptedDice dice;
    dice.Expect(100, 2);  // i = 1: missed
    // The same roll of 2 missed at i = 1, which shows that the bound rises with i.
    dice.Expect(100, 2);  // i = 2: gained
    dice.Expect(100, 50); //   class roll: Minor
    dice.Expect(100, 11); //   truename roll: not known
    dice.Expect(100, 3);  // i = 3: gained
    dice.Expect(100, 1);  //   Minor
    dice.Expect(100, 10); //   truename known
    // Demono 2: one chance, at i = 1.
    dice.Expect(100, 1);
    dice.Expect(100, 100); // Entital Being
    dice.Expect(100, 1);   // truename known
    CPerson p(dice);
    Add(p.m_ks[2], "Occultism", 4);
    Add(p.m_ks[0], "Demonology", 2);
    p.ComputeHekaAndBeings();
    EXPECT_TRUE(dice.Done()) << dice.Left() << " rolls left";
    // Two Minor beings are counted in place 0, but a single truename, since 11 was one above the
    // limit of 10.
    EXPECT_EQ(p.m_netherKnown, (std::array<std::int16_t, 5>{2, 0, 0, 0, 0}));
    EXPECT_EQ(p.m_netherTruenames, (std::array<std::int16_t, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(p.m_preterKnown, (std::array<std::int16_t, 5>{0, 0, 0, 0, 1}));
    EXPECT_EQ(p.m_preterTruenames, (std::array<std::int16_t, 5>{0, 0, 0, 0, 1}));
}

// Tries both ends of each class range. A class roll of 76 falls in place 2 with a limit of 5, so a
// truename roll of 5 succeeds and 6 fails.
TEST(ComputeHekaAndBeings, ClassAndTruenameBoundaries) {
    struct Row {
        int classRoll;
        size_t index;
        int threshold;
    };
    const Row rows[] = {{1, 0, 10}, {50, 0, 10}, {51, 1, 7}, {75, 1, 7}, {76, 2, 5},
                        {90, 2, 5}, {91, 3, 2},  {99, 3, 2}, {100, 4, 1}};
    // Occult 2 gives one chance; each row is tried with the truename roll on
    // its threshold and one above it.
    for (const Row& row : rows) {
        for (int t : {row.threshold, row.threshold + 1}) {
            // Each pair is the number of sides and the result. The leading 1 gains the single
            // chance; without it no class or truename roll would follow.
            CScriptedDice dice{{100, 1}, {100, row.classRoll}, {100, t}};
            CPerson p(dice);
            Add(p.m_ks[2], "Occult Lore", 2);
            p.ComputeHekaAndBeings();
            EXPECT_TRUE(dice.Done());
            std::array<std::int16_t, 5> known{};
            std::array<std::int16_t, 5> truenames{};
            // The being is known whichever way the truename roll goes; only the truename count
            // depends on t.
            known[row.index] = 1;
            truenames[row.index] = t <= row.threshold ? 1 : 0;
            EXPECT_EQ(p.m_netherKnown, known) << "class roll " << row.classRoll;
            EXPECT_EQ(p.m_netherTruenames, truenames)
                << "class roll " << row.classRoll << ", t " << t;
            EXPECT_EQ(p.m_preterKnown, (std::array<std::int16_t, 5>{}));
        }
    }
}

TEST(ComputeHekaAndBeings, VocationRollsComeBeforeBeingRolls) {
    // The d10 of 9 gives the Spiritual flag and the 5 gives no further trait. Then the single
    // Occult chance is gained, 60 picks place 1, and 8 is above that class's limit of 7, so no
    // truename is learned.
    CScriptedDice dice{{10, 9}, {10, 5}, {100, 1}, {100, 60}, {100, 8}};
    CPerson p(dice);
    p.m_vocTrait = "Spiritual";
    Add(p.m_ks[2], "Occultism", 2);
    p.ComputeHekaAndBeings();
    EXPECT_TRUE(dice.Done());
    EXPECT_EQ(p.m_traitHeka, (std::array<std::int16_t, 3>{0, 0, 1}));
    EXPECT_EQ(p.m_netherKnown, (std::array<std::int16_t, 5>{0, 1, 0, 0, 0}));
    EXPECT_EQ(p.m_netherTruenames, (std::array<std::int16_t, 5>{}));
}
