#pragma once
// The game's roll tables: a die result maps to the first row whose upper
// bound it does not exceed.

#include <cstddef>
#include <initializer_list>

namespace vantarrows {

// Position of the first upper bound that roll does not exceed; a roll above
// every bound takes the last row.
constexpr int PositionByRoll(int roll, std::initializer_list<int> upperBounds) {
    int position = 0;
    for (const int upper : upperBounds) {
        if (roll <= upper)
            return position;
        ++position;
    }
    return position - 1;
}

} // namespace vantarrows
