#pragma once
// What a screen model test works on: scripted dice and prompter, a fresh
// character, small tables in a temporary folder, the context over them, and
// a scripted runner for the screens a model opens.

#include "CScriptedDice.h"
#include "CScriptedRunner.h"
#include "WizardTables.h"
#include "core/CGeneratorDice.h"
#include "rules/CPerson.h"
#include "screens/CGenerationContext.h"
#include "screens/CScriptedPrompter.h"

#include <string_view>

namespace vantarrows::test {

struct ModelFixture {
    // With scripted dice unless told otherwise; free dice roll from a fixed seed.
    explicit ModelFixture(int addedSteepOption = 0, bool scripted = true)
        : person(scripted ? static_cast<CDice&>(dice) : freeDice),
          tables(prompter, addedSteepOption) {}

    // All eighteen attributes the same, derived values computed.
    void SetAttributes(int value) {
        for (int i = 0; i < kAttributeCount; ++i)
            person.m_value[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(value);
        person.ComputeDerived();
    }
    void Set(std::string_view name, int value) {
        person.m_value[static_cast<std::size_t>(ValueIndex(name))] =
            static_cast<std::int16_t>(value);
        person.ComputeDerived();
    }
    // Makes a vocation of the table the current one, as the attribute screen's Continue does.
    bool ChooseVocation(const std::string& name) {
        CVoc& v = tables.m_vocations;
        v.m_cursor = v.FindEntry(name);
        if (!v.LoadCurrent())
            return false;
        person.m_vocation = v.m_name;
        person.m_vocTrait = std::string(TraitWord(v.m_trait));
        person.m_race = v.m_race;
        return true;
    }
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : prompter.m_messages)
            texts.push_back(m.text);
        return texts;
    }

    CScriptedPrompter prompter;
    CScriptedDice dice;
    CGeneratorDice freeDice{7};
    CPerson person;
    CWizardTables tables;
    CGenerationContext context{person,          tables.m_skills, tables.m_vocations,
                               tables.m_spells, tables.m_races,  prompter};
    CScriptedRunner runner;
};

using Message = CScriptedPrompter::Message;

} // namespace vantarrows::test
