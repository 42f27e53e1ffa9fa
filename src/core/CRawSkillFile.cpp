#include "core/CRawSkillFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace vantarrows {

namespace {

// Sequential reading of the raw file through a buffer.
class CByteSource {
public:
    explicit CByteSource(CTableFile& file) : m_file(file) {}

    std::optional<std::uint8_t> Next() {
        if (m_at == m_filled && !Fill())
            return std::nullopt;
        return m_buffer[m_at++];
    }

    // A token up to the next ';', cut to the token limit; empty when the
    // file ends before its ';'.
    std::optional<std::string> Token() {
        std::string token;
        for (;;) {
            if (m_at == m_filled && !Fill())
                return std::nullopt;
            const auto* begin = m_buffer.data() + m_at;
            const std::size_t left = m_filled - m_at;
            const auto* end = static_cast<const std::uint8_t*>(std::memchr(begin, ';', left));
            const std::size_t length = end ? static_cast<std::size_t>(end - begin) : left;
            token.append(reinterpret_cast<const char*>(begin),
                         std::min(length, CRawSkillFile::kTokenLimit - token.size()));
            m_at += end ? length + 1 : length;
            if (end)
                return token;
        }
    }

    std::optional<std::int16_t> Int16() {
        const auto low = Next();
        if (!low)
            return std::nullopt;
        const auto high = Next();
        if (!high)
            return std::nullopt;
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(*low | (*high << 8)));
    }

private:
    // The next bytes of the file into the buffer; false at its end or on a
    // read error, from then on.
    bool Fill() {
        if (m_ended)
            return false;
        const auto got = m_file.ReadAt(m_offset, m_buffer);
        if (!got || *got == 0) {
            m_ended = true;
            return false;
        }
        m_offset += static_cast<std::int64_t>(*got);
        m_filled = *got;
        m_at = 0;
        return true;
    }

    CTableFile& m_file;
    std::array<std::uint8_t, 4096> m_buffer{};
    std::size_t m_at = 0;
    std::size_t m_filled = 0;
    std::int64_t m_offset = 0;
    bool m_ended = false;
};

} // namespace

CRawSkillFile::CResult CRawSkillFile::Read(CTableFile& file) {
    CResult result;
    result.m_areas.reserve(kAreaCount);
    CByteSource source(file);
    for (int place = 0; place < kAreaCount; ++place) {
        CRawSkill area;
        auto name = source.Token();
        if (!name)
            return result;
        area.m_name = std::move(*name);
        std::int16_t count = 0;
        const std::array<std::int16_t*, 8> numbers = {
            &area.m_attributeCode1, &area.m_attributeCode2, &area.m_spellList, &area.m_hekaGenerating,
            &area.m_hekaCode1,      &area.m_hekaCode2,      &area.m_crossStudyIndex, &count};
        for (auto* number : numbers) {
            const auto value = source.Int16();
            if (!value)
                return result;
            *number = *value;
        }
        bool ended = false;
        std::size_t emptyAfterEnd = 0;
        // Only the last 16 names read count, so they are kept in a ring.
        std::array<std::string, kKeptSubAreas> kept;
        std::size_t taken = 0;
        // Past the end of the file only empty names follow; the last 16 are all that count.
        for (int k = 0; k < count && emptyAfterEnd < kKeptSubAreas; ++k) {
            std::optional<std::string> subArea;
            if (!ended) {
                subArea = source.Token();
                ended = !subArea;
            }
            if (ended)
                ++emptyAfterEnd;
            kept[taken++ % kKeptSubAreas] = subArea ? std::move(*subArea) : std::string();
        }
        const std::size_t first = taken > kKeptSubAreas ? taken - kKeptSubAreas : 0;
        area.m_subAreas.reserve(taken - first);
        for (std::size_t k = first; k < taken; ++k)
            area.m_subAreas.push_back(std::move(kept[k % kKeptSubAreas]));
        result.m_areas.push_back(std::move(area));
        if (ended)
            return result;
    }
    result.m_complete = true;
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
    return place < kMentalCount ? 'M' : place < kMentalCount + kPhysicalCount ? 'P' : 'S';
}

} // namespace vantarrows
