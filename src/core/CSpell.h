#pragma once
// The spell table (Spell.lst) and its current spell list: up to 21 spell
// names for each of ten levels ("Level 1" to "Level 9", then "Special"),
// named after the K/S area whose spell-list flag gives it. Whenever the table
// is loaded it is reconciled with skill.lst: it then holds exactly one spell
// list per flagged K/S area, the missing ones appended empty. Records are
// never deleted and there are no blank slots. Names are in dictionary order.
//
// Record, 8444 bytes, little-endian:
//   0 name text[40] | 40 position int32
//   44 spells 10 x 21 x text[40]: level L, slot j at 44 + 840 L + 40 j

#include "core/CDictionaryOrder.h"
#include "core/CSpellEntry.h"
#include "core/CTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace vantarrows {

class CSpell : public CTable<CSpell, CSpellEntry, CDictionaryOrder> {
public:
    static constexpr std::size_t kRecordSize = 8444;
    static constexpr std::size_t kNameSize = 40;
    static constexpr std::size_t kLevels = 10;
    static constexpr std::size_t kSlots = 21;
    static constexpr std::size_t kSpellSize = 40;
    // The level index of the "Special" spells.
    static constexpr std::size_t kSpecialLevel = 9;

    using Level = std::array<std::string, kSlots>;

    explicit CSpell(CReporter& reporter, std::filesystem::path folder = ".",
                    CFileOpener& opener = CFileOpener::Disk());

    // Empties every record field but m_position.
    void ClearFields();
    // Empty when every text fits its field; otherwise what does not fit.
    std::string UnstorableField() const;

    std::string m_name;
    std::int32_t m_position = 0;
    std::array<Level, kLevels> m_spells;

private:
    friend class CTable<CSpell, CSpellEntry, CDictionaryOrder>;
    static constexpr CTableStorage::CLayout kLayout{"Spell.lst", "Cannot open spell.lst", 0, kRecordSize};
    static constexpr std::size_t kIndexBytes = kNameSize; // the name
    static constexpr bool kReusesSlots = false;

    void EncodeRecord(CRecordWriter& out) const;
    void DecodeRecord(CRecordReader& in);
    static CSpellEntry EntryFromRecord(std::span<const std::uint8_t> bytes, std::int32_t offset);
    CSpellEntry MakeEntry() const { return CSpellEntry{m_name, m_position}; }

    void AfterOpen(ETableOpen mode, CTableStorage::EOpened how);
    void OnReopen() { m_cursor = First(); }
    // Aligns the spell lists with the flagged K/S areas of skill.lst.
    void Reconcile();
};

extern template class CTable<CSpell, CSpellEntry, CDictionaryOrder>;

} // namespace vantarrows
