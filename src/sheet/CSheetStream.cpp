#include "sheet/CSheetStream.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <ostream>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantarrows {

namespace {

// The room of the last sheet's text, lent to the next one on the same thread.
thread_local std::vector<char> tl_spareText;

std::vector<char> BorrowRoom() {
    std::vector<char> text;
    text.swap(tl_spareText);
    return text;
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// True when one of the eight bytes is a line feed or above ASCII: the bytes
// that are written otherwise than as they are.
bool HoldsSpecial(std::uint64_t word) {
    const std::uint64_t feeds = word ^ (kEveryByte * '\n');
    // A byte of feeds is zero where word held a line feed.
    return (((feeds - kEveryByte) & ~feeds) | word) & kHighBits;
}

} // namespace

CSheetStream::CSheetStream(std::ostream& out) : m_out(&out), m_text(BorrowRoom()) {}

CSheetStream::CSheetStream(std::string& into) : m_into(&into), m_text(BorrowRoom()) {}

CSheetStream::~CSheetStream() {
    if (m_text.size() > tl_spareText.size())
        tl_spareText.swap(m_text);
}

void CSheetStream::Grow(std::size_t n) {
    m_text.resize(std::max<std::size_t>({m_size + n, 2 * m_text.size(), 8192}));
}

void CSheetStream::Flush() {
    if (m_size == 0)
        return;
    std::string encoded;
    std::string& bytes = m_into ? *m_into : encoded;
    const std::size_t start = bytes.size();
    // At most two bytes for each: a line end, or a letter above ASCII.
    bytes.resize(start + 2 * m_size);
    char* to = bytes.data() + start;
    const char* const begin = m_text.data();
    const char* at = begin;
    const char* const end = at + m_size;
    while (at != end) {
#if defined(__SSE2__)
        // Sixteen bytes at a time while they all stand for themselves; a
        // block is stored whole even where it holds another byte, since
        // what follows that byte overwrites the rest (a text of n bytes has
        // room for 2n).
        while (end - at >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const auto special = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(block, _mm_cmpeq_epi8(block, _mm_set1_epi8('\n')))));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), block);
            if (special != 0) {
                const auto plain = static_cast<std::size_t>(__builtin_ctz(special));
                at += plain;
                to += plain;
                break;
            }
            at += 16;
            to += 16;
        }
#endif
        // Eight bytes at a time while they all stand for themselves.
        while (end - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, 8);
            if (HoldsSpecial(word))
                break;
            std::memcpy(to, at, 8);
            to += 8;
            at += 8;
        }
        if (at == end)
            break;
        // The byte before, written already: this text's, or the last one written before it.
        const char last = at == begin ? m_last : at[-1];
        const char c = *at++;
        const auto b = static_cast<unsigned char>(c);
        if (c == '\n') {
            if (last != '\r')
                *to++ = '\r';
            *to++ = '\n';
        } else if (b < 0x80) {
            *to++ = c;
        } else {
            *to++ = static_cast<char>(0xC0 | (b >> 6));
            *to++ = static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    bytes.resize(static_cast<std::size_t>(to - bytes.data()));
    m_last = end[-1];
    m_size = 0;
    if (m_out)
        m_out->write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
}

void CSheetStream::WriteDecimal(long long value, std::size_t width) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    const auto size = static_cast<std::size_t>(result.ptr - digits.data());
    const std::size_t blanks = size < width ? width - size : 0;
    char* to = Room(blanks + size);
    std::memset(to, ' ', blanks);
    std::memcpy(to + blanks, digits.data(), size);
    m_size += blanks + size;
    Written();
}

} // namespace vantarrows
