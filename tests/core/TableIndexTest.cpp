// The index every table keeps: entries in a pool, in name order with equal
// names in the order they came, cursors that stay on their entries while
// others come and go, and the dictionary keys of the spell table.

#include "CTempDir.h"

#include "core/CDictionaryOrder.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "screens/CScriptedPrompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

int Sign(int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; }

} // namespace

TEST(DictionaryKey, AgreesWithTheFullComparisonOnEveryLatin1BytePair) {
    // Alone, and after a run of letters that ends where the key is full,
    // just before it and just after it, so that a ligature's two weights
    // fall on both sides of the key's end; the same for the longer prefix
    // a load sorts by.
    const std::vector<std::string> leads = {"", std::string(CDictionaryKey::kSize - 1, 'a'),
                                            std::string(CDictionaryKey::kSize, 'a'), "Ab", std::string(7, 'a'),
                                            std::string(8, 'a')};
    for (const auto& lead : leads)
        for (int x = 1; x < 256; ++x) {
            const std::string a = lead + static_cast<char>(x);
            const CDictionaryKey keyA = DictionaryKey(a);
            for (int y = 1; y < 256; ++y) {
                const std::string b = lead + static_cast<char>(y);
                const int expected = Sign(CompareDictionary(a, b));
                ASSERT_EQ(Sign(CompareDictionary(keyA, a, DictionaryKey(b), b)), expected)
                    << "bytes " << x << " and " << y << " after " << lead.size() << " letters";
                const auto prefixA = DictionaryPrefix(a), prefixB = DictionaryPrefix(b);
                if (prefixA != prefixB) {
                    ASSERT_EQ(prefixA < prefixB ? -1 : 1, expected)
                        << "bytes " << x << " and " << y << " after " << lead.size() << " letters";
                }
                // And against the other name cut short or run on.
                ASSERT_EQ(Sign(CompareDictionary(keyA, a, DictionaryKey(lead), lead)),
                          Sign(CompareDictionary(a, lead)));
            }
        }
}

namespace {

// The reference: a vector in name order, equal names in the order they came.
template <typename Order>
struct CReference {
    std::vector<std::pair<std::string, std::int32_t>> entries;

    void Add(const std::string& name, std::int32_t position) {
        const auto at = std::upper_bound(entries.begin(), entries.end(), name,
                                         [](const std::string& n, const auto& e) { return Order{}(n, e.first); });
        entries.insert(at, {name, position});
    }
    void Remove(std::int32_t position) {
        entries.erase(std::find_if(entries.begin(), entries.end(),
                                   [&](const auto& e) { return e.second == position; }));
    }
};

template <typename Table>
std::vector<std::pair<std::string, std::int32_t>> Entries(const Table& table) {
    std::vector<std::pair<std::string, std::int32_t>> entries;
    for (auto it = table.First(); it != table.None(); it = table.Next(it))
        entries.emplace_back(it->m_name.Str(), it->m_position);
    return entries;
}

// Names that are equal, differ in case or accent only, or agree as far as a
// dictionary key goes.
const std::vector<std::string> kNames = {
    "Alchemy", "alchemy", "ALCHEMY", "\xC4lchemy", "Al", "Zither", "\xDF" "ea",
    std::string(30, 'q') + "a", std::string(30, 'q') + "B", std::string(30, 'q'), "Alchemy ",
};

template <typename Table, typename Order>
void PlayOperations(unsigned seed) {
    CScriptedPrompter prompter;
    CTempDir dir;
    Table table(prompter, dir.Path());
    table.OpenAs(ETableOpen::CreateEmpty);
    CReference<Order> reference;
    std::mt19937 random(seed);
    const auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    // Cursors held across the operations, with what they must still name.
    std::vector<std::pair<typename Table::Cursor, std::pair<std::string, std::int32_t>>> held;
    std::int32_t nextPosition = 0;

    for (int step = 0; step < 400; ++step) {
        const std::size_t op = table.Empty() ? 0 : pick(4);
        if (op <= 1) { // add
            table.m_name = kNames[pick(kNames.size())];
            table.m_position = nextPosition++;
            const auto added = table.AddEntry();
            reference.Add(table.m_name, table.m_position);
            ASSERT_EQ(added->m_position, table.m_position);
            if (pick(3) == 0)
                held.push_back({added, {table.m_name, table.m_position}});
        } else {
            auto victim = table.First();
            for (std::size_t k = pick(table.Size()); k > 0; --k)
                victim = table.Next(victim);
            const auto name = victim->m_name.Str();
            const auto position = victim->m_position;
            std::erase_if(held, [&](const auto& h) { return h.second.second == position; });
            if (op == 2) { // remove
                table.RemoveEntry(victim);
                reference.Remove(position);
            } else { // rename the record, as an editor does after a save
                table.m_name = name;
                table.m_position = position;
                ASSERT_EQ(table.FindRecordEntry(), victim) << "of two namesakes, the record's own entry";
                table.m_name = kNames[pick(kNames.size())];
                table.MakeCurrent(victim);
                const auto added = table.ReindexRecord(victim);
                EXPECT_EQ(table.Current(), added) << "the current entry follows its record";
                reference.Remove(position);
                reference.Add(table.m_name, position);
            }
        }
        ASSERT_EQ(Entries(table), reference.entries) << "after step " << step;
        for (const auto& [cursor, named] : held)
            ASSERT_EQ(std::make_pair(cursor->m_name.Str(), cursor->m_position), named) << "a held cursor moved";
        for (const auto& name : kNames) {
            const auto found = table.FindEntry(name);
            const auto first = std::find_if(reference.entries.begin(), reference.entries.end(),
                                            [&](const auto& e) { return e.first == name; });
            ASSERT_EQ(found == table.None(), first == reference.entries.end());
            if (first != reference.entries.end()) {
                ASSERT_EQ(found->m_position, first->second) << "the first of equal names";
            }
        }
    }
}

struct CStringByteOrder {
    bool operator()(const std::string& a, const std::string& b) const { return a < b; }
};
struct CStringDictionaryOrder {
    bool operator()(const std::string& a, const std::string& b) const { return CompareDictionary(a, b) < 0; }
};

} // namespace

TEST(TableIndex, InsertEraseAndRenameKeepTheOrderAndTheHeldCursors) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        PlayOperations<CSkill, CStringByteOrder>(seed);
        PlayOperations<CSpell, CStringDictionaryOrder>(seed);
    }
}
