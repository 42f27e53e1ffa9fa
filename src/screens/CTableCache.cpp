#include "screens/CTableCache.h"

#include "core/Vocabulary.h"

#include <utility>

namespace vantarrows {

std::shared_ptr<const CTableCache::CKSLists> CTableCache::KSLists(CSkill& skills) {
    if (m_kept && m_skillsStamp.Of(skills)) {
        if (!skills.HoldsSnapshot())
            if (const auto last = skills.Last(); last != skills.None()) {
                skills.MakeCurrent(last);
                skills.LoadCurrent();
            }
        return m_lists;
    }
    auto lists = std::make_shared<CKSLists>();
    // A record that cannot be read has been reported and is left out; the
    // lists are then made again next time, as the table is read again.
    bool whole = true;
    struct CArea {
        std::size_t slot;
        bool heka;
        CSkill::Cursor entry;
    };
    std::vector<CArea> areas;
    for (auto it = skills.First(); it != skills.None(); it = skills.Next(it)) {
        skills.MakeCurrent(it);
        if (!skills.LoadCurrent()) {
            whole = false;
            continue;
        }
        lists->names.push_back(skills.m_name);
        areas.push_back({static_cast<std::size_t>(TraitSlot(skills.m_trait)), skills.m_hekaGenerating != 0, it});
    }
    // The names stay where they are from here on: the rows view them.
    std::array<std::vector<AreaRows::Row>, 3> all;
    std::array<std::vector<AreaRows::Row>, 3> withoutHeka;
    for (std::size_t k = 0; k < areas.size(); ++k) {
        const AreaRows::Row row{lists->names[k], areas[k].entry};
        all[areas[k].slot].push_back(row);
        if (!areas[k].heka)
            withoutHeka[areas[k].slot].push_back(row);
    }
    const auto same = [](const AreaRows::Row& row) { return row; };
    for (std::size_t slot = 0; slot < 3; ++slot) {
        lists->all[slot].AddAll(all[slot], same);
        lists->withoutHeka[slot].AddAll(withoutHeka[slot], same);
    }
    m_lists = std::move(lists);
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
