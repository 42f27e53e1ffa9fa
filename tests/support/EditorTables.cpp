#include "EditorTables.h"

#include <fstream>
#include <iterator>

namespace vantarrows::test {

namespace {

void Empty(const std::filesystem::path& path) {
    std::ofstream(path, std::ios::binary | std::ios::trunc);
}

} // namespace

std::array<std::int16_t, 26> SomeAges() {
    std::array<std::int16_t, 26> ages{12, 14, 15, 17, 18, 20, 21, 30};
    for (std::size_t n = 5; n <= 13; ++n) {
        ages[2 * n - 2] = static_cast<std::int16_t>(31 + 10 * (n - 5));
        ages[2 * n - 1] = static_cast<std::int16_t>(40 + 10 * (n - 5));
    }
    return ages;
}

bool WriteSkills(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    CScriptedPrompter quiet;
    // An existing file is loaded as it is, never filled by the import.
    Empty(folder / "skill.lst");
    CSkill table(quiet, folder);
    table.Open();
    for (const std::string& name : names) {
        if (!table.AllocatePosition())
            return false;
        table.ClearFields();
        table.m_name = name;
        table.m_trait = 'M';
        table.m_attribute1 = "MMCap";
        if (!table.Store())
            return false;
        table.AddEntry();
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

bool WriteRaces(const std::filesystem::path& folder, const std::vector<RaceRecord>& races,
                int addedSteep, int subArea) {
    CScriptedPrompter quiet;
    std::filesystem::remove(folder / "Misc.lst");
    CMisc table(quiet, folder);
    table.Open();
    table.m_addedSteepOption = static_cast<std::int16_t>(addedSteep);
    table.m_subAreaSpecialization = static_cast<std::int16_t>(subArea);
    if (!table.WriteHeader())
        return false;
    for (const RaceRecord& row : races) {
        if (!table.AllocatePosition())
            return false;
        table.ClearFields();
        table.m_name = row.name;
        table.m_ages = row.ages;
        if (!table.Store())
            return false;
        table.AddEntry();
    }
    return quiet.m_messages.empty();
}

} // namespace vantarrows::test
