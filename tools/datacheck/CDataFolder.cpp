/*
 * Copies the live records of the tables into plain vectors that remain usable once the tables are
 * closed. Missing files are noted first; then ForEachRecord walks each table and hands the same
 * table object to the callback every time, so the callback has to copy what it keeps. The From
 * functions do that and also gather names stranded behind an empty slot.
 */
#include "datacheck/CDataFolder.h"

#include <algorithm>

#include "core/CFileOpener.h"
#include "core/CReadOnlyTables.h"

namespace vantarrows::datacheck {
namespace {

// The names after the first empty one, each with its field.
template <typename Names, typename Field>
void AddNamesAfterGap(const Names& names, Field field, std::vector<CCheckGap>& gaps) {
    const auto end = std::find_if(names.begin(), names.end(), [](const std::string& n) { return n.empty(); });
    // For "a", an empty name and "b", the walk starts at 1 and records "b" with index 2. Without
    // an empty name it does not run at all.
    for (auto it = end; it != names.end(); ++it)
        if (!it->empty())
            gaps.push_back(CCheckGap{field(static_cast<std::size_t>(it - names.begin())), *it});
}

std::string Index(std::size_t k) { return "[" + std::to_string(k) + "]"; }

// Loads each entry of the table in index order and hands the record to add.
template <typename Table, typename Add>
void ForEachRecord(Table& table, Add add) {
    for (auto entry = table.First(); entry != table.None(); entry = table.Next(entry)) {
        table.m_cursor = entry;
        // An entry that fails to load is left out and the walk goes on with the next.
        if (table.LoadCurrent())
            add(table);
    }
}

CCheckSkill FromSkill(const CSkill& skill) {
    CCheckSkill out;
    // Assigning through the base copies just the record part; the gap list is filled separately.
    static_cast<CSkillRecord&>(out) = skill;
    AddNamesAfterGap(skill.m_subAreas, [](std::size_t k) { return "subAreas" + Index(k); }, out.m_afterGap);
    return out;
}

CCheckSpellList FromSpell(const CSpell& spell) {
    CCheckSpellList out;
    static_cast<CSpellRecord&>(out) = spell;
    // Each level is searched on its own, so a gap in one does not affect the names of the next.
    for (std::size_t level = 0; level < CSpellRecord::kLevels; ++level)
        AddNamesAfterGap(spell.m_spells[level], [level](std::size_t k) { return "levels" + Index(level) + Index(k); },
                         out.m_afterGap);
    return out;
}

CCheckVocation FromVocation(const CVoc& voc) {
    CCheckVocation out;
    static_cast<CVocRecord&>(out) = voc;
    AddNamesAfterGap(voc.m_ksNames, [](std::size_t k) { return "ks" + Index(k) + ".name"; }, out.m_afterGap);
    return out;
}

} // namespace

CDataFolder ReadDataFolder(const std::filesystem::path& folder, CReporter& reporter) {
    CDataFolder result;
    for (const char* name : {"skill.lst", "Spell.lst", "voc.lst", "Misc.lst"})
        if (!CFileOpener::Disk().Locate(folder, name))
            result.m_missingFiles.emplace_back(name);

    CReadOnlyTables tables(reporter, folder, CReadOnlyTables::EOrder::DataForm);

    CDataSet& data = result.m_data;
    ForEachRecord(tables.m_skills, [&](const CSkill& t) { data.m_skills.push_back(FromSkill(t)); });
    ForEachRecord(tables.m_spells, [&](const CSpell& t) { data.m_spells.push_back(FromSpell(t)); });
    ForEachRecord(tables.m_vocations, [&](const CVoc& t) { data.m_vocations.push_back(FromVocation(t)); });
    // The copy keeps only the record part of the table object; races carry no gap list.
    ForEachRecord(tables.m_races, [&](const CRaceRecord& t) { data.m_races.push_back(t); });
    return result;
}

} // namespace vantarrows::datacheck
