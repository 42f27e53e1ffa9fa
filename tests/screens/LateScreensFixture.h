#pragma once
// A generation context over small tables in a temporary folder, for the
// tests of the sub-area, personal details, finances and name screens.

#include "CScriptedDice.h"
#include "CTempDir.h"
#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"
#include "rules/CPerson.h"
#include "screens/CGenerationContext.h"
#include "screens/CScriptedPrompter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace vantarrows::test {

class CLateScreensTest : public ::testing::Test {
protected:
    CLateScreensTest() {
        // Files that exist already are loaded, not imported: the tables start empty.
        std::ofstream(m_dir / "skill.lst", std::ios::binary);
        std::ofstream(m_dir / "voc.lst", std::ios::binary);
        std::ofstream(m_dir / "Misc.lst", std::ios::binary).write("\0\0", 2);
        m_skills.Open();
        m_vocations.Open();
        m_races.Open();
    }

    // A K/S area whose record lists these sub-areas in its first slots.
    void AddArea(const std::string& name, char trait, const std::vector<std::string>& subAreas) {
        ASSERT_TRUE(m_skills.AllocatePosition());
        m_skills.ClearFields();
        m_skills.m_name = name;
        m_skills.m_trait = trait;
        m_skills.m_attribute1 = "MMCap";
        for (std::size_t k = 0; k < subAreas.size() && k < CSkill::kSubAreaCount; ++k)
            m_skills.m_subAreas[k] = subAreas[k];
        ASSERT_TRUE(m_skills.Store());
        m_skills.AddEntry();
    }

    // Gives the character a K/S area of a trait (0 Mental, 1 Physical, 2 Spiritual).
    CKSEntry* Give(int trait, const std::string& name, int steep) {
        return m_person.m_ks[static_cast<std::size_t>(trait)].InsertSorted(
            std::make_unique<CKSEntry>(name, static_cast<std::int16_t>(steep)));
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& m : m_prompter.m_messages)
            texts.push_back(m.text);
        return texts;
    }

    CTempDir m_dir;
    CScriptedPrompter m_prompter;
    CSkill m_skills{m_prompter, m_dir.Path()};
    CVoc m_vocations{m_prompter, m_dir.Path()};
    CSpell m_spells{m_prompter, m_dir.Path()};
    CMisc m_races{m_prompter, m_dir.Path()};
    CScriptedDice m_dice;
    CPerson m_person{m_dice};
    CGenerationContext m_context{m_person, m_skills, m_vocations, m_spells, m_races, m_prompter};
};

} // namespace vantarrows::test
