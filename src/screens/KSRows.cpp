#include "screens/KSRows.h"

#include "rules/CKSEntry.h"
#include "screens/CGenerationContext.h"

#include <charconv>

namespace vantarrows {

void AppendNumber(std::string& text, int number) {
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text.append(digits, static_cast<std::size_t>(end - digits));
}

void AppendSteep(std::string& row, int steep) {
    row += "  ";
    AppendNumber(row, steep);
}

const CSkillRecord* AreaOf(CGenerationContext& context, const CKSEntry& entry) {
    CSkill& skills = context.skills;
    // The record found is of the name itself: an entry renamed since finds anew.
    if (const CSkillRecord* kept = entry.KeptArea(skills))
        return kept;
    const CSkillRecord* record = context.cache.SelectArea(skills, entry.m_name);
    if (record != nullptr)
        KeepArea(context, entry, *record);
    return record;
}

void KeepArea(CGenerationContext& context, const CKSEntry& entry, const CSkillRecord& record) {
    const CSkill& skills = context.skills;
    // The table's own fields change with the next record read: only a record
    // the table keeps decoded is kept.
    if (&record != &skills)
        entry.m_foundArea = {&record, skills.Serial(), skills.Changes()};
}

bool FirstOfItsName(const CSkill& skills, CSkill::Cursor entry) {
    if (entry == skills.None())
        return false;
    const auto before = skills.Previous(entry);
    return before == skills.None() || before->m_name != entry->m_name;
}

std::string TakenRow(char traitLetter, std::string_view name, int steep) {
    std::string row;
    row.reserve(5 + name.size() + 2 + 6);
    row += '[';
    row += traitLetter;
    row += "]  ";
    row += name;
    AppendSteep(row, steep);
    return row;
}

std::string PlainRow(std::string_view name, int steep) {
    std::string row;
    row.reserve(name.size() + 2 + 6);
    row += name;
    AppendSteep(row, steep);
    return row;
}

} // namespace vantarrows
