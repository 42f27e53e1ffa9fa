/*
 * Pins down the dice generator: how a 15-bit draw becomes a die face, and that a seed gives the
 * same sequence as the standard 32-bit Mersenne Twister, of which each draw keeps the top 15 bits.
 */
#include "core/CGeneratorDice.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace vantarrows;

TEST(GeneratorDice, FormulaAtTheBounds) {
    struct Case {
        int r, n, expected;
    };
    // The values follow 1 + r * n / 32768 in whole numbers. For six faces, 5461 * 6 = 32766 still
    // gives 1, while 5462 * 6 = 32772 gives 2.
    const Case cases[] = {{0, 1, 1},     {32767, 1, 1},  {0, 6, 1},      {32767, 6, 6},
                          {5461, 6, 1},  {5462, 6, 2},   {16384, 2, 2},  {16383, 2, 1},
                          {0, 100, 1},   {32767, 100, 100}, {327, 100, 1}, {328, 100, 2},
                          {32767, 32768, 32768}};
    for (const auto& c : cases)
        EXPECT_EQ(CGeneratorDice::FromDraw(c.r, c.n), c.expected) << "r=" << c.r << " n=" << c.n;
}

TEST(GeneratorDice, EveryFaceAndNoOther) {
    CGeneratorDice dice(12345);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = dice.Die(6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen.insert(v);
        EXPECT_EQ(dice.Die(1), 1);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(GeneratorDice, DrawsStayInRangeAndSeedsRepeat) {
    CGeneratorDice a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Draw();
        ASSERT_GE(x, 0);
        ASSERT_LE(x, 32767);
        EXPECT_EQ(x, b.Draw());
        // The draw from c happens on every pass, even once a difference is found, so the three
        // generators stay in step.
        differs |= x != c.Draw();
    }
    EXPECT_TRUE(differs);
}

TEST(GeneratorDice, SameSeedSameSequenceOnEveryMachine) {
    // The standard fixes the Mersenne Twister's output, so these never change.
    CGeneratorDice dice(5489);
    // The shift by 17 leaves 15 of 32 bits, here 26696.
    EXPECT_EQ(dice.Draw(), static_cast<int>(3499211612u >> 17));
}

TEST(GeneratorDice, DrawsAndSkipsFollowTheStandardEngineAcrossManyTwists) {
    // Each seed over several turns of the state, draws and skips of every
    // length mixed, against the standard library's own engine.
    for (const std::uint32_t seed : {0u, 1u, 7u, 5489u, 4294967295u}) {
        CGeneratorDice dice(seed);
        std::mt19937 engine(seed);
        // The engine's state holds 624 words, so these skips land just before, on and after its
        // renewal, and 1300 passes over more than one. The 700 draws that follow each skip cross a
        // renewal too.
        const std::uint64_t skips[] = {0, 1, 622, 623, 624, 625, 1300, 3};
        for (const std::uint64_t skip : skips) {
            dice.Skip(skip);
            engine.discard(skip);
            for (int i = 0; i < 700; ++i)
                ASSERT_EQ(dice.Draw(), static_cast<int>(engine() >> 17)) << "seed " << seed << " after skip " << skip;
        }
    }
}
