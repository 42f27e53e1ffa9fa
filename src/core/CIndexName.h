#pragma once
// The name an index entry carries, held in the entry itself: a name field
// of any table holds at most 39 bytes, so an entry needs no text of its own
// on the heap, and an index of many entries is one block of them.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace vantarrows {

class CIndexName {
public:
    static constexpr std::size_t kCapacity = 39;

    CIndexName() = default;
    // A longer text is cut where its field in the file would cut it.
    CIndexName(std::string_view text) // NOLINT(google-explicit-constructor): names read as texts
        : m_size(static_cast<std::uint8_t>(std::min(text.size(), kCapacity))) {
        if (m_size != 0)
            std::memcpy(m_text, text.data(), m_size);
    }
    CIndexName(const std::string& text) : CIndexName(std::string_view(text)) {} // NOLINT
    CIndexName(const char* text) : CIndexName(std::string_view(text)) {}        // NOLINT
    // The text of a name field of kCapacity + 1 bytes, as a record reader
    // reads it: up to its first zero byte, else its first kCapacity bytes.
    // The same name as from that text, made without a call per name.
    static CIndexName FromField(std::span<const std::uint8_t, kCapacity + 1> field);

    std::string_view View() const { return {m_text, m_size}; }
    operator std::string_view() const { return View(); } // NOLINT(google-explicit-constructor)
    std::string Str() const { return std::string(View()); }
    operator std::string() const { return Str(); } // NOLINT(google-explicit-constructor)

    // The first eight bytes as one big-endian number, zeros after the end.
    std::uint64_t FirstBytes() const {
        std::uint64_t word;
        std::memcpy(&word, m_text, 8);
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap64(word);
        return word;
    }

    bool empty() const { return m_size == 0; }
    std::size_t size() const { return m_size; }
    const char* data() const { return m_text; }
    char operator[](std::size_t i) const { return m_text[i]; }

    friend bool operator==(const CIndexName& a, const CIndexName& b) { return a.View() == b.View(); }
    friend bool operator==(const CIndexName& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const CIndexName& a, const std::string& b) { return a.View() == std::string_view(b); }
    friend bool operator==(const CIndexName& a, const char* b) { return a.View() == std::string_view(b); }
    friend std::string operator+(const std::string& a, const CIndexName& b) { return a + b.Str(); }
    friend std::string operator+(const CIndexName& a, const std::string& b) { return a.Str() + b; }
    friend std::string operator+(const char* a, const CIndexName& b) { return a + b.Str(); }
    friend std::string operator+(const CIndexName& a, const char* b) { return a.Str() + b; }

    friend std::ostream& operator<<(std::ostream& out, const CIndexName& name) { return out << name.View(); }

private:
    struct CFieldBytes {};
    CIndexName(std::span<const std::uint8_t, kCapacity + 1> field, CFieldBytes);

    // Every byte after the text is zero, so that a name's first bytes can be
    // read as a whole word whatever its length.
    std::uint8_t m_size = 0;
    char m_text[kCapacity] = {};
};

inline CIndexName CIndexName::FromField(std::span<const std::uint8_t, kCapacity + 1> field) {
    return CIndexName(field, CFieldBytes{});
}

inline CIndexName::CIndexName(std::span<const std::uint8_t, kCapacity + 1> field, CFieldBytes) {
    if constexpr (std::endian::native != std::endian::little) {
        const auto* begin = reinterpret_cast<const char*>(field.data());
        m_size = static_cast<std::uint8_t>(std::find(begin, begin + kCapacity, '\0') - begin);
        std::memcpy(m_text, begin, m_size);
    } else {
        // The text bytes as five words read straight from the field, the
        // last one from byte 31 (overlapping the fourth), each stored whole
        // into the name as it was read.
        const auto load = [&](std::size_t at) {
            std::uint64_t word;
            std::memcpy(&word, field.data() + at, 8);
            return word;
        };
        constexpr std::size_t kLast = kCapacity - 8;
        const std::uint64_t w0 = load(0), w1 = load(8), w2 = load(16), w3 = load(24), w4 = load(kLast);
        // The lowest byte a word flags by the borrow trick is its first
        // zero byte (flags above it may be false).
        const auto zeros = [](std::uint64_t word) {
            return (word - 0x0101010101010101u) & ~word & 0x8080808080808080u;
        };
        const auto firstZero = [](std::uint64_t flags) { return static_cast<std::size_t>(std::countr_zero(flags)) / 8; };
        std::size_t size = kCapacity;
        if (const auto f = zeros(w0))
            size = firstZero(f);
        else if (const auto f1 = zeros(w1))
            size = 8 + firstZero(f1);
        else if (const auto f2 = zeros(w2))
            size = 16 + firstZero(f2);
        else if (const auto f3 = zeros(w3))
            size = 24 + firstZero(f3);
        else if (const auto f4 = zeros(w4))
            size = kLast + firstZero(f4);
        m_size = static_cast<std::uint8_t>(size);
        // The bytes from the first zero on are cleared.
        const auto store = [&](std::size_t at, std::uint64_t word) {
            const std::size_t kept = size > at ? std::min<std::size_t>(size - at, 8) : 0;
            word &= kept == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * kept)) - 1;
            std::memcpy(m_text + at, &word, 8);
        };
        store(0, w0);
        store(8, w1);
        store(16, w2);
        store(24, w3);
        store(kLast, w4);
    }
}

// What every index entry holds: the name of its record and the record's
// offset in the table file. A table's entry adds what its screens need to
// know of a record without reading it.
struct CIndexEntry {
    CIndexName m_name;
    std::int32_t m_position = 0;
};

} // namespace vantarrows
