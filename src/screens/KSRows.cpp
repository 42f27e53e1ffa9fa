#include "screens/KSRows.h"

#include "rules/CKSEntry.h"
#include "screens/CGenerationContext.h"

#include <algorithm>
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

namespace {

// lead, the name, two blanks and the Steep, made at its length at once.
std::string SteepRow(std::string_view lead, std::string_view name, int steep) {
    char digits[12];
    const std::string_view number(digits, static_cast<std::size_t>(
                                              std::to_chars(digits, digits + sizeof digits, steep).ptr - digits));
    std::string row(lead.size() + name.size() + 2 + number.size(), ' ');
    char* at = row.data();
    at = std::copy(lead.begin(), lead.end(), at);
    at = std::copy(name.begin(), name.end(), at) + 2;
    std::copy(number.begin(), number.end(), at);
    return row;
}

} // namespace

std::string TakenRow(char traitLetter, std::string_view name, int steep) {
    const char lead[5] = {'[', traitLetter, ']', ' ', ' '};
    return SteepRow(std::string_view(lead, sizeof lead), name, steep);
}

std::string PlainRow(std::string_view name, int steep) { return SteepRow({}, name, steep); }

} // namespace vantarrows
