#pragma once
// The K/S table (skill.lst) and its current K/S area, whose record fields it
// holds as a CSkillRecord. A new skill.lst is filled once from the raw file
// skills.lst.

#include "core/CIndexName.h"
#include "core/CSkillRecord.h"
#include "core/CTable.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vantarrows {

// An index entry of the K/S table, with the record's spell-list flag as it
// was when the entry was made.
struct CSkillEntry : CIndexEntry {
    std::int16_t m_spellList = 0;
};

class CSkill : public CTable<CSkill, CSkillEntry>, public CSkillRecord {
public:
    using Record = CSkillRecord;
    using CTable::CTable;

private:
    friend class CTable<CSkill, CSkillEntry>;
    static constexpr CTableStorage::CLayout kLayout{"skill.lst", "Cannot open skill.lst", 0, kRecordSize};
    static constexpr std::size_t kSpellListOffset = 55;
    static constexpr std::size_t kIndexBytes = kSpellListOffset + 2; // name to spell-list flag
    static constexpr bool kReusesSlots = true;
    // A new skill.lst is filled by the import, so it is made under a
    // temporary name: a crash leaves no file (and the import runs again) or the whole one.
    static constexpr bool kFillsNewFile = true;

    static CSkillEntry EntryFromRecord(std::span<const std::uint8_t> bytes, std::int32_t offset);
    CSkillEntry MakeEntry() const { return CSkillEntry{{m_name, m_position}, m_spellList}; }

    void AfterOpen(ETableOpen mode, CTableStorage::EOpened how);
    bool OnLoadMemoryError();
    // Fills the new, empty skill.lst from skills.lst and gives it its name.
    // A skills.lst that is there but cannot be read leaves no skill.lst, so
    // that the import runs again once it is mended.
    void ImportRaw();

    bool m_memoryErrorShown = false;
};

extern template class CTable<CSkill, CSkillEntry>;

} // namespace vantarrows
