#pragma once
// The pick-one list: the variants of a craeft area ("Priestcraeft",
// "Dweomercraeft") that follow it in the K/S table, for the player to choose
// which one the vocation grants. When the screen ends, the record chosen is
// the current K/S area; after a Cancel it is the craeft area itself.

#include "core/CSkill.h"
#include "screens/CGenerationContext.h"
#include "screens/CGenerationJournal.h"
#include "screens/CScreenModel.h"
#include "screens/CSortedRows.h"

#include <string>

namespace vantarrows {

class CPickOneModel final : public CScreenModel {
public:
    CPickOneModel(CGenerationContext& context, std::string filter);
    const char* DialogName() const override { return "CPickOneDlg"; }

    // A row is double-clicked: its K/S area becomes current and the list ends with OK.
    void OnPick(std::size_t row);
    // Cancel, Escape or Close: the craeft area itself becomes current again.
    void OnCancel();

    const std::string& Filter() const { return m_filter; }
    // The line above the list that says what is being chosen.
    std::string Prompt() const { return "Choose the " + m_filter + " that the vocation grants:"; }

    CSortedRows<CSkill::Cursor> m_rows;

private:
    CGenerationContext& m_context;
    std::string m_filter;
};

} // namespace vantarrows
