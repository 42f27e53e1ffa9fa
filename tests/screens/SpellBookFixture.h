#pragma once
// The late-screen context with spell-list K/S areas and their spell lists,
// for the tests of the spell picking and summary screens.

#include "GenerationTest.h"
#include "core/CSpell.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace vantarrows::test {

class CSpellBookTest : public CGenerationTest {
protected:
    // A K/S area whose record has the spell-list flag (or not).
    void AddSpellArea(const std::string& name, char trait, int spellList = 1) {
        ASSERT_TRUE(m_skills.AllocatePosition());
        m_skills.ClearFields();
        m_skills.m_name = name;
        m_skills.m_trait = trait;
        m_skills.m_attribute1 = "MMCap";
        m_skills.m_spellList = static_cast<std::int16_t>(spellList);
        ASSERT_TRUE(m_skills.Store());
        m_skills.AddEntry();
    }

    // Opens the spell table, which makes an empty list for every flagged area.
    void OpenSpells() { m_spells.Open(); }

    // Fills a spell list: per level index, how many spells, named "Spell A1",
    // "Spell B1"... (slot letter, level number), so that slot order is name order.
    void FillSpells(const std::string& list, std::initializer_list<std::pair<int, int>> levelCounts) {
        ASSERT_TRUE(m_spells.SelectByName(list)) << list;
        for (auto& level : m_spells.m_spells)
            level.fill({});
        for (const auto& [level, count] : levelCounts)
            for (int j = 0; j < count; ++j)
                m_spells.m_spells[static_cast<std::size_t>(level)][static_cast<std::size_t>(j)] = SpellName(level, j);
        ASSERT_TRUE(m_spells.Store());
    }

    static std::string SpellName(int levelIndex, int slot) {
        return std::string("Spell ") + static_cast<char>('A' + slot) + std::to_string(levelIndex + 1);
    }

    // The spell book as (name, number) pairs, one vector per record.
    std::vector<std::vector<std::pair<std::string, int>>> SpellBook() const {
        std::vector<std::vector<std::pair<std::string, int>>> book;
        for (const auto& record : m_person.m_spellBook) {
            book.emplace_back();
            for (const auto& e : *record)
                book.back().emplace_back(e->m_name, e->m_steep);
        }
        return book;
    }
};

} // namespace vantarrows::test
