// The index every table keeps: entries in a pool, in name order with equal
// names in the order they came, cursors that stay on their entries while
// others come and go, and the dictionary keys of the spell table.

#include "CTempDir.h"
#include "TableFixtures.h"

#include "core/CDictionaryOrder.h"
#include "core/CEntryIndex.h"
#include "core/CIndexName.h"
#include "core/CRecordReader.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "screens/CScriptedPrompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

int Sign(int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; }

} // namespace

TEST(IndexName, ANameFieldGivesTheTextTheRecordReaderGivesWithZerosAfterIt) {
    // Every length from none to a field without a zero, with bytes the word
    // search could take for a zero (0x01, 0x80, 0xFF) in the name and after it.
    for (const std::uint8_t fill : {std::uint8_t{'a'}, std::uint8_t{0x01}, std::uint8_t{0x80}, std::uint8_t{0xFF}})
        for (const std::uint8_t after : {std::uint8_t{0x00}, std::uint8_t{0x01}, std::uint8_t{0xFF}})
            for (std::size_t length = 0; length <= CIndexName::kCapacity + 1; ++length) {
                SCOPED_TRACE(std::to_string(fill) + " " + std::to_string(after) + " " + std::to_string(length));
                std::array<std::uint8_t, CIndexName::kCapacity + 1> field;
                field.fill(after);
                for (std::size_t i = 0; i < length; ++i)
                    field[i] = static_cast<std::uint8_t>(fill + i % 3);
                if (length < field.size())
                    field[length] = 0;
                CRecordReader reader(field);
                const std::string_view text = reader.GetTextView(field.size());
                const CIndexName name = CIndexName::FromField(field);
                ASSERT_EQ(name.View(), text);
                std::uint64_t first = 0;
                for (std::size_t i = 0; i < 8; ++i)
                    first = first << 8 | (i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0u);
                EXPECT_EQ(name.FirstBytes(), first) << "the bytes after the name are zero";
            }
}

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

TEST(TableIndex, ASpellListFileOfManyRecordsLoadsInDictionaryOrder) {
    // Enough records that the load sorts them by their keys first: names
    // that differ in case or accent only, agree as far as a key goes, or
    // are equal, each against the order of inserting them one by one.
    std::vector<std::string> names = AnyByteNames(300, 10, 11);
    names.insert(names.end(), kNames.begin(), kNames.end());
    std::mt19937 random(11);
    CScriptedPrompter prompter;
    CTempDir dir;
    Bytes file;
    CReference<CStringDictionaryOrder> reference;
    for (std::int32_t i = 0; i < 700; ++i) {
        const std::string& name = names[random() % names.size()];
        const auto at = i * static_cast<std::int32_t>(CSpell::kRecordSize);
        const auto record = CBytes(CSpell::kRecordSize).Text(0, name).Int32(40, at).Get();
        file.insert(file.end(), record.begin(), record.end());
        reference.Add(name, at);
    }
    WriteFile(dir.Path() / "Spell.lst", file);
    CSpell spells(prompter, dir.Path());
    spells.OpenAs(ETableOpen::ReadOnly); // only what the file holds, no lists made or dropped
    EXPECT_EQ(Entries(spells), reference.entries);
}

namespace {

// An entry of the index alone: a key it is ordered by and a number of its own.
struct CKeyed {
    int key = 0;
    int id = 0;
};
struct CByKey {
    bool operator()(const CKeyed& a, const CKeyed& b) const { return a.key < b.key; }
    bool operator()(const CKeyed& a, int b) const { return a.key < b; }
    bool operator()(int a, const CKeyed& b) const { return a < b.key; }
};
// Blocks of four entries, so that a few dozen entries split blocks and empty them.
using CSmallIndex = CEntryIndex<CKeyed, CByKey, 4>;

std::vector<std::pair<int, int>> Walk(const CSmallIndex& index) {
    std::vector<std::pair<int, int>> seen;
    for (const auto& e : index)
        seen.emplace_back(e.key, e.id);
    // Backwards from the end, the same entries.
    std::vector<std::pair<int, int>> back;
    for (auto it = index.end(); it != index.begin();) {
        --it;
        back.emplace_back(it->key, it->id);
    }
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, seen) << "stepping back gives another order";
    // Block by block, the same cursors as stepping gives.
    std::vector<CSmallIndex::const_iterator> stepped;
    for (auto it = index.begin(); it != index.end(); ++it)
        stepped.push_back(it);
    std::vector<CSmallIndex::const_iterator> visited;
    index.ForEachInOrder([&](CSmallIndex::const_iterator it) { visited.push_back(it); });
    EXPECT_TRUE(visited == stepped) << "the walk by blocks gives another order";
    return seen;
}

} // namespace

TEST(EntryIndex, OperationsAgreeWithASortedVectorAndHeldCursorsStayOnTheirEntries) {
    // Started empty, and built whole from entries in order (many of one key,
    // so that equal keys span blocks), then a stream of insertions (few keys,
    // so that equal ones meet), removals at the front, back and anywhere,
    // and lookups.
    struct CCase {
        const char* what;
        int built;
        int keys;
        unsigned seed;
    };
    const CCase cases[] = {{"from empty", 0, 6, 1}, {"from empty, many keys", 0, 1000, 2}, {"built", 37, 5, 3},
                           {"built, one block", 4, 3, 4}, {"built, many keys", 50, 1000, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSmallIndex index;
        std::vector<std::pair<int, int>> reference;
        std::vector<std::pair<CSmallIndex::const_iterator, std::pair<int, int>>> held;
        int nextId = 0;
        {
            // Staged back to front, then linked in their order.
            std::vector<CKeyed> built;
            for (int i = 0; i < c.built; ++i)
                built.push_back({i * c.keys / std::max(c.built, 1), nextId++});
            for (const auto& e : built)
                reference.emplace_back(e.key, e.id);
            std::reverse(built.begin(), built.end());
            index.ReserveStaged(built.size());
            for (const auto& e : built)
                index.Stage(e);
            index.LinkStaged([&](std::size_t k) { return built.size() - 1 - k; });
            for (auto it = index.begin(); it != index.end(); ++it)
                if (it->id % 3 == 0)
                    held.push_back({it, {it->key, it->id}});
        }
        std::mt19937 random(c.seed);
        const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        for (int step = 0; step < 600; ++step) {
            // More additions than removals at first, then the other way, so that the index grows and empties.
            const bool add = reference.empty() || pick(10) < (step < 300 ? 6 : 3);
            if (add) {
                const CKeyed entry{pick(c.keys), nextId++};
                const auto added = index.insert(entry);
                ASSERT_EQ(added->id, entry.id);
                const auto at = std::upper_bound(reference.begin(), reference.end(), entry.key,
                                                 [](int k, const auto& e) { return k < e.first; });
                reference.insert(at, {entry.key, entry.id});
                if (pick(3) == 0)
                    held.push_back({added, {entry.key, entry.id}});
            } else {
                const int choice = pick(4);
                const auto place = choice == 0   ? 0
                                   : choice == 1 ? static_cast<int>(reference.size()) - 1
                                                 : pick(static_cast<int>(reference.size()));
                auto victim = std::next(index.begin(), place);
                const int id = victim->id;
                std::erase_if(held, [&](const auto& h) { return h.second.second == id; });
                const auto following = index.erase(victim);
                reference.erase(reference.begin() + place);
                if (place < static_cast<int>(reference.size()))
                    ASSERT_EQ(following->id, reference[static_cast<std::size_t>(place)].second) << "the one that followed";
                else
                    ASSERT_EQ(following, index.end());
            }
            ASSERT_EQ(index.size(), reference.size());
            ASSERT_EQ(Walk(index), reference) << "after step " << step;
            for (const auto& [cursor, named] : held) {
                ASSERT_EQ(std::make_pair(cursor->key, cursor->id), named) << "a held cursor moved";
                // And it steps on to the entry after its own.
                const auto at = std::find(reference.begin(), reference.end(), named);
                const auto next = std::next(cursor);
                ASSERT_EQ(next == index.end() ? -1 : next->id, std::next(at) == reference.end() ? -1 : std::next(at)->second);
            }
            for (int key = -1; key <= std::min(c.keys, 12); ++key) {
                const auto lower = std::lower_bound(reference.begin(), reference.end(), key,
                                                    [](const auto& e, int k) { return e.first < k; });
                const auto upper = std::upper_bound(reference.begin(), reference.end(), key,
                                                    [](int k, const auto& e) { return k < e.first; });
                const auto found = index.lower_bound(key), after = index.upper_bound(key);
                ASSERT_EQ(found == index.end() ? -1 : found->id, lower == reference.end() ? -1 : lower->second);
                ASSERT_EQ(after == index.end() ? -1 : after->id, upper == reference.end() ? -1 : upper->second);
            }
        }
    }
}
