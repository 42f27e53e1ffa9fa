#pragma once
// The K/S table (skill.lst) and its current K/S area record. A K/S area is
// a Knowledge/Skill area of the game: its name, trait, the attributes it is
// based on, its Heka, spell-list and cross-study properties and up to 16
// sub-areas. A new skill.lst is filled once from the raw file skills.lst.
//
// Record, 755 bytes, little-endian:
//   0 name text[40] (first byte zero: blank slot) | 40 trait char
//   41 attribute1 text[6] | 47 attribute2 text[6] | 53 hekaGenerating int16
//   55 spellList int16 | 57 crossStudies int16 | 59 hekaAttribute1 text[6]
//   65 hekaAttribute2 text[6] | 71 position int32 | 75 subAreas 16 x text[40]
//   715 crossStudy text[40]

#include "core/CSkillEntry.h"
#include "core/CTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace vantarrows {

class CSkill : public CTable<CSkill, CSkillEntry> {
public:
    static constexpr std::size_t kRecordSize = 755;
    static constexpr std::size_t kNameSize = 40;
    static constexpr std::size_t kAttributeSize = 6;
    static constexpr std::size_t kSubAreaCount = 16;
    static constexpr std::size_t kSubAreaSize = 40;

    explicit CSkill(CReporter& reporter, std::filesystem::path folder = ".",
                    CFileOpener& opener = CFileOpener::Disk());

    // Empties every record field but m_position.
    void ClearFields();
    // Empty when every text fits its field; otherwise what does not fit.
    std::string UnstorableField() const;

    std::string m_name;
    char m_trait = '\0';
    std::string m_attribute1;
    std::string m_attribute2;
    std::int16_t m_hekaGenerating = 0;
    std::int16_t m_spellList = 0;
    std::int16_t m_crossStudies = 0;
    std::string m_hekaAttribute1;
    std::string m_hekaAttribute2;
    std::int32_t m_position = 0;
    std::array<std::string, kSubAreaCount> m_subAreas;
    std::string m_crossStudy;

private:
    friend class CTable<CSkill, CSkillEntry>;
    static constexpr CTableStorage::CLayout kLayout{"skill.lst", "Cannot open skill.lst", 0, kRecordSize};
    static constexpr std::size_t kIndexBytes = 57; // name to spell-list flag
    static constexpr bool kReusesSlots = true;
    // A new skill.lst is filled by the import, so it is made under a
    // temporary name: a crash leaves no file (and the import runs again) or the whole one.
    static constexpr bool kFillsNewFile = true;

    void EncodeRecord(CRecordWriter& out) const;
    void DecodeRecord(CRecordReader& in);
    static CSkillEntry EntryFromRecord(std::span<const std::uint8_t> bytes, std::int32_t offset);
    CSkillEntry MakeEntry() const { return CSkillEntry{m_name, m_position, m_spellList}; }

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
