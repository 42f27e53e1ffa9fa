/*
 * Pins what the vocabulary lookups answer, for known values and for input that names nothing.
 * Codes count from 1 and indices from 0: code 19 is "MM", whose index is 18. The lookups share no
 * state, so the tests can run in any order.
 */
#include "core/Vocabulary.h"

#include <gtest/gtest.h>

using namespace vantarrows;

TEST(Vocabulary, NameOfCodeCoversTheCodesAndNothingElse) {
    const std::pair<int, std::string_view> cases[] = {
        {1, "MMCap"}, {18, "SPSpd"}, {19, "MM"}, {24, "SP"}, {25, "M"}, {27, "S"},
        {0, ""},      {28, ""},      {-1, ""},   {1000, ""}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(NameOfCode(code), name) << "code " << code;
}

// Short names also occur inside longer ones, as "M" does in "MMCap", so a name must be found at
// its own place and not at the first text containing it.
TEST(Vocabulary, ValueIndexOfEveryNameIsItsPosition) {
    for (int i = 0; i < kValueCount; ++i)
        EXPECT_EQ(ValueIndex(kValueNames[static_cast<size_t>(i)]), i) << kValueNames[static_cast<size_t>(i)];
}

// In "MPS" the index is 24 plus the place of the match: "MP" at 0 gives 24, "PS" at 1 gives 25.
TEST(Vocabulary, ValueIndexFollowsTheThreeSubstringSearches) {
    const std::pair<std::string_view, int> cases[] = {
        {"", -1},  {"XYZ", -1}, {"mmcap", -1}, {"m", -1}, // case-sensitive
        {"MP", 24},                                        // found in "MPS"
        {"PS", 25},                                        // also in "MPS"
        {"Cap", 0},                                        // found in the attribute text
        {"MMM", 18},                                       // pair text, position 0
        {"MR", 19},  {"SP", 23},  {"PNSpd", 11}};
    for (const auto& [name, index] : cases)
        EXPECT_EQ(ValueIndex(name), index) << "'" << name << "'";
}

// Input other than the mental and physical forms falls to the spiritual answer, even '\0' and an
// empty text.
TEST(Vocabulary, TraitLettersAndWords) {
    EXPECT_EQ(TraitWord('M'), "Mental");
    EXPECT_EQ(TraitWord('P'), "Physical");
    EXPECT_EQ(TraitWord('S'), "Spiritual");
    EXPECT_EQ(TraitWord('x'), "Spiritual");
    EXPECT_EQ(TraitWord('\0'), "Spiritual");
    EXPECT_EQ(TraitLetter("Mental"), 'M');
    EXPECT_EQ(TraitLetter("Physical"), 'P');
    EXPECT_EQ(TraitLetter("Spiritual"), 'S');
    EXPECT_EQ(TraitLetter(""), 'S');
    EXPECT_EQ(TraitSlot('M'), 0);
    EXPECT_EQ(TraitSlot('P'), 1);
    EXPECT_EQ(TraitSlot('?'), 2);
}

TEST(Vocabulary, DisplayLabelsOfPairsAndTraits) {
    EXPECT_EQ(DisplayLabel(18), "Mnemonic");
    EXPECT_EQ(DisplayLabel(23), "Psychic");
    EXPECT_EQ(DisplayLabel(26), "Spiritual");
    EXPECT_EQ(DisplayLabel(0), "");
    EXPECT_EQ(DisplayLabel(27), "");
}
