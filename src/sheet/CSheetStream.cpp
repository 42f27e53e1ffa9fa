#include "sheet/CSheetStream.h"

#include <algorithm>
#include <array>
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

// The room the text is encoded in before it is copied out.
thread_local std::vector<char> tl_encoded;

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
    // Encoded in room kept from sheet to sheet, then copied out once: at
    // most two bytes for each, a line end or a letter above ASCII.
    std::vector<char>& encoded = tl_encoded;
    if (encoded.size() < 2 * m_size)
        encoded.resize(std::max<std::size_t>(2 * m_size, 2 * encoded.size()));
    char* const first = encoded.data();
    char* to = first;
    const char* const begin = m_text.data();
    const char* at = begin;
    const char* const end = at + m_size;
    // Writes the byte at at, one that is not written as it is, and moves past it.
    const auto special = [&] {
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
    };
#if defined(__SSE2__)
    // Sixteen bytes at a time, stored whole even where they hold a byte
    // written otherwise, since what follows that byte overwrites the rest
    // (a text of n bytes has room for 2n).
    while (end - at >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const auto others = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(block, _mm_cmpeq_epi8(block, _mm_set1_epi8('\n')))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), block);
        if (others == 0) {
            at += 16;
            to += 16;
            continue;
        }
        const auto plain = static_cast<std::size_t>(__builtin_ctz(others));
        at += plain;
        to += plain;
        special();
    }
#endif
    while (at != end) {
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
        const auto b = static_cast<unsigned char>(*at);
        if (b != '\n' && b < 0x80)
            *to++ = *at++;
        else
            special();
    }
    m_last = end[-1];
    m_size = 0;
    if (m_into)
        m_into->append(first, static_cast<std::size_t>(to - first));
    else
        m_out->write(first, to - first);
}

char* CSheetStream::PlaceLong(char* to, const Decimal& number) {
    // Written from the last digit back, the sign before them.
    std::array<char, 24> digits;
    char* const end = digits.data() + digits.size();
    char* from = end;
    const long long value = number.value;
    const auto magnitude = static_cast<unsigned long long>(value);
    auto rest = value < 0 ? 0 - magnitude : magnitude;
    do {
        *--from = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        *--from = '-';
    const auto size = static_cast<std::size_t>(end - from);
    const std::size_t blanks = size < number.width ? number.width - size : 0;
    Blanks(to, blanks);
    CopyShort(to + blanks, from, size);
    return to + blanks + size;
}

} // namespace vantarrows
