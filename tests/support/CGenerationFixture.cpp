#include "CGenerationFixture.h"

#include "TableFixtures.h"

#include "core/Vocabulary.h"

namespace vantarrows::test {

CGenerationFixture::CGenerationFixture(int addedSteepOption, bool scripted, const FunnelMaker& funnel)
    : CFixturePrompts(funnel), CWizardTables(Funnel(), addedSteepOption),
      m_person(scripted ? static_cast<CDice&>(m_dice) : m_freeDice),
      m_context{m_person, m_skills, m_vocations, m_spells, m_races, Funnel()} {}

void CGenerationFixture::SetAttributes(int value) {
    for (int i = 0; i < kAttributeCount; ++i)
        m_person.m_value[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(value);
    m_person.ComputeDerived();
}

void CGenerationFixture::Set(std::string_view name, int value) {
    m_person.m_value[static_cast<std::size_t>(ValueIndex(name))] = static_cast<std::int16_t>(value);
    m_person.ComputeDerived();
}

bool CGenerationFixture::ChooseVocation(const std::string& name) {
    CVoc& v = m_vocations;
    v.m_cursor = v.FindEntry(name);
    if (!v.LoadCurrent())
        return false;
    m_person.m_vocation = v.m_name;
    m_person.m_vocTrait = std::string(TraitWord(v.m_trait));
    m_person.m_race = v.m_race;
    return true;
}

bool CGenerationFixture::AddArea(const std::string& name, char trait,
                                 const std::vector<std::string>& subAreas) {
    return AddRecord(m_skills, [&](CSkill& s) {
        s.m_name = name;
        s.m_trait = trait;
        s.m_attribute1 = "MMCap";
        for (std::size_t k = 0; k < subAreas.size() && k < CSkill::kSubAreaCount; ++k)
            s.m_subAreas[k] = subAreas[k];
    });
}

CKSEntry* CGenerationFixture::Give(int trait, const std::string& name, int steep) {
    return m_person.m_ks[static_cast<std::size_t>(trait)].InsertSorted(
        std::make_unique<CKSEntry>(name, static_cast<std::int16_t>(steep)));
}

std::vector<std::string> CGenerationFixture::Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : m_prompter.m_messages)
        texts.push_back(m.text);
    return texts;
}

} // namespace vantarrows::test
