#include "core/CSpell.h"

#include "core/CSkill.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace vantarrows {

template class CTable<CSpell, CSpellEntry, CDictionaryOrder>;

CSpell::CSpell(CReporter& reporter, std::filesystem::path folder, CFileOpener& opener)
    : CTable(reporter, std::move(folder), opener) {}

CSpellEntry CSpell::EntryFromRecord(std::span<const std::uint8_t> bytes, std::int32_t offset) {
    CRecordReader in(bytes);
    return CSpellEntry{m_names.Add(in.GetTextView(kNameSize)), offset};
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
    // The first list of each name, in file order, is found by its name in an
    // open hash table of places in loaded (0 for none, else place + 1), so
    // that the K/S areas are matched as skill.lst gives them, unsorted.
    // A table of a few lists keeps its hash table and its marks on the stack.
    std::size_t capacity = 16;
    while (capacity < 2 * loaded.size())
        capacity *= 2;
    const std::size_t mask = capacity - 1;
    std::array<std::uint32_t, 64> few{};
    std::vector<std::uint32_t> many;
    std::span<std::uint32_t> places(few.data(), capacity);
    if (capacity > few.size()) {
        many.assign(capacity, 0);
        places = many;
    }
    const auto slotOf = [&](std::string_view name) {
        std::size_t slot = std::hash<std::string_view>{}(name) & mask;
        while (places[slot] != 0 && loaded[places[slot] - 1].m_name.View() != name)
            slot = (slot + 1) & mask;
        return slot;
    };
    // Of each list: whether it is the first of its name, and whether it is kept.
    constexpr std::uint8_t kFirst = 1, kKept = 2;
    std::array<std::uint8_t, 32> fewMarks{};
    std::vector<std::uint8_t> manyMarks;
    std::span<std::uint8_t> marks(fewMarks.data(), std::min(loaded.size(), fewMarks.size()));
    if (loaded.size() > fewMarks.size()) {
        manyMarks.assign(loaded.size(), 0);
        marks = manyMarks;
    }
    for (std::size_t i = 0; i < loaded.size(); ++i)
        if (const std::size_t slot = slotOf(loaded[i].m_name.View()); places[slot] == 0) {
            places[slot] = static_cast<std::uint32_t>(i + 1);
            marks[i] = kFirst;
        }
    std::vector<CIndexName> missing;
    // The spell lists are mostly in the order of their K/S areas (both files
    // grow in name order), so the list after the one last found is tried
    // before the table.
    std::size_t next = 0;
    // A K/S table of its own, read afresh from skill.lst, so that theSkills is not disturbed.
    CSkill skills(Reporter(), m_file.Folder(), m_file.Opener());
    skills.OpenForEntries([&](const CSkillEntry& area) {
        if (area.m_spellList == 0 || area.m_name.empty())
            return;
        std::uint32_t place = 0;
        if (next < loaded.size() && (marks[next] & kFirst) && loaded[next].m_name.View() == area.m_name.View())
            place = static_cast<std::uint32_t>(next + 1);
        else
            place = places[slotOf(area.m_name)];
        if (place == 0) {
            // Room for several at once: a new folder misses every list.
            if (missing.empty())
                missing.reserve(8);
            missing.push_back(area.m_name);
            return;
        }
        marks[place - 1] |= kKept;
        next = place;
    });
    // In the K/S table's order, each name once.
    const auto byBytes = [](const CIndexName& a, const CIndexName& b) { return a.View() < b.View(); };
    std::sort(missing.begin(), missing.end(), byBytes);
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    // Second and later lists of a name, and lists whose K/S area lost its
    // flag, leave the index for this run; their records stay in the file.
    std::size_t to = 0;
    for (std::size_t from = 0; from < loaded.size(); ++from)
        if (marks[from] & kKept)
            loaded[to++] = loaded[from];
    loaded.resize(to);
    return missing;
}

void CSpell::CreateLists(const std::vector<CIndexName>& names) {
    // Every list is made empty; a store leaves the fields as they were.
    if (!names.empty())
        ClearFields();
    // The message for a list not made is put together on the stack: it is
    // needed only when the file takes no more.
    constexpr std::string_view kBefore = "The spell list of ", kAfter = " was not created.";
    std::array<char, kBefore.size() + CIndexName::kCapacity + kAfter.size()> notCreated;
    std::copy(kBefore.begin(), kBefore.end(), notCreated.begin());
    for (const CIndexName& name : names) {
        m_name = name.View();
        const auto after = std::copy(m_name.begin(), m_name.end(), notCreated.begin() + kBefore.size());
        const auto end = std::copy(kAfter.begin(), kAfter.end(), after);
        const auto size = static_cast<std::size_t>(end - notCreated.begin());
        const auto position = m_file.AppendPosition(std::string_view(notCreated.data(), size));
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
