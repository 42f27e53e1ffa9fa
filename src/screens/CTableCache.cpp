#include "screens/CTableCache.h"

#include "core/Vocabulary.h"

#include <utility>

namespace vantarrows {

const CTableCache::CKSLists& CTableCache::Update(CSkill& skills) {
    const bool snapshot = skills.HoldsSnapshot();
    if (m_kept && m_skillsStamp.Of(skills)) {
        if (!snapshot)
            if (const auto last = skills.Last(); last != skills.None()) {
                skills.MakeCurrent(last);
                skills.LoadCurrent();
            }
        return m_lists;
    }
    m_lists = {};
    m_areas.clear();
    m_areaByName.clear();
    m_areaByEntry.clear();
    if (snapshot)
        m_areas.reserve(skills.Size());
    // A record that cannot be read has been reported and is left out; the
    // lists are then made again next time, as the table is read again.
    bool whole = true;
    std::array<std::vector<std::pair<std::string, CSkill::Cursor>>, 3> all;
    std::array<std::vector<std::pair<std::string, CSkill::Cursor>>, 3> withoutHeka;
    std::vector<CSkill::Cursor> kept;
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
        if (snapshot) {
            m_areas.push_back(static_cast<const CSkillRecord&>(skills));
            kept.push_back(it);
        }
    }
    const auto row = [](const auto& area) {
        return CSortedRows<CSkill::Cursor>::Row{area.first, area.second};
    };
    for (std::size_t slot = 0; slot < 3; ++slot) {
        m_lists.all[slot].AddAll(all[slot], row);
        m_lists.withoutHeka[slot].AddAll(withoutHeka[slot], row);
    }
    // Every record is in place before any is referred to.
    for (std::size_t k = 0; k < m_areas.size(); ++k) {
        m_areaByName.emplace(std::string_view(m_areas[k].m_name), &m_areas[k]);
        m_areaByEntry.emplace(&*kept[k], &m_areas[k]);
    }
    m_kept = whole;
    m_skillsStamp = CStamp::Take(skills);
    return m_lists;
}

const CSkillRecord* CTableCache::SelectArea(CSkill& skills, std::string_view name) {
    if (skills.HoldsSnapshot()) {
        if (!m_kept || !m_skillsStamp.Of(skills))
            Update(skills);
        if (const auto found = m_areaByName.find(name); found != m_areaByName.end())
            return found->second;
    }
    return skills.SelectByName(name) ? &skills : nullptr;
}

const CSkillRecord* CTableCache::LoadArea(CSkill& skills, CSkill::Cursor entry) {
    if (skills.HoldsSnapshot() && entry != skills.None()) {
        if (!m_kept || !m_skillsStamp.Of(skills))
            Update(skills);
        if (const auto found = m_areaByEntry.find(&*entry); found != m_areaByEntry.end())
            return found->second;
    }
    skills.MakeCurrent(entry);
    return skills.LoadCurrent() ? &skills : nullptr;
}

const CSpellRecord* CTableCache::SelectSpellList(CSpell& spells, std::string_view name) {
    if (!spells.HoldsSnapshot()) {
        if (!spells.SelectByName(name))
            return nullptr;
        m_lastSpellList = spells;
        return &m_lastSpellList;
    }
    if (!m_spellsStamp.Of(spells)) {
        m_spellLists.clear();
        m_spellsStamp = CStamp::Take(spells);
    }
    if (const auto found = m_spellLists.find(name); found != m_spellLists.end())
        return found->second.get();
    if (!spells.SelectByName(name))
        return nullptr;
    auto kept = std::make_unique<const CSpellRecord>(static_cast<const CSpellRecord&>(spells));
    const CSpellRecord* list = kept.get();
    m_spellLists.emplace(std::string(name), std::move(kept));
    return list;
}

} // namespace vantarrows
