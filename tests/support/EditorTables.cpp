#include "EditorTables.h"

#include "TableFixtures.h"

#include <fstream>
#include <stdexcept>

namespace vantarrows::test {

namespace {

void Empty(const std::filesystem::path& path) {
    std::ofstream(path, std::ios::binary | std::ios::trunc);
}

// A new table file of the rows, one record after another from the start,
// each filled from its row.
template <typename Table, typename Row, typename Fill>
void WriteRecords(const std::filesystem::path& folder, const std::vector<Row>& rows,
                  const char* file, Fill fill) {
    CScriptedPrompter reporter;
    Table table(reporter, folder);
    table.OpenAs(ETableOpen::CreateEmpty);
    std::int32_t position = 0;
    for (const Row& r : rows) {
        table.ClearFields();
        fill(table, r);
        table.m_position = position;
        if (!table.Store())
            throw std::runtime_error(std::string("fixture ") + file + " not written");
        position += static_cast<std::int32_t>(Table::kRecordSize);
    }
}

} // namespace

void WriteSkillFile(const std::filesystem::path& folder, const std::vector<KSRecord>& records) {
    WriteRecords<CSkill>(folder, records, "skill.lst", [](CSkill& table, const KSRecord& r) {
        table.m_name = r.name;
        table.m_trait = r.trait;
        table.m_attribute1 = r.attribute1;
        table.m_attribute2 = r.attribute2;
        table.m_hekaGenerating = static_cast<std::int16_t>(r.hekaGenerating);
        table.m_hekaAttribute1 = r.hekaAttribute1;
        table.m_hekaAttribute2 = r.hekaAttribute2;
        table.m_spellList = static_cast<std::int16_t>(r.spellList);
        table.m_crossStudies = static_cast<std::int16_t>(r.crossStudies);
        table.m_crossStudy = r.crossStudy;
        for (std::size_t k = 0; k < r.subAreas.size() && k < CSkill::kSubAreaCount; ++k)
            table.m_subAreas[k] = r.subAreas[k];
    });
}

void WriteSpellFile(const std::filesystem::path& folder, const std::vector<SpellRecord>& records) {
    WriteRecords<CSpell>(folder, records, "Spell.lst", [](CSpell& table, const SpellRecord& r) {
        table.m_name = r.name;
        for (const auto& [level, slot, spell] : r.spells)
            table.m_spells[static_cast<std::size_t>(level)][static_cast<std::size_t>(slot)] = spell;
    });
}

CReloadedSkills::CReloadedSkills(CReporter& reporter, const std::filesystem::path& folder)
    : m_skills(reporter, folder) {
    m_skills.OpenAs(ETableOpen::ReadOnly);
}

std::vector<std::string> CReloadedSkills::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : m_skills.m_index)
        names.push_back(entry.m_name);
    return names;
}

CStoredSkill CReloadedSkills::Find(const std::string& name) {
    CStoredSkill stored;
    if (!m_skills.SelectByName(name))
        return stored;
    stored.found = true;
    stored.position = m_skills.m_position;
    stored.trait = m_skills.m_trait;
    stored.attribute1 = m_skills.m_attribute1;
    stored.attribute2 = m_skills.m_attribute2;
    stored.hekaAttribute1 = m_skills.m_hekaAttribute1;
    stored.hekaAttribute2 = m_skills.m_hekaAttribute2;
    stored.crossStudy = m_skills.m_crossStudy;
    stored.hekaGenerating = m_skills.m_hekaGenerating;
    stored.spellList = m_skills.m_spellList;
    stored.crossStudies = m_skills.m_crossStudies;
    for (std::size_t k = 0; k < 16; ++k)
        stored.subAreas[k] = m_skills.m_subAreas[k];
    return stored;
}

CRaceRecord::Ages SomeAges() {
    return StandardAges();
}

bool WriteSkills(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    CScriptedPrompter quiet;
    // An existing file is loaded as it is, never filled by the import.
    Empty(folder / "skill.lst");
    CSkill table(quiet, folder);
    table.Open();
    for (const std::string& name : names) {
        const bool added = AddRecord(table, [&](CSkill& skill) {
            skill.m_name = name;
            skill.m_trait = 'M';
            skill.m_attribute1 = "MMCap";
        });
        if (!added)
            return false;
    }
    return quiet.m_messages.empty();
}

VocationRecord::VocationRecord(std::string name, char trait, int secMin, int secMax, int secStart,
                               std::string race, int boating,
                               const std::vector<std::pair<std::string, int>>& ks) {
    m_name = std::move(name);
    m_trait = trait;
    m_secMin = static_cast<std::int16_t>(secMin);
    m_secMax = static_cast<std::int16_t>(secMax);
    m_secStart = static_cast<std::int16_t>(secStart);
    m_race = std::move(race);
    m_boating = static_cast<std::int16_t>(boating);
    for (std::size_t k = 0; k < ks.size() && k < kKSCount; ++k) {
        m_ksNames[k] = ks[k].first;
        m_ksSteep[k] = static_cast<std::int16_t>(ks[k].second);
    }
}

bool WriteVocations(const std::filesystem::path& folder,
                    const std::vector<VocationRecord>& vocations) {
    CScriptedPrompter quiet;
    Empty(folder / "voc.lst");
    CVoc table(quiet, folder);
    table.Open();
    for (const VocationRecord& row : vocations) {
        if (!table.AllocatePosition())
            return false;
        const std::int32_t position = table.m_position;
        static_cast<CVocRecord&>(table) = row;
        table.m_position = position;
        if (!table.Store())
            return false;
        table.AddEntry();
    }
    return quiet.m_messages.empty();
}

bool WriteRaces(const std::filesystem::path& folder, const std::vector<CRaceRecord>& races,
                int addedSteep, int subArea) {
    CScriptedPrompter quiet;
    std::filesystem::remove(folder / "Misc.lst");
    CMisc table(quiet, folder);
    table.Open();
    table.m_addedSteepOption = static_cast<std::int16_t>(addedSteep);
    table.m_subAreaSpecialization = static_cast<std::int16_t>(subArea);
    if (!table.WriteHeader())
        return false;
    for (const CRaceRecord& row : races) {
        if (!table.AllocatePosition())
            return false;
        table.m_name = row.m_name;
        table.m_ages = row.m_ages;
        if (!table.Store())
            return false;
        table.AddEntry();
    }
    return quiet.m_messages.empty();
}

} // namespace vantarrows::test
