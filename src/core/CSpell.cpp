#include "core/CSpell.h"

#include "core/CSkill.h"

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
    // The spell lists are reconciled with skill.lst whenever the table is
    // loaded or made; a read error ends the load quietly, and the
    // reconciliation runs on what was read.
    const bool reconcile = mode == ETableOpen::Normal &&
                           (how == CTableStorage::EOpened::Existing || how == CTableStorage::EOpened::Created);
    std::vector<CIndexName> missing;
    const auto keepFlagged = [&](std::vector<CSpellEntry>& loaded) { missing = KeepFlagged(loaded); };
    if (how == CTableStorage::EOpened::Existing && reconcile) {
        LoadAll(keepFlagged);
    } else if (how == CTableStorage::EOpened::Existing) {
        LoadAll();
    } else if (reconcile) {
        std::vector<CSpellEntry> none;
        keepFlagged(none);
    }
    if (reconcile)
        CreateLists(missing);
    m_cursor = First();
}

std::vector<CIndexName> CSpell::KeepFlagged(std::vector<CSpellEntry>& loaded) {
    // The lists in byte order, as the K/S table keeps its names, so that the
    // flagged names are matched with them in one walk; equal names stay in
    // file order, the first of them the one kept. Their first bytes decide
    // most steps of the walk without touching the lists.
    const auto order = SortedKeys<CByteOrder>(loaded);
    std::vector<bool> kept(loaded.size());
    std::vector<CIndexName> missing;
    std::size_t at = 0;
    CIndexName previous; // names in the K/S index are never empty
    // A K/S table of its own, read afresh from skill.lst, so that theSkills is not disturbed.
    CSkill skills(Reporter(), m_file.Folder(), m_file.Opener());
    skills.OpenForEntries([&](const CSkillEntry& area) {
        const std::string_view name = area.m_name;
        if (area.m_spellList == 0 || area.m_name == previous)
            return;
        const std::uint64_t prefix = BytePrefix(area.m_name);
        while (at < order.size() && (order[at].prefix < prefix ||
                                     (order[at].prefix == prefix && loaded[order[at].index].m_name.View() < name)))
            ++at;
        if (at < order.size() && order[at].prefix == prefix && loaded[order[at].index].m_name == name)
            kept[order[at].index] = true;
        else
            missing.push_back(area.m_name);
        previous = area.m_name;
    });
    // Second and later lists of a name, and lists whose K/S area lost its
    // flag, leave the index for this run; their records stay in the file.
    std::size_t to = 0;
    for (std::size_t from = 0; from < loaded.size(); ++from)
        if (kept[from])
            loaded[to++] = loaded[from];
    loaded.resize(to);
    return missing;
}

void CSpell::CreateLists(const std::vector<CIndexName>& names) {
    for (const CIndexName& name : names) {
        ClearFields();
        m_name = name.Str();
        const auto position = m_file.AppendPosition("The spell list of " + m_name + " was not created.");
        // After a failed write the file takes no more; one message is enough.
        if (!position)
            return;
        m_position = *position;
        if (!Store())
            return;
        AddEntry();
    }
}

} // namespace vantarrows
