#pragma once
// Table files for the editor tests, written into a folder through the table
// operations as an earlier run of the editors would have left them, and
// the context an editor screen then opens them in: fresh, unloaded tables.

#include "TestFiles.h"
#include "core/CGeneratorDice.h"
#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"
#include "rules/CPerson.h"
#include "screens/CGenerationContext.h"
#include "screens/CScriptedPrompter.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vantarrows::test {

// A vocation for a test table: braced lists give only what differs from these defaults.
struct VocationRecord : CVocRecord {
    VocationRecord(std::string name, char trait = 'M', int secMin = 1, int secMax = 9,
                   int secStart = 5, std::string race = "Human", int boating = 0,
                   const std::vector<std::pair<std::string, int>>& ks = {});
    VocationRecord(const char* name) : VocationRecord(std::string(name)) {}
};

struct RaceRecord {
    std::string name;
    std::array<std::int16_t, 26> ages{};
};

// Brackets 12-14, 15-17, 18-20, 21-30, then ten years each up to 111-120.
std::array<std::int16_t, 26> SomeAges();

// Each writes its table's file anew, records in the order given; false when
// a record could not be stored.
bool WriteSkills(const std::filesystem::path& folder, const std::vector<std::string>& names);
bool WriteVocations(const std::filesystem::path& folder,
                    const std::vector<VocationRecord>& vocations);
bool WriteRaces(const std::filesystem::path& folder, const std::vector<RaceRecord>& races,
                int addedSteep = 0, int subArea = 0);

// The tables of one run over a folder, none loaded yet, with a scripted prompter.
struct CEditorRun {
    explicit CEditorRun(const std::filesystem::path& folder,
                        CFileOpener& opener = CFileOpener::Disk())
        : skills(prompter, folder, opener), vocations(prompter, folder, opener),
          spells(prompter, folder, opener), races(prompter, folder, opener) {}

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : prompter.m_messages)
            texts.push_back(m.text);
        return texts;
    }

    CScriptedPrompter prompter;
    CGeneratorDice dice{1};
    CPerson person{dice};
    CSkill skills;
    CVoc vocations;
    CSpell spells;
    CMisc races;
    CGenerationContext context{person, skills, vocations, spells, races, prompter};
};

} // namespace vantarrows::test
