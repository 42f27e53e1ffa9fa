#pragma once
// The record of one spell list as Spell.lst stores it: the name of its K/S
// area and up to 21 spell names for each of ten levels ("Level 1" to
// "Level 9", then "Special"). The table, its editor, the data check and the
// readable data form all hold a spell list as this value.
//
// Record, 8444 bytes, little-endian:
//   0 name text[40] | 40 position int32
//   44 spells 10 x 21 x text[40]: level L, slot j at 44 + 840 L + 40 j

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vantarrows {

class CRecordReader;
class CRecordWriter;

struct CSpellRecord {
    static constexpr std::size_t kRecordSize = 8444;
    static constexpr std::size_t kNameSize = 40;
    static constexpr std::size_t kLevels = 10;
    static constexpr std::size_t kSlots = 21;
    static constexpr std::size_t kSpellSize = 40;
    // The level index of the "Special" spells.
    static constexpr std::size_t kSpecialLevel = 9;

    using Level = std::array<std::string, kSlots>;

    std::string m_name;
    std::int32_t m_position = 0;
    std::array<Level, kLevels> m_spells;

    bool operator==(const CSpellRecord&) const = default;

    // Empties every field but m_position.
    void ClearFields();
    // Empty when every text fits its field; otherwise what does not fit.
    std::string UnstorableField() const;
    // True when no level has a spell to offer (every reader stops at a
    // level's first empty name).
    bool HasNoSpells() const;

    void EncodeRecord(CRecordWriter& out) const;
    void DecodeRecord(CRecordReader& in);
};

} // namespace vantarrows
