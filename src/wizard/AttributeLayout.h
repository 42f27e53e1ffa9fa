#pragma once
// Where the attribute block stands on the attribute and age screens: three
// boxes, Mental, Physical and Spiritual, each with its trait total and
// levels on top, then each of its two pairs with the pair's three attributes.

#include <array>

class QGridLayout;

namespace vantarrows {

// One number of the block: its control id, its slot in the block and its label.
struct CShownNumber {
    int id;
    int slot;
    const char* label;
};

// One trait's box of the block: its title, its head numbers and its pairs.
struct CTraitBoxLayout {
    const char* title;
    // The trait total first, then its levels.
    std::array<CShownNumber, 4> head;
    int headCount;
    // The two pair sums; pair p is followed by the attributes 3 * pairIndex[p] .. + 2.
    std::array<CShownNumber, 2> pairs;
    std::array<int, 2> pairIndex;
};

extern const std::array<CTraitBoxLayout, 3> kTraitBoxLayouts;

// Every box has as many head rows as the box with the most head numbers;
// the others leave theirs blank, so the rows of the three boxes line up.
// The pairs start at row kHeadRows.
constexpr int kHeadRows = 4;
constexpr int kBoxRows = kHeadRows + 8;

// Gives every row of a trait box's grid the height rowHeight, fills its blank
// head rows and leaves the space below the last row empty.
void EvenTraitRows(QGridLayout* grid, int headCount, int rowHeight);

// The control id of the field of attribute valueIndex (0 to 17).
int AttributeFieldId(int valueIndex);

} // namespace vantarrows
