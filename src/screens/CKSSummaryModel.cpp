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

CKSSummaryModel::CKSSummaryModel(CGenerationContext& context) : m_context(context) {
    for (std::size_t t = 0; t < m_areas.size(); ++t) {
        m_areas[t] = RowsOf(context.person.m_ks[t]);
        m_specials[t] = RowsOf(context.person.m_ks[t].m_special);
    }
}

} // namespace vantarrows
