#pragma once
// The row texts of the K/S lists of the generation screens, and the list
// edits they share.

#include "core/CSkill.h"
#include "screens/CSortedRows.h"

#include <string>
#include <string_view>

namespace vantarrows {

class CKSEntry;
struct CGenerationContext;

// The K/S record of the area entry names, as the table cache's SelectArea
// gives it for the name (the first entry of that name; null when none). Of
// a table held in memory the answer is kept in the entry and given again
// while the table stays as it was; a table read record by record is asked
// each time, as its record fields and messages require.
const CSkillRecord* AreaOf(CGenerationContext& context, const CKSEntry& entry);
// Tells entry that record is what AreaOf gives for its name (the record
// SelectArea gives for it, or that of the first entry of its name), so that
// AreaOf need not search for it; a record the table does not keep decoded
// is not kept.
void KeepArea(CGenerationContext& context, const CKSEntry& entry, const CSkillRecord& record);
// Whether entry is the first entry of its name, the one SelectArea loads.
bool FirstOfItsName(const CSkill& skills, CSkill::Cursor entry);

// Appends number in decimal, as "%d" gives it.
void AppendNumber(std::string& text, int number);
// Appends "  " and the Steep: "Riding" becomes "Riding  23".
void AppendSteep(std::string& row, int steep);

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
