#pragma once
// Small skill.lst and Spell.lst files for the table editor tests, written
// record by record through the table operations in a temporary folder, and
// the tables and context an editor screen works on over that folder.

#include "CFaultyFiles.h"
#include "CTempDir.h"
#include "TestFiles.h"
#include "core/CDice.h"
#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"
#include "rules/CPerson.h"
#include "screens/CGenerationContext.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vantarrows::test {

struct KSRecord {
    std::string name{}; // empty: a blank slot
    char trait = 'M';
    std::string attribute1 = "MMCap";
    std::string attribute2{};
    int hekaGenerating = 0;
    std::string hekaAttribute1{};
    std::string hekaAttribute2{};
    int spellList = 0;
    int crossStudies = 0;
    std::string crossStudy{};
    std::vector<std::string> subAreas{};
};

struct SpellRecord {
    std::string name{};
    // (level, slot, spell name)
    std::vector<std::tuple<int, int, std::string>> spells{};
};

// Writes the records back to back from offset 0, in the order given.
void WriteSkillFile(const std::filesystem::path& folder, const std::vector<KSRecord>& records);
void WriteSpellFile(const std::filesystem::path& folder, const std::vector<SpellRecord>& records);

// The text stored in a field of size bytes at offset (up to its first zero byte).
std::string FieldText(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t size);
std::int16_t FieldInt16(const std::vector<std::uint8_t>& bytes, std::size_t offset);
std::int32_t FieldInt32(const std::vector<std::uint8_t>& bytes, std::size_t offset);

// The record of a K/S area as the file holds it, read back by a fresh table.
struct CStoredSkill {
    bool found = false;
    std::int32_t position = -1;
    char trait = '\0';
    std::string attribute1, attribute2, hekaAttribute1, hekaAttribute2, crossStudy;
    int hekaGenerating = 0, spellList = 0, crossStudies = 0;
    std::array<std::string, 16> subAreas;
};

// Loads skill.lst afresh: the names in index order, the free slots, one record.
class CReloadedSkills {
public:
    CReloadedSkills(CReporter& reporter, const std::filesystem::path& folder);
    std::vector<std::string> Names() const;
    std::vector<std::int32_t> FreeSlots() const { return m_skills.m_freeSlots; }
    CStoredSkill Find(const std::string& name);

private:
    CSkill m_skills;
};

class CNoDice final : public CDice {
public:
    int Die(int) override { return 1; }
};

// The four tables over one folder, reached through a file opener whose files
// can be made to fail, the character and the context over them.
struct CEditorTables {
    CEditorTables(CReporter& reporter, CPrompter& prompter, const std::filesystem::path& folder)
        : skills(reporter, folder, opener), vocations(reporter, folder, opener),
          spells(reporter, folder, opener), races(reporter, folder, opener),
          context{person, skills, vocations, spells, races, prompter} {}

    CFaultyOpener opener;
    CNoDice dice;
    CPerson person{dice};
    CSkill skills;
    CVoc vocations;
    CSpell spells;
    CMisc races;
    CGenerationContext context;
};

} // namespace vantarrows::test
