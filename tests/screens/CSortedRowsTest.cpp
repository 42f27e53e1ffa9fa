#include "screens/CSortedRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantarrows;

TEST(CSortedRows, OrdersWithoutRegardToCaseAndKeepsEqualTextsInOrder) {
    CSortedRows<int> rows;
    rows.Add("riding", 1);
    rows.Add("Boating", 2);
    rows.Add("Riding", 3);
    rows.Add("archery", 4);
    rows.Add("Zoology", 5);
    std::vector<int> refs;
    for (const auto& row : rows.Rows())
        refs.push_back(row.ref);
    EXPECT_EQ(refs, (std::vector<int>{4, 2, 1, 3, 5}));
}

TEST(CSortedRows, FindPrefixIgnoresCaseAndFindsTheFirst) {
    CSortedRows<int> rows;
    for (const char* t : {"Mage", "Magus", "Merchant", "Priest"})
        rows.Add(t, 0);
    EXPECT_EQ(rows.FindPrefix("ma"), 0);
    EXPECT_EQ(rows.FindPrefix("MAGU"), 1);
    EXPECT_EQ(rows.FindPrefix("pr"), 3);
    EXPECT_EQ(rows.FindPrefix("x"), -1);
    EXPECT_EQ(rows.FindPrefix(""), 0);
    EXPECT_EQ(rows.FindExact("Magus"), 1);
    EXPECT_EQ(rows.FindExact("magus"), -1);
    rows.RemoveAt(0);
    EXPECT_EQ(rows.FindPrefix("ma"), 0);
    EXPECT_EQ(rows[0].text, "Magus");
}

// Rows added in one go stand as rows added one by one: texts alike beyond
// their first eight letters, texts that begin others, equal texts, letters
// of either case and beyond ASCII.
TEST(CSortedRows, AddingAllAtOnceOrdersAsAddingOneByOne) {
    const std::vector<std::string> texts = {
        "Swordsmanship (Long)", "swordsmanship (long)", "Swordsmanship", "Swordsman", "Sword",
        "Swordsmanship (Great)", "SWORDSMANSHIP (long)", "\xe9tiquette", "\xc9tiquette", "_under",
        "[bracket", "Zoology", "a", "A", "", "Swordsmanship (Long)", "Riding", "riding", "Abc\xff", "Abc"};
    CSortedRows<int> one, all;
    one.Add("Boating", -1);
    all.Add("Boating", -1);
    for (std::size_t i = 0; i < texts.size(); ++i)
        one.Add(texts[i], static_cast<int>(i));
    int ref = 0;
    all.AddAll(texts, [&](const std::string& text) { return CSortedRows<int>::Row{text, ref++}; });
    ASSERT_EQ(all.Size(), one.Size());
    for (std::size_t i = 0; i < one.Size(); ++i) {
        EXPECT_EQ(all[i].text, one[i].text) << i;
        EXPECT_EQ(all[i].ref, one[i].ref) << i;
    }
}

TEST(CompareNoCase, FoldsOnlyAsciiLetters) {
    EXPECT_EQ(CompareNoCase("abc", "ABC"), 0);
    EXPECT_LT(CompareNoCase("ab", "abc"), 0);
    EXPECT_GT(CompareNoCase("b", "A"), 0);
    EXPECT_NE(CompareNoCase("\xe9", "\xc9"), 0); // Latin-1 letters compare as bytes
}
