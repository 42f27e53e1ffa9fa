#pragma once
// Table files for the editor tests, written into a folder through the table
// operations as an earlier run of the editors would have left them, the
// bytes of a stored record read back, and the tables and context an editor
// screen then opens them in: fresh, unloaded tables.

#include "CFaultyFiles.h"
#include "CTempDir.h"
#include "TestFiles.h"
#include "WizardTables.h"
#include "core/CDice.h"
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
inline std::string FieldText(const std::vector<std::uint8_t>& bytes, std::size_t offset,
                             std::size_t size) {
    return TextAt(bytes, offset, size);
}
inline std::int16_t FieldInt16(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::int16_t>(Int16At(bytes, offset));
}
inline std::int32_t FieldInt32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return Int32At(bytes, offset);
}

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


// A vocation for a test table: braced lists give only what differs from these defaults.
struct VocationRecord : CVocRecord {
    VocationRecord(std::string name, char trait = 'M', int secMin = 1, int secMax = 9,
                   int secStart = 5, std::string race = "Human", int boating = 0,
                   const std::vector<std::pair<std::string, int>>& ks = {});
    VocationRecord(const char* name) : VocationRecord(std::string(name)) {}
};

// Brackets 12-14, 15-17, 18-20, 21-30, then ten years each up to 111-120.
CRaceRecord::Ages SomeAges();

// Each writes its table's file anew, records in the order given; false when
// a record could not be stored.
bool WriteSkills(const std::filesystem::path& folder, const std::vector<std::string>& names);
bool WriteVocations(const std::filesystem::path& folder,
                    const std::vector<VocationRecord>& vocations);
// A race is given as {name, ages}.
bool WriteRaces(const std::filesystem::path& folder, const std::vector<CRaceRecord>& races,
                int addedSteep = 0, int subArea = 0);

class CNoDice final : public CDice {
public:
    int Die(int) override { return 1; }
};

// The four tables over one folder, none loaded yet, the character and the
// context over them. The holders below own what the tables are built on.
struct CEditorTableSet {
    CEditorTableSet(CReporter& reporter, CPrompter& prompter, const std::filesystem::path& folder,
                    CFileOpener& opener, CDice& dice)
        : person(dice), skills(reporter, folder, opener), vocations(reporter, folder, opener),
          spells(reporter, folder, opener), races(reporter, folder, opener),
          context{person, skills, vocations, spells, races, prompter} {}

    CPerson person;
    CSkill skills;
    CVoc vocations;
    CSpell spells;
    CMisc races;
    CGenerationContext context;
};

struct CFaultyTableParts {
    CFaultyOpener opener;
    CNoDice dice;
};

// The tables reached through a file opener whose files can be made to fail.
struct CEditorTables : CFaultyTableParts, CEditorTableSet {
    CEditorTables(CReporter& reporter, CPrompter& prompter, const std::filesystem::path& folder)
        : CEditorTableSet(reporter, prompter, folder, opener, dice) {}
};

struct CScriptedTableParts {
    CScriptedPrompter prompter;
    CGeneratorDice dice{1};
};

// The tables of one run with a scripted prompter that keeps their messages.
struct CEditorRun : CScriptedTableParts, CEditorTableSet {
    explicit CEditorRun(const std::filesystem::path& folder,
                        CFileOpener& opener = CFileOpener::Disk())
        : CEditorTableSet(prompter, prompter, folder, opener, dice) {}

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : prompter.m_messages)
            texts.push_back(m.text);
        return texts;
    }
};

} // namespace vantarrows::test
