#pragma once
// The Steep point screen of the age rule: as many Steep points as the age
// gives (K/S point percentage), one per double-click, on K/S areas held or
// newly taken; a young character's negative points take Steep away instead.
// Heka-generating areas take no part.

#include "core/CSkill.h"
#include "rules/CKSEntry.h"
#include "screens/CGenerationContext.h"
#include "screens/CGenerationJournal.h"
#include "screens/CScreenModel.h"
#include "screens/DiscardCharacter.h"
#include "screens/CSortedRows.h"
#include "screens/CTableCache.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows {

class CPointsModel final : public CScreenModel {
public:
    using SkillRef = CSkill::Cursor;

    explicit CPointsModel(CGenerationContext& context);
    ~CPointsModel() override;
    const char* DialogName() const override { return "CPointsDlg"; }

    // A held area (row of the taken list) gains one point, or loses one while the points are
    // negative.
    void OnTakenDoubleClick(std::size_t row);
    // The double-clicks on held areas at rows, in their order: the screen ends as after
    // OnTakenDoubleClick of each, one after the other.
    void OnTakenDoubleClicks(std::span<const std::size_t> rows);
    // Whether the clicks of a run may be drawn before any is given: not while
    // each is recorded with the draws of the dice made before it.
    bool TakesClickRuns() const { return !Journaling(m_context); }
    // A new area (row of the list of trait slot 0 to 2) is taken with Steep 1.
    void OnAvailableDoubleClick(int trait, std::size_t row);
    void OnContinue();
    void OnCancel() {
        RecordEvent(*this, m_context, "Cancel");
        if (AskDiscardCharacter(m_context.prompter))
            EndCancel();
    }

    std::int16_t m_points = 0;
    CSortedRows<CKSEntry*> m_taken;
    CTableCache::TraitRows m_available;
    // The three trait lists are enabled and disabled together.
    bool m_availableEnabled = true;

private:
    // What the rows of m_available show.
    std::shared_ptr<const CTableCache::CKSLists> m_areaNames;
    bool CanSpend() const;
    // Where the taken row's text shows the entry's name after its letter, the
    // bytes that are kept when only its Steep is written anew; 0 when it does not.
    static std::size_t NamedLength(std::string_view text, std::string_view name);
    // Where a taken row's name begins, after the bracketed letter and two blanks.
    static constexpr std::size_t kNameAt = 5;
    // Whether the taken row shows its name and, with the row before it, keeps
    // their order whatever Steeps they show.
    bool KeptApart(std::size_t row) const;
    // Whether no Steep written into the taken rows can change their order.
    bool TakenOrderFixed();
    bool m_orderFixed = false;

    CGenerationContext& m_context;
    // Where a taken row's new text is made.
    std::string m_rowText;
    // The clicks of a run per taken row.
    std::vector<std::uint32_t> m_clicks;
};

} // namespace vantarrows
