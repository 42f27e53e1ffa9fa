/*
 * Checks the parts of CPerson that build a character's numbers: rolling and placing attributes,
 * deriving totals and limits from them, rolling the SEC and computing a Steep. Scripted dice give
 * exact results where the order of rolls matters, and a small seeded generator checks general
 * rules over many characters. The closing case checks which fields Reset empties, which it leaves
 * for the next generation, and that the spell book starts again without old entries.
 */
#include "rules/CPerson.h"

#include "CScriptedDice.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace vantarrows;
using vantarrows::test::CScriptedDice;

namespace {
// Changes one attribute and leaves the sums alone, so a case that reads a trait total has to set
// it separately.
void SetAttribute(CPerson& p, std::string_view name, int value) {
    p.m_value[static_cast<size_t>(ValueIndex(name))] = static_cast<std::int16_t>(value);
}
} // namespace

TEST(CPerson, StartsCleared) {
    CScriptedDice dice;
    CPerson p(dice);
    EXPECT_EQ(p.m_practice, 0);
    EXPECT_EQ(p.m_sec, 0);
    EXPECT_EQ(p.m_cash, 0u);
    EXPECT_TRUE(p.m_name.empty());
    EXPECT_TRUE(p.m_spellBook.empty());
    for (const auto v : p.m_value)
        EXPECT_EQ(v, 0);
}

// Each attribute is 8 plus two d6, which gives 10 to 20. All eighteen are rolled first, then
// sorted from high to low and dealt out: first the Caps, then the Pows, then the Spds.
TEST(CPerson, RollAttributesPlacesTheSortedValuesByTheFixedTable) {
    // Rolled in an order unlike the placement, with ties.
    CScriptedDice real;
    const int rolled[18] = {10, 20, 11, 19, 12, 18, 13, 17, 14, 16, 15, 15, 14, 16, 13, 17, 12, 18};
    for (int s : rolled) {
        // Splits s - 8 into two valid dice, making the first as large as it can be while leaving
        // at least 1 for the second. 15 becomes 6 and 1, and 10 becomes 1 and 1.
        const int first = std::min(6, s - 9);
        real.Expect(6, first);
        real.Expect(6, s - 8 - first);
    }
    CPerson p(real);
    p.RollAttributes();
    EXPECT_TRUE(real.Done());
    std::vector<int> sorted(std::begin(rolled), std::end(rolled));
    // Sorting through reverse iterators puts the highest value first, so sorted[k] belongs to
    // placement[k].
    std::sort(sorted.rbegin(), sorted.rend());
    const char* placement[18] = {"MMCap", "PMCap", "SMCap", "SPCap", "PNCap", "MRCap",
                                 "MMPow", "PMPow", "SMPow", "SPPow", "PNPow", "MRPow",
                                 "MMSpd", "PMSpd", "SMSpd", "SPSpd", "PNSpd", "MRSpd"};
    for (size_t k = 0; k < 18; ++k)
        EXPECT_EQ(p.Value(placement[k]), sorted[k]) << placement[k];
}

TEST(CPerson, RollAttributesKeepsCapsOverPowsOverSpds) {
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        // A fixed seed makes a failing character repeatable. Unsigned arithmetic wraps by
        // definition, so the multiplication may overflow.
        struct Lcg : CDice {
            std::uint32_t s;
            explicit Lcg(std::uint32_t seed) : s(seed) {}
            int Die(int n) override {
                s = s * 1103515245u + 12345u;
                // Uses the upper bits, since the low bits of such a generator repeat quickly. The
                // 15-bit value scaled by n / 32768 lies in 0 to n - 1, so the result is 1 to n.
                return 1 + static_cast<int>((s >> 16) & 0x7FFF) * n / 32768;
            }
        } dice(seed);
        CPerson p(dice);
        p.RollAttributes();
        p.ComputeDerived();
        const auto& v = p.m_value;
        // Compares values rather than places, so another attribute may tie with MMCap.
        EXPECT_EQ(*std::max_element(v.begin(), v.begin() + 18), p.Value("MMCap"));
        EXPECT_EQ(*std::min_element(v.begin(), v.begin() + 18), p.Value("MRSpd"));
        // The attributes lie in groups of three, in the order Cap, Pow, Spd.
        for (size_t pair = 0; pair < 6; ++pair) {
            EXPECT_GE(v[pair * 3], v[pair * 3 + 1]);
            EXPECT_GE(v[pair * 3 + 1], v[pair * 3 + 2]);
        }
        const int total = std::accumulate(v.begin(), v.begin() + 18, 0);
        EXPECT_EQ(v[kMental] + v[kPhysical] + v[kSpiritual], total);
        for (int t = kMental; t <= kSpiritual; ++t) {
            // Six attributes of 10 to 20 each give a trait total between 60 and 120.
            EXPECT_GE(v[static_cast<size_t>(t)], 60);
            EXPECT_LE(v[static_cast<size_t>(t)], 120);
        }
    }
}

// The expected figures are 80, 75, 90 and 10 percent of a total, rounded down. A Physical total of
// 101 gives 75.75, 90.9 and 10.1, so WL, CL and RL are 75, 90 and 10.
TEST(CPerson, ComputeDerivedIsExactDecimalArithmetic) {
    struct Case {
        int mental, physical, spiritual;
        int mentalEL, wl, cl, rl, spiritualEL;
    };
    // Trait totals are split over the six attributes of the trait.
    const Case cases[] = {
        {105, 90, 105, 84, 67, 81, 9, 84},
        {60, 60, 60, 48, 45, 54, 6, 48},
        {120, 120, 120, 96, 90, 108, 12, 96},
        {99, 101, 61, 79, 75, 90, 10, 48},
    };
    for (const auto& c : cases) {
        CScriptedDice dice;
        CPerson p(dice);
        // Hands the remainder out one point at a time: 101 becomes five attributes of 17 and one
        // of 16, so the six add up to the total exactly.
        auto spread = [&](size_t first, int total) {
            for (size_t i = 0; i < 6; ++i)
                p.m_value[first + i] = static_cast<std::int16_t>(total / 6 + (i < static_cast<size_t>(total % 6) ? 1 : 0));
        };
        spread(0, c.mental);
        spread(6, c.physical);
        spread(12, c.spiritual);
        p.ComputeDerived();
        EXPECT_EQ(p.m_value[kMental], c.mental);
        EXPECT_EQ(p.m_value[kPhysical], c.physical);
        EXPECT_EQ(p.m_value[kSpiritual], c.spiritual);
        // Places 18 to 23 hold the sums of the six groups of three; the first and the last are
        // checked.
        EXPECT_EQ(p.m_value[18], p.m_value[0] + p.m_value[1] + p.m_value[2]);
        EXPECT_EQ(p.m_value[23], p.m_value[15] + p.m_value[16] + p.m_value[17]);
        EXPECT_EQ(p.m_mentalEL, c.mentalEL);
        EXPECT_EQ(p.m_wl, c.wl);
        EXPECT_EQ(p.m_cl, c.cl);
        EXPECT_EQ(p.m_rl, c.rl);
        EXPECT_EQ(p.m_spiritualEL, c.spiritualEL);
    }
}

// Both ends of each band are tried. The return value is the roll itself, while the SEC goes into
// m_sec.
TEST(CPerson, RollSecByTheTable) {
    const std::pair<int, int> cases[] = {{1, 1},  {5, 1},  {6, 2},  {10, 2}, {11, 3}, {20, 3},
                                         {21, 4}, {30, 4}, {31, 5}, {45, 5}, {46, 6}, {70, 6},
                                         {71, 7}, {85, 7}, {86, 8}, {95, 8}, {96, 9}, {100, 9}};
    for (const auto& [roll, sec] : cases) {
        CScriptedDice dice{{100, roll}};
        CPerson p(dice);
        EXPECT_EQ(p.RollSec(), roll);
        EXPECT_EQ(p.m_sec, sec) << "roll " << roll;
    }
}

TEST(CPerson, ComputeSteep) {
    CScriptedDice dice;
    CPerson p(dice);
    SetAttribute(p, "MMCap", 17);
    SetAttribute(p, "MRCap", 14);
    p.m_value[kMental] = 90;
    // A negative last argument gives its own size as the Steep: the result is 7, not 17 - 7 = 10.
    EXPECT_EQ(p.ComputeSteep("MMCap", "", -7), 7);
    EXPECT_EQ(p.ComputeSteep("MMCap", "MRCap", 3), 18); // trunc(15.5) + 3
    // M stands for the Mental total, here 90, instead of a single attribute.
    EXPECT_EQ(p.ComputeSteep("M", "", 5), 95);
    EXPECT_EQ(p.ComputeSteep("MMCap", "", 1), 18);
    // Queued just before the call that needs them. A last argument of 0 adds two d10 to the
    // attribute average, while the calls above must not roll at all.
    dice.Expect(10, 4);
    dice.Expect(10, 9);
    EXPECT_EQ(p.ComputeSteep("MMCap", "MRCap", 0), 15 + 4 + 9);
    EXPECT_TRUE(dice.Done());
}

// Vocation, sex, attract, religion and the attribute values outlive Reset, so code that needs them
// blank has to set them itself.
TEST(CPerson, ResetClearsOnlyWhatAFinishedGenerationLeaves) {
    CScriptedDice dice;
    CPerson p(dice);
    p.m_name = "Ilsa";
    p.m_race = "Human";
    p.m_quote = "Onward";
    p.m_birthPlace = "Hollow";
    p.m_connections = "Many";
    p.m_vocation = "Scribe";
    p.m_sex = "Female";
    p.m_attract = "Fair";
    p.m_religion = "None";
    p.m_value[0] = 15;
    p.m_ks[0].InsertSorted(std::make_unique<CKSEntry>("Riding", 10));
    p.m_ks[2].AddSpecial(std::make_unique<CKSEntry>("Stars", 3));
    // Gives the spell book a used record, so that leftovers would show if its storage were taken
    // up again below.
    p.m_spellBook.push_back(std::make_unique<CKSList>());
    p.m_spellBook.back()->Append(std::make_unique<CKSEntry>("Lore", 12));
    p.Reset();
    EXPECT_TRUE(p.m_name.empty());
    EXPECT_TRUE(p.m_race.empty());
    EXPECT_TRUE(p.m_quote.empty());
    EXPECT_TRUE(p.m_birthPlace.empty());
    EXPECT_TRUE(p.m_connections.empty());
    EXPECT_TRUE(p.m_spellBook.empty());
    EXPECT_TRUE(p.m_ks[0].IsEmpty());
    EXPECT_TRUE(p.m_ks[2].m_special.IsEmpty());
    EXPECT_EQ(p.m_vocation, "Scribe");
    EXPECT_EQ(p.m_sex, "Female");
    EXPECT_EQ(p.m_attract, "Fair");
    EXPECT_EQ(p.m_religion, "None");
    EXPECT_EQ(p.m_value[0], 15);

    // The next character's spell book starts empty, whatever room it takes again.
    CKSList& record = p.AddSpellBookRecord();
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_EQ(record.m_found, nullptr);
    ASSERT_EQ(p.m_spellBook.size(), 1u);
    // The spell book owns the record; the returned reference is to that same object, not to a
    // copy.
    EXPECT_EQ(p.m_spellBook[0].get(), &record);
    const CKSEntry& entry = record.AddEntry();
    EXPECT_TRUE(entry.m_name.empty());
    EXPECT_EQ(entry.m_steep, 0);
    EXPECT_TRUE(p.AddSpellBookRecord().IsEmpty());
    EXPECT_EQ(p.m_spellBook.size(), 2u);
}
