#pragma once
// The enhanced Steep screen (the race table's "Added Steep Option"): points
// to spread over the K/S areas of the vocation's trait, 2 for an area's
// first point and 1 at a time after that, at most 6 for one area.

#include "rules/CKSEntry.h"
#include "screens/CGenerationContext.h"
#include "screens/CGenerationJournal.h"
#include "screens/CScreenModel.h"
#include "screens/DiscardCharacter.h"
#include "screens/CSortedRows.h"

#include <cstdint>
#include <vector>

namespace vantarrows {

class CEnhancedSteepModel final : public CScreenModel {
public:
    static constexpr int kMostPerArea = 6;

    // Lists the areas of the vocation's trait and rolls the points to add.
    explicit CEnhancedSteepModel(CGenerationContext& context);
    const char* DialogName() const override { return "CEnhancedSteepDlg"; }

    // A row is selected: it gains its next step, if it can.
    void OnSelect(std::size_t row);
    void OnContinue();
    void OnCancel() {
        RecordEvent(*this, m_context, "Cancel");
        if (AskDiscardCharacter(m_context.prompter))
            EndCancel();
    }

    // Points the screen has added to the area of a row.
    int AddedTo(std::size_t row) const { return m_records[m_rows[row].ref].added; }

    std::int16_t m_points = 0;
    // Plain rows, each carrying the index of its record below.
    CSortedRows<std::size_t> m_rows;

private:
    struct CRowRecord {
        CKSEntry* entry;
        int added;
    };
    // True while some area can still take a step.
    bool CanSpend() const;

    CGenerationContext& m_context;
    std::vector<CRowRecord> m_records;
};

} // namespace vantarrows
