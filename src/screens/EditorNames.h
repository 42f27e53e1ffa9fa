#pragma once
// What the table editors share. The names they save: lists of names are
// read up to their first empty name, and a name is found by its first
// record only. And a folder that another program writes: an editor opened
// on it says once that it cannot change anything.

#include <algorithm>
#include <string>
#include <string_view>

namespace vantarrows {

class CPrompter;

// Moves the names that hold something to the front, in their order, so that
// no name stands behind an empty one where no reader of the list would see it.
template <typename Iterator>
void CloseNameGaps(Iterator first, Iterator last) {
    std::stable_partition(first, last, [](const std::string& name) { return !name.empty(); });
}

// True when an index entry other than own carries name.
template <typename Table>
bool NameTakenByAnother(const Table& table, const std::string& name, typename Table::Cursor own) {
    if (name.empty())
        return false;
    for (auto it = table.FindEntry(name); it != table.None() && it->m_name == name; it = table.Next(it))
        if (it != own)
            return true;
    return false;
}

// Asks whether to save a record under a name that another record of its
// kind ("K/S area", "vocation", "race") already has; true for Yes.
bool AskSaveDuplicate(CPrompter& prompter, std::string_view kind, const std::string& name);

// Tells, as an editor opens, that its tables cannot be written (why: the
// table's WhyFolderReadOnly); nothing when why is empty.
void ShowFolderReadOnly(CPrompter& prompter, const std::string& why);

} // namespace vantarrows
