#include "screens/CSpellListModel.h"

#include "core/CSkill.h"
#include "screens/CGenerationContext.h"
#include "screens/EditorNames.h"

namespace vantarrows {

CSpellListModel::CSpellListModel(CGenerationContext& context)
    : m_skills(context.skills), m_table(context.spells), m_prompter(context.prompter) {}

const std::vector<std::string>& CSpellListModel::LevelItems() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> names;
        for (int level = 1; level <= 9; ++level)
            names.push_back("Level " + std::to_string(level));
        names.emplace_back("Special");
        return names;
    }();
    return items;
}

void CSpellListModel::ClearScreen() {
    m_listName.clear();
    for (auto& text : m_texts)
        text.clear();
    ++m_textsShown;
}

void CSpellListModel::ShowRecord() {
    // With no spell list read there is nothing to show: the screen stays clear.
    if (!m_loaded || m_level < 0)
        return;
    m_listName = m_table.m_name;
    const auto& names = m_table.m_spells[static_cast<std::size_t>(m_level)];
    for (std::size_t slot = 0; slot < kSlotCount; ++slot)
        m_texts[slot] = names[slot];
    ++m_textsShown;
}

void CSpellListModel::StoreScreen() {
    auto& names = m_table.m_spells[static_cast<std::size_t>(m_level)];
    for (std::size_t slot = 0; slot < kSlotCount; ++slot)
        names[slot] = m_texts[slot];
}

void CSpellListModel::ShowCurrent() {
    m_loaded = m_table.LoadCurrent();
    ClearScreen();
    ShowRecord();
}

void CSpellListModel::OnOpen() {
    ++m_textsShown;
    // The spell lists follow the K/S areas' flags, so the K/S table loads first.
    m_skills.Open();
    ClearScreen();
    m_table.Open();
    ShowFolderReadOnly(m_prompter, m_table.WhyFolderReadOnly());
    m_level = 0;
    m_loaded = false;
    if (m_table.HasCurrent()) {
        m_loaded = m_table.LoadCurrent();
        ShowRecord();
    }
}

void CSpellListModel::OnNext() {
    if (!m_table.HasCurrent())
        return;
    if (const auto next = m_table.Next(m_table.Current()); next != m_table.None())
        m_table.MakeCurrent(next);
    ShowCurrent();
}

void CSpellListModel::OnPrev() {
    if (!m_table.HasCurrent())
        return;
    if (const auto previous = m_table.Previous(m_table.Current()); previous != m_table.None())
        m_table.MakeCurrent(previous);
    ShowCurrent();
}

void CSpellListModel::OnLevel(int level) {
    if (level < 0 || level >= kLevelCount)
        return;
    m_level = level;
    ClearScreen();
    ShowRecord();
}

void CSpellListModel::OnSave() {
    // With no spell list on the screen there is nothing to write.
    if (!m_loaded || m_level < 0)
        return;
    // A level's spells are read up to the first empty name; the screen shows them as stored.
    CloseNameGaps(m_texts.begin(), m_texts.end());
    ++m_textsShown;
    const CSpellRecord::Level before = m_table.m_spells[static_cast<std::size_t>(m_level)];
    StoreScreen();
    // A failed write is reported by the table; the names typed stay on the
    // screen for another try, and the record in memory stays the file's.
    if (!m_table.Store())
        m_table.m_spells[static_cast<std::size_t>(m_level)] = before;
}

void CSpellListModel::OnMainMenu() { EndOk(); }

void CSpellListModel::OnCancel() { EndCancel(); }

} // namespace vantarrows
