#pragma once
// The record of one race as Misc.lst stores it: a name and 13 age brackets,
// which together cover one run of ages without gaps. The table, its editor,
// the data check and the readable data form all hold a race as this value.
//
// Record, 81 bytes, little-endian:
//   0 name text[25] (first byte zero: blank slot) | 25 position int32
//   29 ages 26 x int16: bracket k (0 to 12) runs from ages[2k] to ages[2k+1]

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vantarrows {

class CRecordReader;
class CRecordWriter;

struct CRaceRecord {
    static constexpr std::size_t kRecordSize = 81;
    static constexpr std::size_t kNameSize = 25;
    static constexpr std::size_t kBrackets = 13;
    static constexpr std::size_t kAgeCount = 2 * kBrackets;
    // No bracket begins or ends after this age.
    static constexpr int kOldest = 1000;

    using Ages = std::array<std::int16_t, kAgeCount>;

    struct CBounds {
        int min;
        int max;
    };

    std::string m_name;
    Ages m_ages{};
    std::int32_t m_position = 0;

    bool operator==(const CRaceRecord&) const = default;

    std::int16_t FirstAge(std::size_t bracket) const { return m_ages[2 * bracket]; }
    std::int16_t LastAge(std::size_t bracket) const { return m_ages[2 * bracket + 1]; }

    // The bounds of age i (0 to 25) from the ages before it: the first
    // bracket begins between 0 and kOldest, each bracket ends at or after its
    // beginning and at most at kOldest, and each begins one year after the
    // one before it ended.
    static CBounds AgeBounds(const Ages& ages, std::size_t i);

    // Empties every field but m_position.
    void ClearFields();
    // Empty when the name fits its field; otherwise why it does not.
    std::string UnstorableField() const;

    void EncodeRecord(CRecordWriter& out) const;
    void DecodeRecord(CRecordReader& in);
};

} // namespace vantarrows
