#pragma once
// The record of one vocation as voc.lst stores it: name, trait, SEC range
// and starting SEC, race, the Boating option (Boating instead of Riding) and
// up to 40 K/S areas with the Steep each gives. The table, its editor, the
// data check and the readable data form all hold a vocation as this value.
//
// Record, 1753 bytes, little-endian; the position comes last:
//   0 name text[40] (first byte zero: blank slot) | 40 trait char
//   41 secMin int16 | 43 secMax int16 | 45 secStart int16 | 47 race text[20]
//   67 boating int16 | 69 ksNames 40 x text[40] | 1669 ksSteep 40 x int16
//   1749 position int32

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vantarrows {

class CRecordReader;
class CRecordWriter;

struct CVocRecord {
    static constexpr std::size_t kRecordSize = 1753;
    static constexpr std::size_t kNameSize = 40;
    static constexpr std::size_t kRaceSize = 20;
    static constexpr std::size_t kKSCount = 40;
    static constexpr std::size_t kKSNameSize = 40;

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

    bool operator==(const CVocRecord&) const = default;

    // Empties every field but m_position (a field added here is emptied there too).
    void ClearFields();
    // Empty when every text fits its field; otherwise what does not fit.
    std::string UnstorableField() const;
    // The slots in use: those up to the last with a name or a Steep.
    std::size_t UsedSlots() const;

    void EncodeRecord(CRecordWriter& out) const;
    void DecodeRecord(CRecordReader& in);
};

} // namespace vantarrows
