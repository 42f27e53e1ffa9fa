#pragma once
// The K/S summary: the character's K/S areas and sub-area specializations,
// trait by trait, as rows "name  Steep". It changes nothing.

#include "screens/CGenerationContext.h"
#include "screens/CGenerationJournal.h"
#include "screens/CScreenModel.h"
#include "screens/DiscardCharacter.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vantarrows {

class CKSSummaryModel final : public CScreenModel {
public:
    explicit CKSSummaryModel(CGenerationContext& context);

    const char* DialogName() const override { return "CKSSummaryDlg"; }

    void OnContinue() {
        RecordEvent(*this, m_context, "Continue");
        EndOk();
    }
    void OnCancel() {
        RecordEvent(*this, m_context, "Cancel");
        if (AskDiscardCharacter(m_context.prompter))
            EndCancel();
    }

    // Trait 0 Mental, 1 Physical, 2 Spiritual; in list order (areas by name,
    // specializations in the order they were chosen). Made from the
    // character the first time they are asked for: the screen changes
    // nothing, and a run with no one at the screen makes none.
    const std::vector<std::string>& Areas(int trait) const { return Rows().areas.at(static_cast<std::size_t>(trait)); }
    const std::vector<std::string>& Specials(int trait) const {
        return Rows().specials.at(static_cast<std::size_t>(trait));
    }

private:
    struct CRows {
        std::array<std::vector<std::string>, 3> areas;
        std::array<std::vector<std::string>, 3> specials;
    };
    const CRows& Rows() const;

    CGenerationContext& m_context;
    mutable std::optional<CRows> m_rows;
};

} // namespace vantarrows
