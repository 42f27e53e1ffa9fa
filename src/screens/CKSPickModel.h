#pragma once
// The K/S selection screen: the character receives its vocation's K/S areas
// and the common ones, then picks more per trait as its trait totals allow.
// On Continue the Steep point screens run when they apply, cross-study
// bonuses are added and the heka practice is decided.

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
#include <vector>

namespace vantarrows {

class CScreenRunner;

class CKSPickModel final : public CScreenModel {
public:
    using SkillRef = CSkill::Cursor;

    // Computes the picks, lists the K/S table by trait and gives the
    // vocation's and the common K/S areas (running the pick-one list for a
    // craeft area).
    CKSPickModel(CGenerationContext& context, CScreenRunner& runner);
    ~CKSPickModel() override;
    const char* DialogName() const override { return "CKSPickDlg"; }

    // A row of the list of trait slot (0 Mental, 1 Physical, 2 Spiritual) is
    // double-clicked: that K/S area is taken with a rolled Steep.
    void OnPick(int trait, std::size_t row);
    void OnContinue();
    void OnCancel() {
        RecordEvent(*this, m_context, "Cancel");
        if (AskDiscardCharacter(m_context.prompter))
            EndCancel();
    }

    bool ListEnabled(int trait) const { return m_enabled[static_cast<std::size_t>(trait)]; }

    // The areas taken so far, as taken-rows. The rows are made when they
    // are asked for, in the order the areas were taken: the same rows and
    // the same row changes as making each at once, and none at all when
    // nothing shows them.
    const CSortedRows<CKSEntry*>& Taken() const;
    // The areas still to be had, per trait, each row carrying its K/S record.
    CTableCache::TraitRows m_available;
    std::array<std::int16_t, 3> m_picksLeft{};
    std::array<bool, 3> m_enabled{};

private:
    // An area taken whose row is not made yet, with what its row shows.
    struct CTakenArea {
        char letter;
        std::int16_t steep;
        CKSEntry* entry;
    };
    mutable std::vector<CTakenArea> m_rowsToMake;
    mutable CSortedRows<CKSEntry*> m_taken;
    // What the rows of m_available show.
    std::shared_ptr<const CTableCache::CKSLists> m_areaNames;
    // Takes the K/S area of record with Steep adjustment a; byName when
    // record is the one its name finds (SelectArea's).
    void Take(const CSkillRecord& record, std::int16_t a, bool byName);
    void TakeVocationAreas();
    void TakeCommonAreas();
    // A trait whose list has run dry has nothing left to pick.
    void UpdateEnabled();
    void ApplyCrossStudyBonus();

    CGenerationContext& m_context;
    CScreenRunner& m_runner;
};

} // namespace vantarrows
