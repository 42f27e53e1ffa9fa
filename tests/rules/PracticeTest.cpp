/*
 * Checks how a person's magical practice is decided from the vocation name, two trait totals, two
 * Caps, the known areas and at most one roll of 100. Each case fills in a CPerson, scripts the
 * roll if one is expected, calls DeterminePractice and compares both the return value and the
 * stored m_practice. The script is checked last, so a missing roll fails as well.
 */
#include "rules/CPerson.h"

#include "CScriptedDice.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vantarrows;
using vantarrows::test::CScriptedDice;

namespace {

struct PracticeCase {
    const char* label;
    const char* vocation;
    int mental;
    int spiritual;
    int mmCap;
    int smCap;
    std::vector<const char*> mentalAreas;
    std::vector<const char*> spiritualAreas;
    std::optional<int> roll; // none: no die may be rolled
    // What the call returns: 1 for a mage, 2 for a priest, 3 for both, 0 when the vocation or
    // trait rules it out before a roll, and -1 when the practice is refused.
    int result;
    // What m_practice holds afterwards. It equals the result except when the limit is 0: the call
    // then returns -1 but stores 0.
    int practice;
};

// GoogleTest uses this to print a failing parameter. It has to be in the same namespace as
// PracticeCase to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const PracticeCase& c) {
    return os << c.label;
}

class Practice : public ::testing::TestWithParam<PracticeCase> {};

TEST_P(Practice, DecidesByVocationTraitsAreasAndOneRoll) {
    const PracticeCase& c = GetParam();
    CScriptedDice dice;
    if (c.roll)
        dice.Expect(100, *c.roll);
    CPerson p(dice);
    p.m_vocation = c.vocation;
    p.m_value[kMental] = static_cast<std::int16_t>(c.mental);
    p.m_value[kSpiritual] = static_cast<std::int16_t>(c.spiritual);
    p.m_value[static_cast<std::size_t>(ValueIndex("MMCap"))] = static_cast<std::int16_t>(c.mmCap);
    p.m_value[static_cast<std::size_t>(ValueIndex("SMCap"))] = static_cast<std::int16_t>(c.smCap);
    // Areas have to be in place before the call, because they decide whether the combined practice
    // is open. Mental areas go to list 0 and spiritual ones to list 2.
    for (const char* name : c.mentalAreas)
        p.m_ks[0].InsertSorted(std::make_unique<CKSEntry>(name, 20));
    for (const char* name : c.spiritualAreas)
        p.m_ks[2].InsertSorted(std::make_unique<CKSEntry>(name, 20));
    // A value that differs from the expected one in nearly every case, so a path that returns
    // without setting the field is noticed: MindTooWeak expects 0 here.
    p.m_practice = 2; // left from an earlier character

    EXPECT_EQ(p.DeterminePractice(), c.result);
    EXPECT_EQ(p.m_practice, c.practice);
    EXPECT_TRUE(dice.Done());
}

// The main trait must exceed 100 and the other one 90 for the combined practice. From the mage
// side its limit is the smaller Cap: with 14 and 17 a roll of 15 fails. From the priest side a 15
// succeeds although MMCap is 12, so SMCap sets the limit there. SpiritShortOfPriestMage rolls 16,
// above SMCap but within MMCap, so its result of 1 shows that the plain mage limit was used. Area
// names must match in full: "Religions" does not count as "Religion".
INSTANTIATE_TEST_SUITE_P(
    Cases, Practice,
    ::testing::Values(
        PracticeCase{"MageRollAtTheLimit", "Dweomer Adept", 101, 80, 18, 15, {}, {}, 18, 1, 1},
        PracticeCase{"MageRollAboveTheLimit", "Dweomer Adept", 101, 80, 18, 15, {}, {}, 19, -1, -1},
        PracticeCase{"MindTooWeak", "Dweomer Adept", 100, 120, 18, 15, {}, {}, std::nullopt, 0, 0},
        PracticeCase{"PriestMageFromTheMageSide",
                     "Dweomer Adept",
                     101,
                     91,
                     18,
                     15,
                     {},
                     {"Priestcraeft (Dawn)", "Religion"},
                     15,
                     3,
                     3},
        PracticeCase{"PriestMageLimitIsTheSmallerCap",
                     "Dweomer Adept",
                     101,
                     91,
                     14,
                     17,
                     {},
                     {"Priestcraeft (Dawn)", "Religion"},
                     15,
                     -1,
                     -1},
        PracticeCase{"SpiritShortOfPriestMage",
                     "Dweomer Adept",
                     101,
                     90,
                     18,
                     15,
                     {},
                     {"Priestcraeft (Dawn)", "Religion"},
                     16,
                     1,
                     1},
        PracticeCase{"NoReligionNoPriestMage",
                     "Dweomer Adept",
                     101,
                     100,
                     18,
                     15,
                     {},
                     {"Priestcraeft (Dawn)", "Religions"},
                     16,
                     1,
                     1},
        PracticeCase{"Priest", "Priest of Dawn", 80, 101, 18, 15, {}, {}, 15, 2, 2},
        PracticeCase{"PriestMageFromThePriestSide",
                     "Priest of Dawn",
                     91,
                     101,
                     12,
                     15,
                     {"Dweomercraeft (Wards)", "Magick"},
                     {},
                     15,
                     3,
                     3},
        PracticeCase{"PriestWithoutMagick",
                     "Priest of Dawn",
                     91,
                     101,
                     12,
                     15,
                     {"Dweomercraeft (Wards)"},
                     {},
                     16,
                     -1,
                     -1},
        PracticeCase{
            "BothNamesMindWeakSpiritStrong", "Dweomer Priest", 100, 101, 18, 15, {}, {}, 1, 2, 2},
        PracticeCase{"NeitherName", "Warrior", 120, 120, 18, 18, {}, {}, std::nullopt, 0, 0},
        // A Cap of 0 can never be rolled under: the practice is refused, but
        // the character is not marked partial.
        PracticeCase{"ZeroLimit", "Dweomer Adept", 101, 80, 0, 15, {}, {}, 1, -1, 0}),
    [](const ::testing::TestParamInfo<PracticeCase>& caseInfo) {
        // Labels become test names, so they must be unique and hold only letters, digits and
        // underscores.
        return std::string(caseInfo.param.label);
    });

} // namespace
