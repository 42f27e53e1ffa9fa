/*
 * Checks the lists of named entries with a Steep that a character's knowledge areas are kept in.
 * Sorted insertion is compared with a plain model in byte order, and the find functions are
 * checked through the m_found pointer they leave behind. Removal and recycling are checked for who
 * owns an entry and for leftovers of earlier contents. The last case shows that special entries go
 * to a separate list that keeps the order of adding.
 */
#include "rules/CTraitKSList.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vantarrows;

namespace {
// Copies names and Steeps out in list order, so that a single comparison checks order, values and
// length together.
std::vector<std::pair<std::string, int>> Contents(const CKSList& list) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& e : list)
        out.emplace_back(e->m_name, e->m_steep);
    return out;
}
} // namespace

// The two Riding entries differ in Steep, 1 and 3, which shows that the one added first stays in
// front.
TEST(CKSList, InsertSortedKeepsNameOrderAndPutsEqualNamesAfter) {
    CKSList list;
    list.InsertSorted(std::make_unique<CKSEntry>("Riding", 1));
    list.InsertSorted(std::make_unique<CKSEntry>("Boating", 2));
    list.InsertSorted(std::make_unique<CKSEntry>("Riding", 3));
    list.InsertSorted(std::make_unique<CKSEntry>("Zoology", 4));
    list.InsertSorted(std::make_unique<CKSEntry>("Archery", 5));
    const std::vector<std::pair<std::string, int>> expected = {
        {"Archery", 5}, {"Boating", 2}, {"Riding", 1}, {"Riding", 3}, {"Zoology", 4}};
    EXPECT_EQ(Contents(list), expected);
}

// The names with a zero byte are built with an explicit length, since a plain literal would end at
// that byte. The literal with \xe9 is split in two because the d after it would otherwise be read
// as part of the hex escape.
TEST(CKSList, InsertSortedAgreesWithByteOrderOverNamesSharingTheirHeads) {
    // Names told apart by their first eight bytes, past them, by their end
    // alone, by a zero byte or by bytes above 127, in every order of adding.
    const std::vector<std::string> names = {"Riding", "Riding", "Ridin", "Riding Lore", "Riding Lord", "RidingLore",
                                            std::string("Rid\0ng", 6), std::string("Riding\0", 7), "R\xe9" "ding",
                                            "Swordsmanship", "Swordsmanshap", "Sword", "A", "", "ZZZZZZZZZ", "ZZZZZZZZ"};
    std::vector<std::size_t> order(names.size());
    for (int round = 0; round < 50; ++round) {
        // Stepping by 7 through 16 names visits each index once, because 7 and 16 share no factor;
        // the round shifts the starting point. Round 1 begins 5, 12, 3 before it is reversed. A
        // list whose size is a multiple of 7 would repeat some names and skip others.
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = (i * 7 + static_cast<std::size_t>(round) * 5) % order.size();
        if (round % 2 == 1)
            std::reverse(order.begin(), order.end());
        CKSList list;
        std::vector<std::pair<std::string, int>> expected;
        for (std::size_t i : order) {
            // The index serves as the Steep, so the two equal names can be told apart in the
            // result.
            list.InsertSorted(std::make_unique<CKSEntry>(names[i], static_cast<std::int16_t>(i)));
            // upper_bound gives the place after any equal names, the same rule InsertSorted must
            // follow. String comparison treats bytes as unsigned, so \xe9 sorts after the ASCII
            // letters.
            const auto at = std::upper_bound(expected.begin(), expected.end(), names[i],
                                             [](const std::string& n, const auto& e) { return n < e.first; });
            expected.insert(at, {names[i], static_cast<int>(i)});
        }
        ASSERT_EQ(Contents(list), expected) << round;
    }
}

TEST(CKSList, FindExactAndContaining) {
    CKSList list;
    EXPECT_FALSE(list.FindExact("Riding"));
    EXPECT_EQ(list.m_found, nullptr);
    // The list owns the entries; the returned pointers merely identify them in the checks below.
    auto* dweomer = list.InsertSorted(std::make_unique<CKSEntry>("Dweomercraeft", 10));
    auto* lore = list.InsertSorted(std::make_unique<CKSEntry>("Dweomercraeft Lore", 11));
    EXPECT_TRUE(list.FindContaining("Lore"));
    EXPECT_EQ(list.m_found, lore);
    // Both names contain this text, and the first in list order wins: the shorter name sorts
    // before the longer one that starts with it.
    EXPECT_TRUE(list.FindContaining("Dweome"));
    EXPECT_EQ(list.m_found, dweomer);
    EXPECT_FALSE(list.FindExact("dweomercraeft")); // case-sensitive
    EXPECT_EQ(list.m_found, dweomer);              // keeps the old find
    EXPECT_TRUE(list.FindExact("Dweomercraeft Lore"));
    EXPECT_EQ(list.m_found, lore);
}

TEST(CKSEntry, NameIsAgreesWithStringEqualityAtEveryLengthAndPlace) {
    // Names are compared a word at a time: a difference in any byte, in the
    // last partial word or in a short name must still be seen.
    for (std::size_t length = 0; length <= 40; ++length) {
        std::string name;
        for (std::size_t i = 0; i < length; ++i)
            name += static_cast<char>('A' + i % 26);
        // Names up to 40 bytes cover several full words as well as each possible partial word at
        // the end.
        const CKSEntry entry(name, 1);
        EXPECT_TRUE(entry.NameIs(name)) << length;
        EXPECT_FALSE(entry.NameIs(name + "x")) << length;
        // substr(1) on an empty view would throw. For longer names it gives a view one byte
        // shorter that also starts one byte later in memory.
        if (length > 0) {
            EXPECT_FALSE(entry.NameIs(std::string_view(name).substr(1))) << length;
        }
        for (std::size_t at = 0; at < length; ++at) {
            std::string other = name;
            // The name is made of the letters A to Z, so this byte differs from whatever it
            // replaces.
            other[at] = '\xe9';
            EXPECT_FALSE(entry.NameIs(other)) << length << " at " << at;
        }
    }
}

TEST(CKSList, RemoveReturnsOwnershipAndForgetsTheFind) {
    CKSList list;
    auto* a = list.InsertSorted(std::make_unique<CKSEntry>("A", 1));
    ASSERT_TRUE(list.FindExact("A"));
    auto owned = list.Remove(a);
    ASSERT_NE(owned, nullptr);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.m_found, nullptr);
    // The entry is no longer in the list, so nothing is returned. The pointer is still valid to
    // pass because owned keeps the entry alive.
    EXPECT_EQ(list.Remove(a), nullptr);
}

// Entries a recycled list kept come back blank, as new ones do, and the
// list holds only what was added since.
TEST(CKSList, EntriesAddedAfterARecycleAreBlank) {
    CKSList list;
    list.Append(std::make_unique<CKSEntry>("A rather long name, kept on the heap", 7));
    // Gives the entry a non-zero serial that a careless reuse would carry over to a later one.
    list.Append(std::make_unique<CKSEntry>("B", 2))->m_foundArea.serial = 9;
    ASSERT_TRUE(list.FindExact("B"));
    list.Recycle();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.m_found, nullptr);
    // Three additions after two recycled entries, so at least one goes beyond what the list could
    // have kept.
    for (int i = 0; i < 3; ++i) {
        CKSEntry& entry = list.AddEntry();
        EXPECT_TRUE(entry.m_name.empty()) << i;
        EXPECT_EQ(entry.m_steep, 0) << i;
        EXPECT_EQ(entry.m_foundArea.record, nullptr) << i;
        EXPECT_EQ(entry.m_foundArea.serial, 0u) << i;
        entry.m_name = "Spell " + std::to_string(i);
        entry.m_steep = static_cast<std::int16_t>(i + 1);
    }
    const std::vector<std::pair<std::string, int>> expected = {{"Spell 0", 1}, {"Spell 1", 2}, {"Spell 2", 3}};
    EXPECT_EQ(Contents(list), expected);
}

// AddSpecial fills m_special and leaves the list itself empty; Zeta stays ahead of Alpha because
// nothing is sorted.
TEST(CTraitKSList, AddSpecialAppendsUnsorted) {
    CTraitKSList list;
    list.AddSpecial(std::make_unique<CKSEntry>("Zeta", 1));
    list.AddSpecial(std::make_unique<CKSEntry>("Alpha", 2));
    const std::vector<std::pair<std::string, int>> expected = {{"Zeta", 1}, {"Alpha", 2}};
    EXPECT_EQ(Contents(list.m_special), expected);
    EXPECT_TRUE(list.IsEmpty());
}
