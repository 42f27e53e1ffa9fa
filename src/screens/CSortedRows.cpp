#include "screens/CSortedRows.h"

#include <bit>
#include <cstring>

namespace vantarrows {

namespace {

// Eight bytes with the ASCII lower-case letters among them made upper case.
std::uint64_t FoldWord(std::uint64_t x) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    const std::uint64_t low7 = x & ~highs;
    // A byte's high bit says: at least 'a', and above 'z'; bytes of 128 and
    // more are no letters.
    const std::uint64_t fromA = low7 + ones * (0x80 - 'a');
    const std::uint64_t pastZ = low7 + ones * (0x80 - 'z' - 1);
    const std::uint64_t lower = fromA & ~pastZ & ~x & highs;
    return x - (lower >> 2);
}

std::uint64_t Word(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

template <typename T> std::uint64_t Load(const char* p) {
    T w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The first n (1 to 7) bytes at p, the rest zero, read without going past
// them: two loads that overlap in the middle, the second moved up to where
// its bytes belong (where they overlap the bytes are the same).
std::uint64_t PartWord(const char* p, std::size_t n) {
    if (n >= 4)
        return Load<std::uint32_t>(p) | (Load<std::uint32_t>(p + n - 4) << (8 * (n - 4)));
    if (n >= 2)
        return Load<std::uint16_t>(p) | (Load<std::uint16_t>(p + n - 2) << (8 * (n - 2)));
    return static_cast<unsigned char>(*p);
}

// The first byte where the folded words x and y differ decides.
int CompareFolded(std::uint64_t x, std::uint64_t y) {
    const int shift = std::countr_zero(x ^ y) & ~7;
    return ((x >> shift) & 0xFF) < ((y >> shift) & 0xFF) ? -1 : 1;
}

} // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time; the first byte that differs decides.
        for (; i + 8 <= n; i += 8) {
            const std::uint64_t x = FoldWord(Word(a.data() + i));
            const std::uint64_t y = FoldWord(Word(b.data() + i));
            if (x != y)
                return CompareFolded(x, y);
        }
        // The last few bytes of both, padded alike.
        if (i < n) {
            const std::uint64_t x = FoldWord(PartWord(a.data() + i, n - i));
            const std::uint64_t y = FoldWord(PartWord(b.data() + i, n - i));
            if (x != y)
                return CompareFolded(x, y);
            i = n;
        }
    }
    for (; i < n; ++i) {
        const unsigned char x = FoldNoCase(a[i]);
        const unsigned char y = FoldNoCase(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::uint64_t NoCaseKey(std::string_view text) {
    // Shorter texts end in zero bytes, which sort first as the end of a text does.
    if constexpr (std::endian::native == std::endian::little) {
        const std::size_t n = std::min<std::size_t>(text.size(), 8);
        if (n == 0)
            return 0;
        const std::uint64_t word = n == 8 ? Word(text.data()) : PartWord(text.data(), n);
        // The first byte the most significant.
        return __builtin_bswap64(FoldWord(word));
    }
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i)
        key = (key << 8) | (i < text.size() ? FoldNoCase(text[i]) : 0U);
    return key;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

} // namespace vantarrows
