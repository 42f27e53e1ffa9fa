#pragma once
// The race table (Misc.lst) and its current race, whose record fields it
// holds as a CRaceRecord. The same file carries the two global options of
// character generation in a 2-byte header, which belong to the file, not to
// a race.
//
// File: byte 0 the low byte of "Added Steep Option", byte 1 that of
// "Sub-Area Specialization", then records from offset 2, so every record
// offset is 2 + 81 n.

#include "core/CMiscEntry.h"
#include "core/CRaceRecord.h"
#include "core/CTable.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace vantarrows {

class CMisc : public CTable<CMisc, CMiscEntry>, public CRaceRecord {
public:
    static constexpr std::size_t kHeaderSize = 2;

    explicit CMisc(CReporter& reporter, std::filesystem::path folder = ".",
                   CFileOpener& opener = CFileOpener::Disk());

    // Writes the two options as the two header bytes and commits them.
    bool WriteHeader(std::string_view notDone = "The options were not saved.");

    // The options; ClearFields leaves them as they are.
    std::int16_t m_addedSteepOption = 0;
    std::int16_t m_subAreaSpecialization = 0;

private:
    friend class CTable<CMisc, CMiscEntry>;
    static constexpr CTableStorage::CLayout kLayout{"Misc.lst", "Cannot open Misc.lst", kHeaderSize, kRecordSize};
    static constexpr std::size_t kIndexBytes = kNameSize; // the name
    static constexpr bool kReusesSlots = true;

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
