#pragma once
// The game's roll tables: one die is rolled, and the result lands on the
// first row whose upper bound it does not exceed. Each row keeps its bound
// and what it gives together, so a table reads as the game prints it.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>
#include <type_traits>

namespace vantarrows {

template <typename Value> struct CRollRow {
    int upper; // the highest roll that lands on this row
    Value value;
};

template <typename Value> struct CRollTable {
    int faces; // the die rolled on the table: rolls run from 1 to faces
    std::span<const CRollRow<Value>> rows;

    constexpr std::size_t Size() const { return rows.size(); }
    // Position of the row a roll lands on; a roll above every bound takes the last row.
    constexpr int PositionOf(int roll) const {
        int position = 0;
        for (const CRollRow<Value>& row : rows) {
            if (roll <= row.upper)
                return position;
            ++position;
        }
        return position - 1;
    }
    constexpr const Value& ValueOf(int roll) const {
        return rows[static_cast<std::size_t>(PositionOf(roll))].value;
    }
};

// A table is complete and ordered when its bounds rise strictly from at least
// 1 to exactly the die's faces, so that every roll lands on exactly one row,
// and no row gives an empty text.
template <typename Value> constexpr bool IsComplete(const CRollTable<Value>& table) {
    if (table.rows.empty() || table.rows.front().upper < 1 ||
        table.rows.back().upper != table.faces)
        return false;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        if (i > 0 && table.rows[i].upper <= table.rows[i - 1].upper)
            return false;
        if constexpr (std::is_same_v<Value, std::string_view>) {
            if (table.rows[i].value.empty())
                return false;
        }
    }
    return true;
}

template <typename Tables> constexpr bool AllComplete(const Tables& tables) {
    return std::all_of(std::begin(tables), std::end(tables),
                       [](const auto& table) { return IsComplete(table); });
}

} // namespace vantarrows
