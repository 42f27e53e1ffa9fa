/*
 * Decodes a record field by field. Each getter gets its bytes from Take, which moves the shared
 * offset on, so the calls must follow the record's layout. A field that would pass the end throws
 * and leaves the offset where it was.
 */
#include "core/CRecordReader.h"

#include <cstring>
#include <stdexcept>

namespace vantarrows {

std::span<const std::uint8_t> CRecordReader::Take(std::size_t count) {
    // Compared with the bytes left, since m_offset + count could wrap for a huge count; m_offset
    // never exceeds the size.
    if (count > m_bytes.size() - m_offset)
        throw std::out_of_range("record layout runs past the end of the record");
    auto field = m_bytes.subspan(m_offset, count);
    m_offset += count;
    return field;
}

std::int16_t CRecordReader::GetInt16() {
    const auto field = Take(2);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(field[0] | (field[1] << 8)));
}

std::int32_t CRecordReader::GetInt32() {
    const auto field = Take(4);
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(field[i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

char CRecordReader::GetChar() {
    return static_cast<char>(Take(1)[0]);
}

std::string CRecordReader::GetText(std::size_t size) {
    return std::string(GetTextView(size));
}

std::string_view CRecordReader::GetTextView(std::size_t size) {
    const auto field = Take(size);
    // Most text fields of most records are empty.
    if (size == 0 || field[0] == 0)
        return {};
    const auto* begin = field.data();
    // For size 25 with no zero in the first 24 bytes, the length is 24, whatever the last byte
    // holds.
    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(begin, 0, size - 1));
    const std::size_t length = zero ? static_cast<std::size_t>(zero - begin) : size - 1;
    return std::string_view(reinterpret_cast<const char*>(begin), length);
}

} // namespace vantarrows
