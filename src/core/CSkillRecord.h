#pragma once
// The record of one K/S area as skill.lst stores it. A K/S area is a
// Knowledge/Skill area of the game: its name, trait, the attributes it is
// based on, its Heka, spell-list and cross-study properties and up to 16
// sub-areas. The table, its editor, the data check and the readable data
// form all hold a K/S area as this value.
//
// Record, 755 bytes, little-endian:
//   0 name text[40] (first byte zero: blank slot) | 40 trait char
//   41 attribute1 text[6] | 47 attribute2 text[6] | 53 hekaGenerating int16
//   55 spellList int16 | 57 crossStudies int16 | 59 hekaAttribute1 text[6]
//   65 hekaAttribute2 text[6] | 71 position int32 | 75 subAreas 16 x text[40]
//   715 crossStudy text[40]

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vantarrows {

class CRecordReader;
class CRecordWriter;

struct CSkillRecord {
    static constexpr std::size_t kRecordSize = 755;
    static constexpr std::size_t kNameSize = 40;
    static constexpr std::size_t kAttributeSize = 6;
    static constexpr std::size_t kSubAreaCount = 16;
    static constexpr std::size_t kSubAreaSize = 40;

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

    bool operator==(const CSkillRecord&) const = default;

    // Empties every field but m_position.
    void ClearFields();
    // Empty when every text fits its field; otherwise what does not fit.
    std::string UnstorableField() const;

    void EncodeRecord(CRecordWriter& out) const;
    void DecodeRecord(CRecordReader& in);
};

} // namespace vantarrows
