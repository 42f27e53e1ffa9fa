#pragma once
// Writes the fields of one fixed-size record into its bytes: integers
// little-endian two's complement, a text as a fixed field ending in a zero
// byte, nothing between fields.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantarrows {

class CRecordWriter {
public:
    // Whether the bytes are all zero before the first field is put: a writer
    // over zeroed bytes leaves the zeros of each field where they are.
    enum class EStart { Any, Zeroed };

    explicit CRecordWriter(std::span<std::uint8_t> bytes, EStart start = EStart::Any)
        : m_bytes(bytes), m_zeroed(start == EStart::Zeroed) {}

    void PutInt16(std::int16_t value);
    // The values one after the other, each as PutInt16 puts it.
    void PutInt16s(std::span<const std::int16_t> values);
    void PutInt32(std::int32_t value);
    void PutChar(char value);
    // Exactly size bytes: at most size - 1 bytes of the text (up to its first
    // zero byte), then zeros to the end of the field.
    void PutText(std::string_view text, std::size_t size);
    // The texts one after the other, each as PutText puts it in size bytes.
    void PutTexts(std::span<const std::string> texts, std::size_t size);
    // Exactly size zero bytes, as empty texts of that many bytes in all.
    void PutZeros(std::size_t size);

    std::size_t Offset() const { return m_offset; }

private:
    std::span<std::uint8_t> Take(std::size_t count);
    // Fills a field of a text, as PutText describes.
    void FillText(std::span<std::uint8_t> field, std::string_view text) const;

    std::span<std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
    bool m_zeroed;
};

// What a field of size bytes keeps of the text: at most size - 1 bytes, up
// to its first zero byte. A record read back gives exactly this text.
std::string_view FittedText(std::string_view text, std::size_t size);
// Whether a field of size bytes holds the text (with its ending zero).
// Here, so that a record's many fields are looked over without a call each.
inline bool TextFits(std::string_view text, std::size_t size) {
    return size > 0 && text.size() <= size - 1 && text.find('\0') == std::string_view::npos;
}
// Empty when the text fits a field of size bytes; otherwise why it does not
// ("the name has more than 39 characters"), label naming the field.
std::string WhyTextDoesNotFit(std::string_view label, std::string_view text, std::size_t size);

} // namespace vantarrows
