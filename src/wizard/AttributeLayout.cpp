/*
 * Holds the fixed table and the two helpers from which both attribute screens build the same three
 * boxes. The screens place a box's head numbers from row 0 and its pairs from row kHeadRows, then
 * call EvenTraitRows with the same head count to level the grid.
 */
#include "wizard/AttributeLayout.h"

#include "screens/AttributeBlock.h"

#include <QGridLayout>
#include <QWidget>

namespace vantarrows {

const std::array<CTraitBoxLayout, 3> kTraitBoxLayouts = {{
    {"Mental",
     {{{370, 24, "Mental"}, {371, kMentalELSlot, "EL"}, {0, 0, nullptr}, {0, 0, nullptr}}},
     2,
     {{{372, 18, "Mnemonic"}, {374, 19, "Reasoning"}}},
     {{0, 1}}},
    {"Physical",
     {{{383, 25, "Physical"}, {384, kWLSlot, "WL"}, {375, kCLSlot, "CL"}, {376, kRLSlot, "RL"}}},
     4,
     {{{385, 20, "Muscular"}, {373, 21, "Neural"}}},
     {{2, 3}}},
    {"Spiritual",
     {{{379, 26, "Spiritual"}, {381, kSpiritualELSlot, "EL"}, {0, 0, nullptr}, {0, 0, nullptr}}},
     2,
     {{{382, 22, "Metaphysical"}, {380, 23, "Psychic"}}},
     {{4, 5}}},
}};

// The ids follow no formula, hence the table: index 3 gives 129, index 4 gives 128. An index
// outside 0 to 17 gives 0.
int AttributeFieldId(int valueIndex) {
    static constexpr std::array<int, 18> ids = {138, 137, 139, 129, 128, 130, 132, 131, 133,
                                                126, 125, 127, 123, 122, 124, 120, 119, 121};
    return valueIndex >= 0 && valueIndex < 18 ? ids[static_cast<std::size_t>(valueIndex)] : 0;
}

void EvenTraitRows(QGridLayout* grid, int headCount, int rowHeight) {
    // A head count of 2 puts blanks in rows 2 and 3.
    for (int row = headCount; row < kHeadRows; ++row) {
        auto* blank = new QWidget(grid->parentWidget());
        blank->setFixedHeight(rowHeight);
        grid->addWidget(blank, row, 0);
    }
    for (int row = 0; row < kBoxRows; ++row)
        grid->setRowMinimumHeight(row, rowHeight);
    grid->setRowStretch(kBoxRows, 1);
}

} // namespace vantarrows
