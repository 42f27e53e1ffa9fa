#include "screens/CBlockList.h"
#include "screens/CSortedRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace vantarrows;

namespace {

using CVectorRows = CSortedRows<int>;
using CBlockRows = CSortedRows<int, CBlockList>;

void ExpectSameRows(const CBlockRows& blocks, const CVectorRows& vector) {
    ASSERT_EQ(blocks.Size(), vector.Size());
    std::size_t i = 0;
    for (const auto& row : blocks.Rows()) {
        ASSERT_EQ(row.text, vector[i].text) << i;
        ASSERT_EQ(row.ref, vector[i].ref) << i;
        ++i;
    }
}

} // namespace

// Rows in blocks stand, are found and report their changes as rows in one
// vector do, while blocks fill and split (a few thousand rows added) and
// empty and go (rows removed at the front and back and runs of them).
TEST(CBlockList, SortedRowsInBlocksActAsInAVector) {
    std::mt19937 random(7);
    const auto text = [&] {
        // Few letters, so that equal and case-equal texts abound.
        std::string t;
        for (int k = random() % 4; k >= 0; --k)
            t += "aBbC"[random() % 4];
        return t;
    };
    CBlockRows blocks;
    CVectorRows vector;
    std::vector<std::string> first;
    for (int k = 0; k < 1500; ++k)
        first.push_back(text());
    int ref = 0;
    blocks.AddAll(first, [&](const std::string& t) { return CBlockRows::Row{t, ref++}; });
    ref = 0;
    vector.AddAll(first, [&](const std::string& t) { return CVectorRows::Row{t, ref++}; });
    ExpectSameRows(blocks, vector);

    std::vector<CRowChange> fromBlocks, fromVector;
    // Both lists are followed from here on, as a list box follows its rows.
    blocks.Revision();
    vector.Revision();
    for (int step = 0; step < 8000; ++step) {
        const std::uint64_t revision = blocks.Revision();
        // Grows for the first 3000 steps, then shrinks to nothing.
        if (step < 3000 ? random() % 6 == 0 : vector.Size() > 0 && random() % 8 != 0) {
            const std::size_t size = vector.Size();
            const std::size_t at = random() % 4 == 0 ? (random() % 2 ? 0 : size - 1) : random() % size;
            blocks.RemoveAt(at);
            vector.RemoveAt(at);
        } else {
            const std::string t = text();
            ++ref;
            ASSERT_EQ(blocks.Add(t, ref), vector.Add(t, ref));
        }
        ASSERT_TRUE(blocks.ChangesSince(revision, fromBlocks));
        ASSERT_TRUE(vector.ChangesSince(revision, fromVector));
        ASSERT_EQ(fromBlocks.size(), 1U);
        EXPECT_EQ(fromBlocks[0].index, fromVector[0].index);
        EXPECT_EQ(fromBlocks[0].text, fromVector[0].text);
        if (step % 97 == 0) {
            ExpectSameRows(blocks, vector);
            const std::string t = text();
            EXPECT_EQ(blocks.FindExact(t), vector.FindExact(t));
            EXPECT_EQ(blocks.FindPrefix(t), vector.FindPrefix(t));
            EXPECT_EQ(blocks.Find(t, ref / 2), vector.Find(t, ref / 2));
            EXPECT_EQ(blocks.IndexOf(t, ref / 2), vector.IndexOf(t, ref / 2));
        }
    }
    ExpectSameRows(blocks, vector);
}
