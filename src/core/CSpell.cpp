#include "core/CSpell.h"

#include "core/CSkill.h"

#include <algorithm>
#include <string_view>
#include <vector>
#include <utility>

namespace vantarrows {

template class CTable<CSpell, CSpellEntry, CDictionaryOrder>;

CSpell::CSpell(CReporter& reporter, std::filesystem::path folder, CFileOpener& opener)
    : CTable(reporter, std::move(folder), opener) {}

CSpellEntry CSpell::EntryFromRecord(std::span<const std::uint8_t> bytes, std::int32_t offset) {
    CRecordReader in(bytes);
    return CSpellEntry{in.GetTextView(kNameSize), offset};
}

void CSpell::AfterOpen(ETableOpen mode, CTableStorage::EOpened how) {
    if (how == CTableStorage::EOpened::Existing)
        LoadAll();
    // A read error ends the load quietly; the reconciliation runs on what was read.
    if (mode == ETableOpen::Normal &&
        (how == CTableStorage::EOpened::Existing || how == CTableStorage::EOpened::Created))
        Reconcile();
    m_cursor = First();
}

void CSpell::Reconcile() {
    // A K/S table of its own, read afresh from skill.lst, so that theSkills is not disturbed.
    CSkill skills(Reporter(), m_file.Folder(), m_file.Opener());
    skills.Open();

    // Every flagged K/S name, in the K/S table's order; each gets its spell
    // list, appended empty when it has none.
    std::vector<std::string_view> flagged;
    bool writable = true;
    for (auto area = skills.First(); area != skills.None(); area = skills.Next(area)) {
        if (area->m_spellList == 0)
            continue;
        flagged.push_back(area->m_name.View());
        if (FindEntry(area->m_name) != None() || !writable)
            continue;
        ClearFields();
        m_name = area->m_name.Str();
        const auto position = m_file.AppendPosition("The spell list of " + m_name + " was not created.");
        // After a failed write the file takes no more; one message is enough.
        writable = position.has_value();
        if (!writable)
            continue;
        m_position = *position;
        writable = Store();
        if (writable)
            AddEntry();
    }
    // Second and later lists of a name, and lists whose K/S area lost its
    // flag, leave the index for this run; their records stay in the file.
    // The flagged names are in byte order, as the K/S table keeps them.
    const auto isFlagged = [&flagged](std::string_view name) {
        return std::binary_search(flagged.begin(), flagged.end(), name);
    };
    for (auto it = m_index.begin(); it != m_index.end();) {
        const bool firstOfName = it == m_index.begin() || std::prev(it)->m_name != it->m_name;
        it = firstOfName && isFlagged(it->m_name) ? std::next(it) : m_index.erase(it);
    }
}

} // namespace vantarrows
