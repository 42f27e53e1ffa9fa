#include "screens/CTableCache.h"

#include "core/Vocabulary.h"

#include <utility>

namespace vantarrows {

const CTableCache::CKSLists& CTableCache::Update(CSkill& skills) {
    if (m_kept && m_skillsStamp.Of(skills)) {
        if (!skills.HoldsSnapshot())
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
    std::array<std::vector<std::pair<std::string, CSkill::Cursor>>, 3> all;
    std::array<std::vector<std::pair<std::string, CSkill::Cursor>>, 3> withoutHeka;
    for (auto it = skills.First(); it != skills.None(); it = skills.Next(it)) {
        skills.MakeCurrent(it);
        if (!skills.LoadCurrent()) {
            whole = false;
            continue;
        }
        const auto slot = static_cast<std::size_t>(TraitSlot(skills.m_trait));
        all[slot].emplace_back(skills.m_name, it);
        if (skills.m_hekaGenerating == 0)
            withoutHeka[slot].emplace_back(skills.m_name, it);
    }
    const auto row = [](const auto& area) {
        return CSortedRows<CSkill::Cursor>::Row{area.first, area.second};
    };
    for (std::size_t slot = 0; slot < 3; ++slot) {
        m_lists.all[slot].AddAll(all[slot], row);
        m_lists.withoutHeka[slot].AddAll(withoutHeka[slot], row);
    }
    m_kept = whole;
    m_skillsStamp = CStamp::Take(skills);
    return m_lists;
}

const CSkillRecord* CTableCache::SelectArea(CSkill& skills, std::string_view name) {
    if (const CSkillRecord* kept = skills.Peek(skills.FindEntry(name)))
        return kept;
    return skills.SelectByName(name) ? &skills : nullptr;
}

const CSkillRecord* CTableCache::LoadArea(CSkill& skills, CSkill::Cursor entry) {
    if (const CSkillRecord* kept = skills.Peek(entry))
        return kept;
    skills.MakeCurrent(entry);
    return skills.LoadCurrent() ? &skills : nullptr;
}

const CSpellRecord* CTableCache::SelectSpellList(CSpell& spells, std::string_view name) {
    if (const CSpellRecord* kept = spells.Peek(spells.FindEntry(name)))
        return kept;
    if (!spells.SelectByName(name))
        return nullptr;
    m_lastSpellList = spells;
    return &m_lastSpellList;
}

} // namespace vantarrows
