#pragma once
// The vocation table (voc.lst) and its current vocation: name, trait, SEC
// range and starting SEC, race, the Boating option (Boating instead of
// Riding) and up to 40 K/S areas with the Steep each gives.
//
// Record, 1753 bytes, little-endian; the position comes last:
//   0 name text[40] (first byte zero: blank slot) | 40 trait char
//   41 secMin int16 | 43 secMax int16 | 45 secStart int16 | 47 race text[20]
//   67 boating int16 | 69 ksNames 40 x text[40] | 1669 ksSteep 40 x int16
//   1749 position int32

#include "core/CTable.h"
#include "core/CVocEntry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace vantarrows {

class CVoc : public CTable<CVoc, CVocEntry> {
public:
    static constexpr std::size_t kRecordSize = 1753;
    static constexpr std::size_t kNameSize = 40;
    static constexpr std::size_t kRaceSize = 20;
    static constexpr std::size_t kKSCount = 40;
    static constexpr std::size_t kKSNameSize = 40;

    explicit CVoc(CReporter& reporter, std::filesystem::path folder = ".",
                  CFileOpener& opener = CFileOpener::Disk());

    // Empties every record field but m_position.
    void ClearFields();
    // Empty when every text fits its field; otherwise what does not fit.
    std::string UnstorableField() const;

    std::string m_name;
    char m_trait = '\0';
    std::int16_t m_secMin = 0;
    std::int16_t m_secMax = 0;
    std::int16_t m_secStart = 0;
    std::string m_race;
    std::int16_t m_boating = 0;
    std::array<std::string, kKSCount> m_ksNames;
    std::array<std::int16_t, kKSCount> m_ksSteep{};
    std::int32_t m_position = 0;

private:
    friend class CTable<CVoc, CVocEntry>;
    static constexpr CTableStorage::CLayout kLayout{"voc.lst", "Cannot open file.", 0, kRecordSize};
    static constexpr std::size_t kIndexBytes = 45; // name to SEC range
    static constexpr bool kReusesSlots = true;

    void EncodeRecord(CRecordWriter& out) const;
    void DecodeRecord(CRecordReader& in);
    static CVocEntry EntryFromRecord(std::span<const std::uint8_t> bytes, std::int32_t offset);
    CVocEntry MakeEntry() const { return CVocEntry{m_name, m_secMin, m_secMax, m_trait, m_position}; }

    // The first opening makes the first vocation current; later ones leave
    // the cursor where the last screen left it.
    void AfterOpen(ETableOpen mode, CTableStorage::EOpened how);
};

extern template class CTable<CVoc, CVocEntry>;

} // namespace vantarrows
