#include "screens/CKSTraitRows.h"

#include "core/Vocabulary.h"

namespace vantarrows {

const CKSTraitRows::CLists& CKSTraitRows::Update(CSkill& skills) {
    if (m_kept && m_serial == skills.Serial() && m_changes == skills.Changes()) {
        if (const auto last = skills.Last(); last != skills.None()) {
            skills.MakeCurrent(last);
            skills.LoadCurrent();
        }
        return m_lists;
    }
    m_lists = {};
    // A record that cannot be read has been reported and is left out; the
    // lists are then made again next time, as the table is read again.
    bool whole = true;
    for (auto it = skills.First(); it != skills.None(); it = skills.Next(it)) {
        skills.MakeCurrent(it);
        if (!skills.LoadCurrent()) {
            whole = false;
            continue;
        }
        const auto slot = static_cast<std::size_t>(TraitSlot(skills.m_trait));
        m_lists.all[slot].Add(skills.m_name, it);
        if (skills.m_hekaGenerating == 0)
            m_lists.withoutHeka[slot].Add(skills.m_name, it);
    }
    m_kept = whole;
    m_serial = skills.Serial();
    m_changes = skills.Changes();
    return m_lists;
}

} // namespace vantarrows
