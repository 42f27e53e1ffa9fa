#pragma once
// The sub-area specialization screen. It walks the character's Mental, then
// Physical, then Spiritual K/S areas; for each whose K/S record lists
// sub-areas, the player chooses as many as the area's Steep allows, the
// first of them optionally as a specialization. Each choice is appended to
// the specialization list of the area's trait at once.

#include "screens/CGenerationContext.h"
#include "screens/CGenerationJournal.h"
#include "screens/CScreenModel.h"
#include "screens/DiscardCharacter.h"
#include "screens/CSortedRows.h"
#include "screens/CTableCache.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vantarrows {

class CKSEntry;

class CSubAreaModel final : public CScreenModel {
public:
    // Shows the first area with sub-areas; with none the screen ends at once with OK.
    explicit CSubAreaModel(CGenerationContext& context);

    const char* DialogName() const override { return "CSubAreaDlg"; }

    // The "Specialize" radio; ignored while it is disabled.
    void SetSpecialize(bool checked);
    // Chooses the available row (a double-click in the list of sub-areas).
    void OnChoose(std::size_t row);
    // The next area once nothing is left to choose; after the last, ends with OK.
    void OnContinue();
    void OnCancel() {
        RecordEvent(*this, m_context, "Cancel");
        if (AskDiscardCharacter(m_context.prompter))
            EndCancel();
    }

    const std::string& AreaName() const { return m_areaName; }
    // The sub-areas chosen for the area on screen, "%2d  %s" (Steep, name).
    // The rows are made when they are asked for, in the order chosen: the
    // same rows and row changes as making each at once, none when nothing
    // shows them.
    const CSortedRows<const CKSEntry*>& Chosen() const;
    // The sub-areas still available; each row carries its slot in the record.
    const CTableCache::SlotRows& Available() const { return m_available; }
    bool AvailableEnabled() const { return m_availableEnabled; }
    bool SpecializeEnabled() const { return m_specializeEnabled; }
    bool SpecializeChecked() const { return m_specializeChecked; }
    std::int16_t ToGo() const { return m_toGo; }
    std::int16_t ToProof() const { return m_toProof; }
    // 0 Mental, 1 Physical, 2 Spiritual.
    int Trait() const { return m_trait; }
    std::int16_t Listed() const { return m_listed; }
    CPrompter& Prompter() const { return m_context.prompter; }

    static std::string ChosenRow(std::int16_t steep, const std::string& name);

private:
    // Shows the next area of the walk that lists sub-areas; false when the walk is over.
    bool ShowNextArea();

    CGenerationContext& m_context;
    std::array<std::size_t, 3> m_walk{};
    int m_trait = 0;
    CKSEntry* m_area = nullptr;
    std::string m_areaName;
    std::int16_t m_listed = 0;
    std::int16_t m_toGo = 0;
    std::int16_t m_toProof = 0;
    bool m_specialized = false;
    bool m_specializeEnabled = false;
    bool m_specializeChecked = false;
    bool m_availableEnabled = false;
    // The sub-areas chosen whose rows are not made yet, each with the Steep its row shows.
    mutable std::vector<std::pair<std::int16_t, const CKSEntry*>> m_rowsToMake;
    mutable CSortedRows<const CKSEntry*> m_chosen;
    CTableCache::SlotRows m_available;
    // The sub-area texts the available rows view when the table does not
    // keep the area's record.
    std::array<std::string, CSkillRecord::kSubAreaCount> m_subAreaTexts;
};

} // namespace vantarrows
