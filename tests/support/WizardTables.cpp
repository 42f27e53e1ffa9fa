/*
 * Sets up the tables a wizard test works on, together in one temporary folder. The constructor
 * writes the list files before it opens the skills, vocations and races; the spells table is only
 * constructed. Rows then go in through AddRecord, and the adding methods return false when one is
 * not stored.
 */
#include "WizardTables.h"

#include "TableFixtures.h"
#include "TestFiles.h"

namespace vantarrows::test {

std::array<std::int16_t, 26> StandardAges() {
    // The eight numbers given are the first four pairs; the loop fills the other eighteen places.
    std::array<std::int16_t, 26> ages{12, 14, 15, 17, 18, 20, 21, 30};
    for (std::size_t n = 5; n <= 13; ++n) {
        // Pair n sits at 2n - 2 and 2n - 1: n = 5 puts 31 and 40 at 8 and 9, n = 13 puts 111 and
        // 120 at 24 and 25, the last two.
        ages[2 * n - 2] = static_cast<std::int16_t>(31 + 10 * (n - 5));
        ages[2 * n - 1] = static_cast<std::int16_t>(40 + 10 * (n - 5));
    }
    return ages;
}

CWizardTables::CWizardTables(CReporter& reporter, int addedSteepOption)
    : m_skills(reporter, m_dir.Path()), m_vocations(reporter, m_dir.Path()),
      m_spells(reporter, m_dir.Path()), m_races(reporter, m_dir.Path()) {
    // Files that exist already are loaded, not imported or filled.
    WriteBytes(m_dir / "skill.lst", "");
    WriteBytes(m_dir / "voc.lst", "");
    // The braces make a string of two characters, the option and a zero byte; parentheses would
    // mean a count and a fill character.
    WriteBytes(m_dir / "Misc.lst", std::string{static_cast<char>(addedSteepOption), '\0'});
    m_skills.Open();
    m_vocations.Open();
    m_races.Open();
}

bool CWizardTables::AddSkill(const SkillRow& row) {
    return AddRecord(m_skills, [&](CSkill& s) {
        s.m_name = row.name;
        s.m_trait = row.trait;
        s.m_attribute1 = row.attribute1;
        s.m_attribute2 = row.attribute2;
        s.m_hekaGenerating = static_cast<std::int16_t>(row.heka);
        // The flag follows from the name, so a row cannot set one without the other.
        s.m_crossStudies = row.crossStudy.empty() ? 0 : 1;
        s.m_crossStudy = row.crossStudy;
    });
}

// Stops at the first row refused; the rows before it stay in the table.
bool CWizardTables::AddSkills(const std::vector<SkillRow>& rows) {
    for (const SkillRow& row : rows)
        if (!AddSkill(row))
            return false;
    return true;
}

bool CWizardTables::AddVocation(const VocationRow& row) {
    return AddRecord(m_vocations, [&](CVoc& v) {
        v.m_name = row.name;
        v.m_trait = row.trait;
        v.m_secMin = static_cast<std::int16_t>(row.secMin);
        v.m_secMax = static_cast<std::int16_t>(row.secMax);
        v.m_secStart = static_cast<std::int16_t>(row.secStart);
        v.m_race = row.race;
        v.m_boating = static_cast<std::int16_t>(row.boating);
        // Pairs beyond kKSCount are dropped; with fewer, the remaining places stay as ClearFields
        // left them.
        for (std::size_t i = 0; i < row.ks.size() && i < CVoc::kKSCount; ++i) {
            v.m_ksNames[i] = row.ks[i].first;
            v.m_ksSteep[i] = static_cast<std::int16_t>(row.ks[i].second);
        }
    });
}

bool CWizardTables::AddRace(const std::string& name, const std::array<std::int16_t, 26>& ages) {
    return AddRecord(m_races, [&](CMisc& r) {
        r.m_name = name;
        r.m_ages = ages;
    });
}

// Fields left out take SkillRow's defaults; only Riding names a second attribute.
bool CWizardTables::AddCommonSkills() {
    return AddSkills({{"Etiquette/Social Graces", 'M', "MMCap"},
                      {"Native Tongue", 'M', "MMCap"},
                      {"Trade Phonecian", 'M', "MMCap"},
                      {"Nature Tongue", 'M', "MRCap"},
                      {"Human Language", 'M', "MRCap"},
                      {"Perception(Mental)", 'M', "MRCap"},
                      {"Riding", 'P', "PNCap", "PMPow"},
                      {"Boating", 'P', "PMCap"},
                      {"Perception(Physical)", 'P', "PNCap"}});
}

} // namespace vantarrows::test
