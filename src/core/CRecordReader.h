#pragma once
// Reads the fields of one fixed-size record from its bytes, the reverse of
// CRecordWriter. A text ends at its first zero byte; a text field with no
// zero byte gives its first size - 1 bytes, so that it can be stored again.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantarrows {

class CRecordReader {
public:
    explicit CRecordReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::int16_t GetInt16();
    std::int32_t GetInt32();
    char GetChar();
    std::string GetText(std::size_t size);
    // The same text, pointing into the record bytes.
    std::string_view GetTextView(std::size_t size);
    void Skip(std::size_t count) { Take(count); }

    std::size_t Offset() const { return m_offset; }

private:
    std::span<const std::uint8_t> Take(std::size_t count);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
};

} // namespace vantarrows
