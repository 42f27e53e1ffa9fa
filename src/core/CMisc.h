#pragma once
// The race table (Misc.lst) and its current race: a name and 13 age
// brackets. The same file carries the two global options of character
// generation in a 2-byte header, which belong to the file, not to a race.
//
// File: byte 0 the low byte of "Added Steep Option", byte 1 that of
// "Sub-Area Specialization", then records from offset 2, so every record
// offset is 2 + 81 n. Record, 81 bytes, little-endian:
//   0 name text[25] (first byte zero: blank slot) | 25 position int32
//   29 ages 26 x int16: bracket k (1 to 13) runs from ages[2k-2] to ages[2k-1]

#include "core/CMiscEntry.h"
#include "core/CTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace vantarrows {

class CMisc : public CTable<CMisc, CMiscEntry> {
public:
    static constexpr std::size_t kHeaderSize = 2;
    static constexpr std::size_t kRecordSize = 81;
    static constexpr std::size_t kNameSize = 25;
    static constexpr std::size_t kBrackets = 13;
    static constexpr std::size_t kAgeCount = 2 * kBrackets;

    explicit CMisc(CReporter& reporter, std::filesystem::path folder = ".",
                   CFileOpener& opener = CFileOpener::Disk());

    // Writes the two options as the two header bytes and commits them.
    bool WriteHeader(std::string_view notDone = "The options were not saved.");

    // Empties the name and the ages; m_position and the options stay.
    void ClearFields();
    // Empty when the name fits its field; otherwise why it does not.
    std::string UnstorableField() const;

    std::int16_t m_addedSteepOption = 0;
    std::int16_t m_subAreaSpecialization = 0;
    std::string m_name;
    std::int32_t m_position = 0;
    std::array<std::int16_t, kAgeCount> m_ages{};

private:
    friend class CTable<CMisc, CMiscEntry>;
    static constexpr CTableStorage::CLayout kLayout{"Misc.lst", "Cannot open Misc.lst", kHeaderSize, kRecordSize};
    static constexpr std::size_t kIndexBytes = kNameSize; // the name
    static constexpr bool kReusesSlots = true;

    void EncodeRecord(CRecordWriter& out) const;
    void DecodeRecord(CRecordReader& in);
    static CMiscEntry EntryFromRecord(std::span<const std::uint8_t> bytes, std::int32_t offset);
    CMiscEntry MakeEntry() const { return CMiscEntry{m_name, m_position}; }

    void AfterOpen(ETableOpen mode, CTableStorage::EOpened how);
    void OnReopen() { m_cursor = First(); }
    // A file too short for its header gets one before its first record, so
    // that no record can stand where the options belong.
    bool PrepareStore();
};

extern template class CTable<CMisc, CMiscEntry>;

} // namespace vantarrows
