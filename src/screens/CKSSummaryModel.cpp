/*
 * Turns the person's K/S entries into text rows per trait, with the special areas of each trait
 * listed apart.
 */
#include "screens/CKSSummaryModel.h"

#include "rules/CPerson.h"
#include "screens/KSRows.h"

namespace vantarrows {

namespace {

std::vector<std::string> RowsOf(const CKSList& list) {
    std::vector<std::string> rows;
    rows.reserve(list.Count());
    for (const auto& entry : list)
        rows.push_back(PlainRow(entry->m_name, entry->m_steep));
    return rows;
}

} // namespace

CKSSummaryModel::CKSSummaryModel(CGenerationContext& context) : m_context(context) {}

// The rows are built at the first call and then kept, so changes made to the person's entries
// afterwards do not show in them.
const CKSSummaryModel::CRows& CKSSummaryModel::Rows() const {
    if (!m_rows) {
        CRows& rows = m_rows.emplace();
        for (std::size_t t = 0; t < rows.areas.size(); ++t) {
            rows.areas[t] = RowsOf(m_context.person.m_ks[t]);
            rows.specials[t] = RowsOf(m_context.person.m_ks[t].m_special);
        }
    }
    return *m_rows;
}

} // namespace vantarrows
