#pragma once
// The screens that move K/S areas between the taken list and the lists of
// the three traits: their lists and the layout they share.

#include <QGridLayout>
#include <QLayout>
#include <QListWidget>

#include <array>
#include <cstddef>
#include <functional>

namespace vantarrows {

struct CTraitList {
    const char* title;
    int listId;
    const char* listName;
};

inline constexpr std::array<CTraitList, 3> kTraitLists = {{{"Mental", 435, "mentalList"},
                                                           {"Physical", 436, "physicalList"},
                                                           {"Spiritual", 437, "spiritualList"}}};

// The list of the areas taken so far.
QListWidget* TakenList(QWidget* dialog);

// The lists of the three traits side by side, each under its title, in
// lists; choose(trait, row) runs for a row chosen in one of them.
QGridLayout* TraitListGrid(QWidget* dialog, std::array<QListWidget*, 3>& lists,
                           const std::function<void(int trait, std::size_t row)>& choose);

// The taken list at the left; at the right the trait lists over the buttons.
void LayOutBesideTaken(QWidget* dialog, QListWidget* taken, QLayout* lists, QLayout* buttons);

} // namespace vantarrows
