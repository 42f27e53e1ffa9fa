/*
 * Takes a snapshot of the character's statistics when the screen is made and, on Continue, gives
 * the character the typed name and ends the screen with OK, provided the name is not empty.
 */
#include "screens/CNameModel.h"

#include "rules/CPerson.h"
#include "screens/CPrompter.h"

#include <algorithm>

namespace vantarrows {

CNameModel::CNameModel(CGenerationContext& context) : m_context(context) {
    const CPerson& person = context.person;
    std::copy(person.m_value.begin(), person.m_value.end(), m_statistics.begin());
    const std::array<std::int16_t, 5> derived = {person.m_mentalEL, person.m_wl, person.m_cl,
                                                 person.m_rl, person.m_spiritualEL};
    // The derived levels start right behind the values and fill the array: 27 + 5 = 32.
    std::copy(derived.begin(), derived.end(), m_statistics.begin() + kValueCount);
}

void CNameModel::OnContinue() {
    RecordEvent(*this, m_context, "Continue", {}, JournalFields());
    if (Ended())
        return;
    if (m_name.empty()) {
        m_context.prompter.Show("Please give your character a name.");
        return;
    }
    m_context.person.m_name = m_name;
    EndOk();
}

} // namespace vantarrows
