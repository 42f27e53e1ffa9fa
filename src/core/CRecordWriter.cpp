#include "core/CRecordWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace vantarrows {

std::span<std::uint8_t> CRecordWriter::Take(std::size_t count) {
    if (count > m_bytes.size() - m_offset)
        throw std::out_of_range("record layout runs past the end of the record");
    auto field = m_bytes.subspan(m_offset, count);
    m_offset += count;
    return field;
}

void CRecordWriter::PutInt16(std::int16_t value) {
    // Written here rather than as a run of one, which would keep the value
    // in memory in a build that checks every access.
    auto field = Take(2);
    const auto bits = static_cast<std::uint16_t>(value);
    field[0] = static_cast<std::uint8_t>(bits & 0xFFu);
    field[1] = static_cast<std::uint8_t>(bits >> 8);
}

void CRecordWriter::PutInt16s(std::span<const std::int16_t> values) {
    // One field for them all, so that a run of values is checked against
    // the record's end once.
    auto field = Take(2 * values.size());
    // A little-endian machine holds the values as the record does: they are
    // copied at once.
    if constexpr (std::endian::native == std::endian::little) {
        if (!values.empty())
            std::memcpy(field.data(), values.data(), field.size());
    } else {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const auto bits = static_cast<std::uint16_t>(values[i]);
            field[2 * i] = static_cast<std::uint8_t>(bits & 0xFFu);
            field[2 * i + 1] = static_cast<std::uint8_t>(bits >> 8);
        }
    }
}

void CRecordWriter::PutInt32(std::int32_t value) {
    auto field = Take(4);
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        field[i] = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFFu);
}

void CRecordWriter::PutChar(char value) {
    Take(1)[0] = static_cast<std::uint8_t>(value);
}

void CRecordWriter::PutText(std::string_view text, std::size_t size) {
    FillText(Take(size), text);
}

void CRecordWriter::PutTexts(std::span<const std::string> texts, std::size_t size) {
    const auto fields = Take(texts.size() * size);
    for (std::size_t k = 0; k < texts.size(); ++k)
        FillText(fields.subspan(k * size, size), texts[k]);
}

void CRecordWriter::FillText(std::span<std::uint8_t> field, std::string_view text) const {
    const std::size_t size = field.size();
    if (size == 0)
        return;
    // The text up to its first zero byte, at most size - 1 bytes of it (as
    // FittedText keeps it); most texts of a record are empty. (A plain
    // comparison rather than std::min, whose references to the two values
    // keep them in memory in a build that checks every access.)
    std::size_t kept = text.size() < size ? text.size() : size - 1;
    if (kept != 0) {
        if (const void* zero = std::memchr(text.data(), 0, kept))
            kept = static_cast<std::size_t>(static_cast<const char*>(zero) - text.data());
        if (kept != 0)
            std::memcpy(field.data(), text.data(), kept);
    }
    if (!m_zeroed)
        std::memset(field.data() + kept, 0, size - kept);
}

void CRecordWriter::PutZeros(std::size_t size) {
    const auto field = Take(size);
    if (!m_zeroed && size != 0)
        std::memset(field.data(), 0, size);
}

std::string_view FittedText(std::string_view text, std::size_t size) {
    if (size == 0)
        return {};
    // Found through the bytes themselves, as FillText does: a member call on
    // the view would keep it on the stack, which a sanitizer build then
    // guards at every call.
    const std::size_t most = text.size() < size - 1 ? text.size() : size - 1;
    const void* zero = most == 0 ? nullptr : std::memchr(text.data(), 0, most);
    return {text.data(), zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text.data()) : most};
}

std::string WhyTextDoesNotFit(std::string_view label, std::string_view text, std::size_t size) {
    if (TextFits(text, size))
        return {};
    if (text.find('\0') != std::string_view::npos)
        return "the " + std::string(label) + " holds a zero byte";
    if (size == 0 || text.size() > size - 1)
        return "the " + std::string(label) + " has more than " +
               std::to_string(size == 0 ? 0 : size - 1) + " characters";
    return {};
}

} // namespace vantarrows
