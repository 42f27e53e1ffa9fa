#include "screens/CTableCache.h"

#include "core/Vocabulary.h"
#include "screens/KSRows.h"

#include <span>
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
    areas.reserve(skills.Size());
    lists->names.reserve(skills.Size());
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
    std::array<std::size_t, 3> counts{};
    std::array<std::size_t, 3> countsWithoutHeka{};
    for (const CArea& area : areas) {
        ++counts[area.slot];
        countsWithoutHeka[area.slot] += area.heka ? 0 : 1;
    }
    for (std::size_t slot = 0; slot < 3; ++slot) {
        all[slot].reserve(counts[slot]);
        withoutHeka[slot].reserve(countsWithoutHeka[slot]);
    }
    for (std::size_t k = 0; k < areas.size(); ++k) {
        const AreaRows::Row row{lists->names[k], areas[k].entry};
        all[areas[k].slot].push_back(row);
        if (!areas[k].heka)
            withoutHeka[areas[k].slot].push_back(row);
    }
    const auto same = [](const AreaRows::Row& row) { return row; };
    for (std::size_t slot = 0; slot < 3; ++slot) {
        lists->pickable[slot].AddAll(all[slot], same);
        lists->withoutHeka[slot].AddAll(withoutHeka[slot], same);
    }
    RemoveFirstStartingWith(lists->pickable[0], "Dweom");
    RemoveFirstStartingWith(lists->pickable[2], "Priest");
    m_lists = std::move(lists);
    m_kept = whole;
    m_skillsStamp = CStamp::Take(skills);
    return m_lists;
}

void CTableCache::LendRoom(TraitRows& rows) {
    for (AreaRows& list : rows) {
        if (m_room.empty())
            return;
        list.AdoptRoom(std::move(m_room.back()));
        m_room.pop_back();
    }
}

void CTableCache::TakeBackRoom(TraitRows& rows) {
    // The pick screen's lists and the points screen's it opens.
    constexpr std::size_t kMostKept = 6;
    for (AreaRows& list : rows)
        if (m_room.size() < kMostKept)
            m_room.push_back(list.ReleaseRoom());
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

const CTableCache::VocationRows& CTableCache::VocationsFor(const CVoc& vocations, int sec) {
    // A SEC typed outside the rolled range makes a list of its own; past a
    // few such lists they are all made again as asked for.
    constexpr std::size_t kMostKept = 32;
    if (!m_vocationsStamp.Of(vocations) || m_vocations.size() >= kMostKept) {
        m_vocations.clear();
        m_vocationsStamp = CStamp::Take(vocations);
    }
    auto [at, added] = m_vocations.try_emplace(sec);
    if (added) {
        // Sorting the vocations that fit, in the table's order, gives them
        // as the whole list sorted shows them: equal texts keep that order.
        std::vector<CVoc::Cursor> entries;
        vocations.Entries().ForEachInOrder([&](CVoc::Cursor it) {
            if (it->Fits(sec))
                entries.push_back(it);
        });
        at->second.AddAll(entries, [](CVoc::Cursor it) { return VocationRows::Row{it->m_name.Str(), it}; });
    }
    return at->second;
}

void CTableCache::MakeSlotRows(std::span<const std::string> texts, SlotRows& rows) {
    std::size_t count = 0;
    while (count < texts.size() && !texts[count].empty())
        ++count;
    rows.Clear();
    rows.AddAll(texts.first(count), [&](const std::string& text) {
        return SlotRows::Row{text, static_cast<int>(&text - texts.data())};
    });
}

template <typename Table, typename Record, typename Rows, typename Make>
Rows& CTableCache::KeptFor(const Table& table, CStamp& stamp, std::unordered_map<const Record*, Rows>& kept,
                           const Record& record, Make make) {
    if (!stamp.Of(table)) {
        kept.clear();
        stamp = CStamp::Take(table);
    }
    auto [at, added] = kept.try_emplace(&record);
    if (added)
        make(at->second);
    return at->second;
}

const CTableCache::SlotRows* CTableCache::KeptSubAreaRows(const CSkill& skills, const CSkillRecord& record) {
    if (!skills.HoldsSnapshot() || &record == &skills)
        return nullptr;
    return &KeptFor(skills, m_subAreasStamp, m_subAreas, record,
                    [&](SlotRows& rows) { MakeSlotRows(record.m_subAreas, rows); });
}

const CTableCache::SlotRows* CTableCache::KeptSpellRows(const CSpell& spells, const CSpellRecord& list,
                                                        std::size_t level) {
    if (!spells.HoldsSnapshot() || &list == &m_lastSpellList || &list == &spells)
        return nullptr;
    // Each level's rows are made the first time that level is asked for:
    // a character looks at few of a list's levels.
    CSpellLevelRows& levels = KeptFor(spells, m_spellRowsStamp, m_spellRows, list, [](CSpellLevelRows&) {});
    if (!levels.made[level]) {
        MakeSlotRows(list.m_spells[level], levels.rows[level]);
        levels.made[level] = true;
    }
    return &levels.rows[level];
}

const CSpellRecord* CTableCache::SelectSpellList(CSpell& spells, std::string_view name) {
    // Of a table held in memory, the lists found are kept by name; names
    // the table does not have are looked for again, as they always were.
    if (spells.HoldsSnapshot()) {
        constexpr std::size_t kMostKept = 64;
        if (!m_spellListsStamp.Of(spells) || m_spellLists.size() >= kMostKept) {
            m_spellLists.clear();
            m_spellListsStamp = CStamp::Take(spells);
        }
        if (const auto at = m_spellLists.find(name); at != m_spellLists.end())
            return at->second;
        if (const CSpellRecord* kept = spells.Peek(spells.FindEntry(name))) {
            m_spellLists.emplace(name, kept);
            return kept;
        }
    }
    if (!spells.SelectByName(name))
        return nullptr;
    m_lastSpellList = spells;
    return &m_lastSpellList;
}

} // namespace vantarrows
