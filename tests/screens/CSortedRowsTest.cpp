#include "screens/CBlockList.h"
#include "screens/CSortedRows.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Rows held in a vector settle most comparisons by a number made of their
// first eight letters; rows held in blocks compare whole texts. Both stand
// and search alike: texts alike in their first eight letters or beyond,
// texts that begin others, zero bytes, letters of either case and beyond ASCII.
TEST(CSortedRows, RowsInAVectorStandAndSearchAsRowsInBlocks) {
    using namespace std::string_literals;
    const std::vector<std::string> texts = {
        "Swordsmanship (Long)", "swordsmanship", "Swordsma", "SWORDSMAN", "Sword", "Swordsmb", "a\0b"s,
        "a\0"s, "a", "A", "", "\xe9tiquette", "\xc9tiquette", "[M]  Riding  9", "[M]  riding  10", "Abc\xff",
        "Abc", "aBC\x01"};
    CSortedRows<int> keyed;
    CSortedRows<int, CBlockList> whole;
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(keyed.Add(texts[i], static_cast<int>(i)), whole.Add(texts[i], static_cast<int>(i))) << i;
    for (std::size_t i = 0; i < whole.Size(); ++i)
        EXPECT_EQ(keyed[i].ref, whole[i].ref) << i;
    std::vector<std::string> probes = texts;
    for (const std::string& p : {"swordsm"s, "SWORDSMANSHIP ("s, "a\0"s, "b"s, "\xff"s, "[m]  r"s, "abc\x01"s})
        probes.push_back(p);
    for (const std::string& p : probes) {
        EXPECT_EQ(keyed.FindPrefix(p), whole.FindPrefix(p)) << p;
        EXPECT_EQ(keyed.FindExact(p), whole.FindExact(p)) << p;
    }
}

TEST(CompareNoCase, FoldsOnlyAsciiLetters) {
    EXPECT_EQ(CompareNoCase("abc", "ABC"), 0);
    EXPECT_LT(CompareNoCase("ab", "abc"), 0);
    EXPECT_GT(CompareNoCase("b", "A"), 0);
    EXPECT_NE(CompareNoCase("\xe9", "\xc9"), 0); // Latin-1 letters compare as bytes
}

// Every byte against every byte, at each place of an eight-byte word and
// past it, behind a common start: the comparison is that of the bytes
// with only 'a' to 'z' made upper case.
TEST(CompareNoCase, AgreesWithComparingFoldedBytesEverywhere) {
    const auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
    for (const std::size_t at : {0U, 3U, 7U, 8U, 13U}) {
        for (int x = 0; x < 256; ++x) {
            for (int y = 0; y < 256; ++y) {
                std::string a(at, 'q'), b(at, 'Q');
                a += static_cast<char>(x);
                b += static_cast<char>(y);
                a += "tail of a";
                b += "TAIL OF B";
                const int fx = fold(static_cast<unsigned char>(x));
                const int fy = fold(static_cast<unsigned char>(y));
                const int want = fx != fy ? (fx < fy ? -1 : 1) : -1; // 'a' before 'B'
                ASSERT_EQ(CompareNoCase(a, b), want) << at << ' ' << x << ' ' << y;
            }
        }
    }
}

// A row given a new text moves as removing it and adding it again moves
// it: to before, after or among rows of an equal text, or nowhere; in rows
// held in a vector or in blocks; given whole, or as the bytes after those
// it shares with the old text (neighbours alike up to there or not).
template <template <typename> class Store>
void ReplaceAsRemovingAndAdding() {
    const std::vector<std::string> start = {"Boating  4", "Riding  9", "riding  9", "Riding  10",
                                            "Rowing  7",  "Swimming  3", "Zoology  1"};
    const struct {
        std::size_t row;
        const char* text;
    } cases[] = {{1, "Riding  10"}, {3, "Riding  9"}, {0, "Zoology  1"}, {6, "Aardvark"}, {2, "riding  9"},
                 {5, "Swimming  4"}, {1, "RIDING  9"}, {0, ""}, {2, "riding  1"}, {3, "Riding  99"},
                 {4, "Rowing  70"}, {4, "Rowing  1"}, {1, "Riding  9 "}};
    for (const auto& c : cases) {
        for (const bool whole : {true, false}) {
            CSortedRows<int, Store> replaced;
            CSortedRows<int> reference;
            for (std::size_t i = 0; i < start.size(); ++i) {
                replaced.Add(start[i], static_cast<int>(i));
                reference.Add(start[i], static_cast<int>(i));
            }
            const std::uint64_t before = replaced.Revision();
            const int ref = reference[c.row].ref;
            const std::string old = reference[c.row].text;
            reference.RemoveAt(c.row);
            const std::string text = c.text;
            const std::size_t want = reference.Add(text, ref);
            const auto differs = std::mismatch(old.begin(), old.end(), text.begin(), text.end()).first;
            const auto shared = static_cast<std::size_t>(differs - old.begin());
            const std::size_t got = whole ? replaced.Replace(c.row, text)
                                          : replaced.ReplaceTail(c.row, shared, std::string_view(text).substr(shared));
            EXPECT_EQ(got, want) << c.text << ' ' << whole;
            ASSERT_EQ(replaced.Size(), reference.Size());
            for (std::size_t i = 0; i < reference.Size(); ++i) {
                EXPECT_EQ(replaced[i].text, reference[i].text) << c.text << ' ' << whole << ' ' << i;
                EXPECT_EQ(replaced[i].ref, reference[i].ref) << c.text << ' ' << whole << ' ' << i;
            }
            // A list box following the rows is told of a removal and an addition.
            std::vector<CRowChange> changes;
            ASSERT_TRUE(replaced.ChangesSince(before, changes));
            ASSERT_EQ(changes.size(), 2U);
            EXPECT_FALSE(changes[0].added);
            EXPECT_EQ(changes[0].index, c.row);
            EXPECT_EQ(changes[0].text, old);
            EXPECT_TRUE(changes[1].added);
            EXPECT_EQ(changes[1].index, want);
            EXPECT_EQ(changes[1].text, c.text);
        }
    }
}

TEST(CSortedRows, ReplacingATextMovesTheRowAsRemovingAndAddingIt) {
    ReplaceAsRemovingAndAdding<CRowVector>();
    ReplaceAsRemovingAndAdding<CBlockList>();
}
