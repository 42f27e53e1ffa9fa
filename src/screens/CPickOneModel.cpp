/*
 * Lists the K/S areas that follow a named craeft area in the table and ends with either the picked
 * one or the craeft area itself as the current record.
 */
#include "screens/CPickOneModel.h"

namespace vantarrows {

CPickOneModel::CPickOneModel(CGenerationContext& context, std::string filter)
    : m_context(context), m_filter(std::move(filter)) {
    CSkill& skills = m_context.skills;
    // Without the craeft area the list stays empty, so no pick can end the screen, only Cancel.
    if (!skills.SelectByName(m_filter))
        return;
    // The variants follow the craeft area in name order; the first name
    // without it ends them.
    for (auto it = skills.Next(skills.m_cursor); it != skills.None(); it = skills.Next(it)) {
        if (it->m_name.View().find(m_filter) == std::string_view::npos)
            break;
        m_rows.Add(it->m_name, it);
    }
}

void CPickOneModel::OnPick(std::size_t row) {
    RecordEvent(*this, m_context, "Pick", {static_cast<std::int64_t>(row)});
    if (Ended() || row >= m_rows.Size())
        return;
    // If the record cannot be selected, the list stays open for another pick.
    if (m_context.skills.SelectByName(m_rows[row].text))
        EndOk();
}

void CPickOneModel::OnCancel() {
    RecordEvent(*this, m_context, "Cancel");
    if (Ended())
        return;
    m_context.skills.SelectByName(m_filter);
    EndCancel();
}

} // namespace vantarrows
