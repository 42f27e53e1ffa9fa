/*
 * Turns the raw byte stream of areas into CRawSkill values and back. Read drives a CReader, whose
 * Next takes one area per call through Token and Int16; these draw on a 4096-byte buffer that Fill
 * renews once it is used up, so a name or number may straddle two fills. Two flags end the work:
 * m_fileEnded stops further file reads, while m_ended stops further areas and makes Complete
 * false.
 */
#include "core/CRawSkillFile.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vantarrows {

bool CRawSkillFile::CReader::Fill() {
    if (m_fileEnded)
        return false;
    // Overwrites the buffer from its start, so callers come here only when every byte in it is
    // used. A failed read leaves m_at equal to m_filled, and later calls keep returning false.
    const auto got = m_file.ReadAt(m_offset, m_buffer);
    if (!got || *got == 0) {
        m_fileEnded = true;
        return false;
    }
    m_offset += static_cast<std::int64_t>(*got);
    m_filled = *got;
    m_at = 0;
    return true;
}

bool CRawSkillFile::CReader::Byte(std::uint8_t& byte) {
    if (m_at == m_filled && !Fill())
        return false;
    byte = m_buffer[m_at++];
    return true;
}

bool CRawSkillFile::CReader::Token(std::string& token) {
    token.clear();
    for (;;) {
        if (m_at == m_filled && !Fill())
            return false;
        const auto* begin = m_buffer.data() + m_at;
        const std::size_t left = m_filled - m_at;
        const auto* end = static_cast<const std::uint8_t*>(std::memchr(begin, ';', left));
        const std::size_t length = end ? static_cast<std::size_t>(end - begin) : left;
        // The token never grows past the limit, so the subtraction cannot wrap. A 300-byte name
        // keeps 255 bytes, while m_at still moves on past its ';'.
        token.append(reinterpret_cast<const char*>(begin), std::min(length, kTokenLimit - token.size()));
        m_at += end ? length + 1 : length;
        if (end)
            return true;
    }
}

bool CRawSkillFile::CReader::Int16(std::int16_t& value) {
    std::uint8_t low = 0;
    std::uint8_t high = 0;
    if (!Byte(low) || !Byte(high))
        return false;
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
    return true;
}

bool CRawSkillFile::CReader::Next(CRawSkill& area) {
    if (m_ended || m_place == kAreaCount)
        return false;
    if (!Token(area.m_name)) {
        m_ended = true;
        return false;
    }
    std::int16_t count = 0;
    const std::array<std::int16_t*, 8> numbers = {&area.m_attributeCode1, &area.m_attributeCode2, &area.m_spellList,
                                                  &area.m_hekaGenerating, &area.m_hekaCode1, &area.m_hekaCode2,
                                                  &area.m_crossStudyIndex, &count};
    // Numbers split between two fills take the byte-by-byte path below, which gives the same
    // values.
    if (m_filled - m_at >= 2 * numbers.size()) {
        // All eight in the buffer (as they mostly are): taken at once.
        const std::uint8_t* bytes = m_buffer.data() + m_at;
        for (std::size_t k = 0; k < numbers.size(); ++k)
            *numbers[k] = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8)));
        m_at += 2 * numbers.size();
    } else {
        for (auto* number : numbers)
            if (!Int16(*number)) {
                m_ended = true;
                return false;
            }
    }
    std::size_t emptyAfterEnd = 0;
    std::size_t taken = 0;
    // Only the last 16 names read count, so they are kept in a ring. Past
    // the end of the file only empty names follow; the last 16 are all that count.
    for (int k = 0; k < count && emptyAfterEnd < kKeptSubAreas; ++k) {
        std::string& subArea = m_kept[taken++ % kKeptSubAreas];
        if (!m_ended && !Token(subArea))
            m_ended = true;
        if (m_ended) {
            // Drops the part of a name read before the file ended, and any older text in this
            // slot.
            subArea.clear();
            ++emptyAfterEnd;
        }
    }
    // With 20 names taken, first is 4: slots 4 to 15 and then 0 to 3 hold names 4 to 19 in file
    // order.
    const std::size_t first = taken > kKeptSubAreas ? taken - kKeptSubAreas : 0;
    area.m_subAreas.resize(taken - first);
    // Swapping hands the old strings of area to the ring, where Token clears them and uses their
    // room again.
    for (std::size_t k = first; k < taken; ++k)
        area.m_subAreas[k - first].swap(m_kept[k % kKeptSubAreas]);
    // Counted even when its sub-areas were cut off; m_ended then keeps Complete false.
    ++m_place;
    return true;
}

CRawSkillFile::CResult CRawSkillFile::Read(CTableFile& file) {
    CResult result;
    result.m_areas.reserve(kAreaCount);
    CReader reader(file);
    CRawSkill area;
    while (reader.Next(area))
        result.m_areas.push_back(area);
    result.m_complete = reader.Complete();
    return result;
}

std::vector<std::uint8_t> CRawSkillFile::Encode(const std::vector<CRawSkill>& areas) {
    std::vector<std::uint8_t> bytes;
    auto token = [&bytes](const std::string& text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(';');
    };
    auto number = [&bytes](std::int16_t value) {
        const auto bits = static_cast<std::uint16_t>(value);
        bytes.push_back(static_cast<std::uint8_t>(bits & 0xFFu));
        bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
    };
    for (const auto& area : areas) {
        token(area.m_name);
        for (const auto value : {area.m_attributeCode1, area.m_attributeCode2, area.m_spellList, area.m_hekaGenerating,
                                 area.m_hekaCode1, area.m_hekaCode2, area.m_crossStudyIndex})
            number(value);
        number(static_cast<std::int16_t>(area.m_subAreas.size()));
        for (const auto& subArea : area.m_subAreas)
            token(subArea);
    }
    return bytes;
}

char CRawSkillFile::TraitOfPlace(int place) {
    // Places count from 0: 64 is the last 'M', 65 to 112 are 'P', and 113 onward are 'S'.
    return place < kMentalCount ? 'M' : place < kMentalCount + kPhysicalCount ? 'P' : 'S';
}

} // namespace vantarrows
