/*
 * Opens the four tables read-only on construction, skills first and races last, with the order of
 * the two between them chosen by the caller.
 */
#include "core/CReadOnlyTables.h"

namespace vantarrows {

CReadOnlyTables::CReadOnlyTables(CReporter& reporter, const std::filesystem::path& folder, EOrder order)
    : m_skills(reporter, folder), m_vocations(reporter, folder), m_spells(reporter, folder),
      m_races(reporter, folder) {
    m_skills.OpenAs(ETableOpen::ReadOnly);
    // Only the openings change order; the members are constructed in their declared order either
    // way.
    if (order == EOrder::Generation) {
        m_vocations.OpenAs(ETableOpen::ReadOnly);
        m_spells.OpenAs(ETableOpen::ReadOnly);
    } else {
        m_spells.OpenAs(ETableOpen::ReadOnly);
        m_vocations.OpenAs(ETableOpen::ReadOnly);
    }
    m_races.OpenAs(ETableOpen::ReadOnly);
}

} // namespace vantarrows
