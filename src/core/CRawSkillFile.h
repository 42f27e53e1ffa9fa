#pragma once
// The raw K/S import file skills.lst, read once to fill a new skill.lst.
// It holds the game's 155 K/S areas as a byte stream: a token is every byte
// up to the next ';' (line breaks included), integers are 16-bit
// little-endian. Per area: name token, attribute codes 1 and 2, spell-list
// flag, Heka flag, Heka codes 1 and 2, cross-study index, sub-area count N,
// then N sub-area tokens. The place of an area in the file decides its
// trait: the first 65 are Mental, the next 48 Physical, the last 42 Spiritual.

#include "core/CTableFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantarrows {

struct CRawSkill {
    std::string m_name;
    std::int16_t m_attributeCode1 = 0;
    std::int16_t m_attributeCode2 = 0;
    std::int16_t m_spellList = 0;
    std::int16_t m_hekaGenerating = 0;
    std::int16_t m_hekaCode1 = 0;
    std::int16_t m_hekaCode2 = 0;
    std::int16_t m_crossStudyIndex = 0;
    // The sub-area names in file order; only the last 16 read are kept,
    // since only those reach the record.
    std::vector<std::string> m_subAreas;
};

class CRawSkillFile {
public:
    static constexpr int kAreaCount = 155;
    static constexpr int kMentalCount = 65;
    static constexpr int kPhysicalCount = 48;
    static constexpr int kSpiritualCount = 42;
    static constexpr std::size_t kKeptSubAreas = 16;
    // Longer tokens are cut to this many bytes; the rest up to the ';' is skipped.
    static constexpr std::size_t kTokenLimit = 255;

    struct CResult {
        std::vector<CRawSkill> m_areas; // at most 155
        bool m_complete = false;        // all 155 areas were read whole
    };

    // Reads the areas in file order. An area whose name or numbers run past
    // the end of the file is left out, and the reading ends there; a sub-area
    // name cut off by the end of the file is taken as empty, as is a read error.
    static CResult Read(CTableFile& file);

    class CReader;

    // The bytes of a raw file holding the areas as given, the sub-area names
    // in the order of m_subAreas (which the import reverses). The texts must
    // hold no ';'.
    static std::vector<std::uint8_t> Encode(const std::vector<CRawSkill>& areas);

    // The trait letter of the area at a place in the file.
    static char TraitOfPlace(int place);
};

// Reads the areas one after another, as Read does, into one area whose
// texts keep their room from one area to the next.
class CRawSkillFile::CReader {
public:
    explicit CReader(CTableFile& file) : m_file(file) {}

    // The next area into area; false when there is none (the file ended
    // before its name and numbers, or an area before was cut off by the end,
    // or all 155 were read).
    bool Next(CRawSkill& area);
    // All 155 areas were read whole.
    bool Complete() const { return m_place == kAreaCount && !m_ended; }
    // How many areas Next has given.
    int Count() const { return m_place; }

private:
    // The bytes up to the next ';' into token, cut to the token limit; false
    // when the file ends before its ';'.
    bool Token(std::string& token);
    bool Int16(std::int16_t& value);
    bool Byte(std::uint8_t& byte);
    // The next bytes of the file into the buffer; false at its end or on a
    // read error, from then on.
    bool Fill();

    CTableFile& m_file;
    std::array<std::uint8_t, 4096> m_buffer{};
    std::size_t m_at = 0;
    std::size_t m_filled = 0;
    std::int64_t m_offset = 0;
    bool m_fileEnded = false;
    // The last sub-area names read, as a ring.
    std::array<std::string, kKeptSubAreas> m_kept;
    int m_place = 0;
    bool m_ended = false;
};

} // namespace vantarrows
