#pragma once
// The row texts of the K/S lists of the generation screens, and the list
// edits they share.

#include "screens/CSortedRows.h"

#include <string>
#include <string_view>

namespace vantarrows {

// "[M]  Riding  23": the area's trait letter in brackets, two blanks, the name, the Steep.
std::string TakenRow(char traitLetter, std::string_view name, int steep);
// "Riding  23".
std::string PlainRow(std::string_view name, int steep);

// Deletes the first row that begins with prefix (letter case aside); false when there is none.
template <typename Ref, template <typename> class Store, typename Text>
bool RemoveFirstStartingWith(CSortedRows<Ref, Store, Text>& rows, std::string_view prefix) {
    const int at = rows.FindPrefix(prefix);
    if (at < 0)
        return false;
    rows.RemoveAt(static_cast<std::size_t>(at));
    return true;
}

} // namespace vantarrows
