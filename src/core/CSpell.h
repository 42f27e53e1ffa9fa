#pragma once
// The spell table (Spell.lst) and its current spell list, whose record
// fields it holds as a CSpellRecord. A spell list is named after the K/S area
// whose spell-list flag gives it. Whenever the table is loaded it is
// reconciled with skill.lst: it then holds exactly one spell list per flagged
// K/S area, the missing ones appended empty. Records are never deleted and
// there are no blank slots. Names are in dictionary order.

#include "core/CDictionaryOrder.h"
#include "core/CSpellEntry.h"
#include "core/CSpellRecord.h"
#include "core/CTable.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace vantarrows {

class CSpell : public CTable<CSpell, CSpellEntry, CDictionaryOrder>, public CSpellRecord {
public:
    using Record = CSpellRecord;

    explicit CSpell(CReporter& reporter, std::filesystem::path folder = ".",
                    CFileOpener& opener = CFileOpener::Disk());

private:
    friend class CTable<CSpell, CSpellEntry, CDictionaryOrder>;
    static constexpr CTableStorage::CLayout kLayout{"Spell.lst", "Cannot open spell.lst", 0, kRecordSize};
    static constexpr std::size_t kIndexBytes = kNameSize; // the name
    static constexpr bool kReusesSlots = false;

    CSpellEntry EntryFromRecord(std::span<const std::uint8_t> bytes, std::int32_t offset);
    CSpellEntry MakeEntry() const { return CSpellEntry{m_names.Add(m_name), m_position}; }

    void AfterOpen(ETableOpen mode, CTableStorage::EOpened how);
    void OnReopen() { m_cursor = First(); }
    // Aligns the spell lists read (in file order) with the flagged K/S areas
    // of skill.lst: keeps the first list of each flagged name and drops the
    // others, before they are indexed. Gives the flagged names that have no
    // list, in the K/S table's order.
    std::vector<CIndexName> KeepFlagged(std::vector<CSpellEntry>& loaded);
    // Appends an empty spell list for each name and indexes it.
    void CreateLists(const std::vector<CIndexName>& names);

    // The names the entries point at.
    mutable CSpellNames m_names;
};

extern template class CTable<CSpell, CSpellEntry, CDictionaryOrder>;

} // namespace vantarrows
