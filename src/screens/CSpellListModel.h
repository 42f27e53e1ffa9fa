#pragma once
// The spell list editor: the 21 spell names of one level of one spell list
// at a time. Which spell lists exist follows from the K/S areas' spell-list
// flags, so the screen neither adds nor deletes; Save writes the shown spell
// list to Spell.lst at once, and nothing else writes.

#include "core/CSpell.h"
#include "screens/CScreenModel.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace vantarrows {

class CPrompter;
struct CGenerationContext;
class CSkill;

class CSpellListModel : public CScreenModel {
public:
    static constexpr int kTextLimit = 39;
    static constexpr std::size_t kSlotCount = CSpellRecord::kSlots;
    static constexpr int kLevelCount = static_cast<int>(CSpellRecord::kLevels);

    explicit CSpellListModel(CGenerationContext& context);
    const char* DialogName() const override { return "CSpellListDlg"; }

    // "Level 1" to "Level 9", then "Special".
    static const std::vector<std::string>& LevelItems();

    // Events.
    void OnOpen();
    void OnNext();
    void OnPrev();
    void OnLevel(int level);
    // The texts must have been read into Text() first.
    void OnSave();
    void OnMainMenu();
    void OnCancel();

    // The K/S area name shown in the label.
    const std::string& ListName() const { return m_listName; }
    int Level() const { return m_level; }
    std::string& Text(std::size_t slot) { return m_texts[slot]; }
    const std::string& Text(std::size_t slot) const { return m_texts[slot]; }
    // Changes each time texts are shown, so that the dialog puts them back
    // into its fields only then.
    unsigned TextsShown() const { return m_textsShown; }

private:
    void ClearScreen();
    void ShowRecord();
    void StoreScreen();
    void ShowCurrent();

    CSkill& m_skills;
    CSpell& m_table;
    CPrompter& m_prompter;

    std::string m_listName;
    int m_level = -1;
    std::array<std::string, kSlotCount> m_texts;
    unsigned m_textsShown = 0;
    // The record fields hold the spell list of m_cursor, read from the file.
    bool m_loaded = false;
};

} // namespace vantarrows
