// Heka practice: a Dweomer vocation with a strong mind may practise as a
// Mage, a Priest vocation with a strong spirit as a Priest; holding the other
// craeft with its lore and a fair second trait makes a Priest-Mage. Whether
// the practice is full is decided by one die(100) against a Cap.

#include "rules/CPerson.h"

#include <algorithm>

namespace vantarrows {

int CPerson::DeterminePractice() {
    m_practice = 0;
    const auto has = [this](std::string_view part) {
        return m_vocation.find(part) != std::string::npos;
    };
    const int mental = m_value[kMental];
    const int spiritual = m_value[kSpiritual];
    const int mmCap = Value("MMCap");
    const int smCap = Value("SMCap");
    CTraitKSList& mentalList = m_ks[0];
    CTraitKSList& spiritualList = m_ks[2];

    int candidate = 0;
    int limit = 0;
    if (has("Dweom") && mental >= 101) {
        if (spiritualList.FindContaining("Priestcraeft") && spiritualList.FindExact("Religion") &&
            spiritual >= 91) {
            candidate = 3;
            limit = std::min(mmCap, smCap);
        } else {
            candidate = 1;
            limit = mmCap;
        }
    } else if (has("Priest") && spiritual >= 101) {
        if (mentalList.FindContaining("Dweomercraeft") && mentalList.FindExact("Magick") &&
            mental >= 91) {
            candidate = 3;
        } else {
            candidate = 2;
        }
        limit = smCap;
    } else {
        return 0;
    }

    if (Die(100) <= limit) {
        m_practice = static_cast<std::int16_t>(candidate);
        return candidate;
    }
    if (limit > 0)
        m_practice = -1;
    return -1;
}

} // namespace vantarrows
