#include "core/CDictionaryOrder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace vantarrows {

namespace {

// One collation unit: its weight at each of the three levels.
struct Unit {
    std::uint16_t primary = 0;  // letter, digit or symbol, without case or accent
    std::uint8_t secondary = 0; // the accent, 0 for none
    std::uint8_t tertiary = 0;  // 0 small, 1 capital
};

// A Latin-1 character as one or two units (the ligatures expand).
struct Weights {
    std::array<Unit, 2> units{};
    std::uint8_t count = 0;
};

// Controls, then spaces and symbols, then digits, then letters.
constexpr std::uint16_t kSymbols = 0x100;
constexpr std::uint16_t kDigits = 0x200;
constexpr std::uint16_t kLetters = 0x300;

enum Accent : std::uint8_t {
    kNone, kGrave, kAcute, kCircumflex, kTilde, kDiaeresis, kRing, kCedilla, kStroke, kEth, kLigature
};

constexpr Unit Letter(char base, std::uint8_t accent, bool capital) {
    return Unit{static_cast<std::uint16_t>(kLetters + (base - 'a')), accent,
                static_cast<std::uint8_t>(capital ? 1 : 0)};
}

// The letters of Latin-1 from 0xC0 on, capitals (the small forms are 0x20
// higher): base letter and accent. '*' marks the two symbols, '2' a ligature.
struct Accented {
    char base;
    std::uint8_t accent;
};
constexpr std::array<Accented, 32> kAccented = {{
    {'a', kGrave},      {'a', kAcute},     {'a', kCircumflex}, {'a', kTilde},      {'a', kDiaeresis},
    {'a', kRing},       {'2', kLigature},  {'c', kCedilla},    {'e', kGrave},      {'e', kAcute},
    {'e', kCircumflex}, {'e', kDiaeresis}, {'i', kGrave},      {'i', kAcute},      {'i', kCircumflex},
    {'i', kDiaeresis},  {'d', kEth},       {'n', kTilde},      {'o', kGrave},      {'o', kAcute},
    {'o', kCircumflex}, {'o', kTilde},     {'o', kDiaeresis},  {'*', kNone},       {'o', kStroke},
    {'u', kGrave},      {'u', kAcute},     {'u', kCircumflex}, {'u', kDiaeresis},  {'y', kAcute},
    {'2', kLigature},   {'2', kLigature},
}};

constexpr Weights Make(unsigned c) {
    Weights w;
    auto one = [&w](Unit u) {
        w.units[0] = u;
        w.count = 1;
    };
    auto two = [&w](Unit first, Unit second) {
        w.units[0] = first;
        w.units[1] = second;
        w.count = 2;
    };
    const auto symbol = Unit{static_cast<std::uint16_t>(kSymbols + c), 0, 0};
    if (c < 0x20) {
        one(Unit{static_cast<std::uint16_t>(c), 0, 0});
    } else if (c >= 'a' && c <= 'z') {
        one(Letter(static_cast<char>(c), kNone, false));
    } else if (c >= 'A' && c <= 'Z') {
        one(Letter(static_cast<char>(c - 'A' + 'a'), kNone, true));
    } else if (c >= '0' && c <= '9') {
        one(Unit{static_cast<std::uint16_t>(kDigits + (c - '0')), 0, 0});
    } else if (c == 0xAA) { // feminine ordinal
        one(Letter('a', kNone, false));
    } else if (c == 0xBA) { // masculine ordinal
        one(Letter('o', kNone, false));
    } else if (c < 0xC0) {
        one(symbol);
    } else {
        const bool capital = c < 0xE0;
        const auto slot = c & 0x1Fu;
        const Accented a = kAccented[slot];
        if (c == 0xDF) // sharp s
            two(Letter('s', kLigature, false), Letter('s', kLigature, false));
        else if (c == 0xFF) // y with diaeresis
            one(Letter('y', kDiaeresis, false));
        else if (a.base == '*') // multiplication and division signs
            one(symbol);
        else if (slot == 0x06) // ash
            two(Letter('a', kLigature, capital), Letter('e', kLigature, capital));
        else if (slot == 0x1E) // thorn
            two(Letter('t', kLigature, capital), Letter('h', kLigature, capital));
        else
            one(Letter(a.base, a.accent, capital));
    }
    return w;
}

constexpr std::array<Weights, 256> MakeTable() {
    std::array<Weights, 256> table{};
    for (unsigned c = 1; c < 256; ++c)
        table[c] = Make(c);
    return table;
}

constexpr std::array<Weights, 256> kWeights = MakeTable();

// Walks the units of a text one by one.
class CUnits {
public:
    explicit CUnits(std::string_view text) : m_text(text) {}

    // False at the end of the text.
    bool Next(Unit& unit) {
        while (m_at < m_text.size()) {
            const auto& w = kWeights[static_cast<unsigned char>(m_text[m_at])];
            if (m_part < w.count) {
                unit = w.units[m_part++];
                return true;
            }
            ++m_at;
            m_part = 0;
        }
        return false;
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
    std::uint8_t m_part = 0;
};

// The first-level weights renumbered from 1 in their order, so that each
// fits a byte and 0 stays free.
constexpr std::size_t kPrimaryLimit = kLetters + 26;
constexpr std::array<std::uint8_t, kPrimaryLimit> MakePrimaryRanks() {
    std::array<bool, kPrimaryLimit> used{};
    for (const auto& w : kWeights)
        for (std::size_t i = 0; i < w.count; ++i)
            used[w.units[i].primary] = true;
    std::array<std::uint8_t, kPrimaryLimit> rank{};
    unsigned next = 1;
    for (std::size_t p = 0; p < kPrimaryLimit; ++p)
        if (used[p]) {
            if (next > 255)
                throw "more first-level weights than a byte holds";
            rank[p] = static_cast<std::uint8_t>(next++);
        }
    return rank;
}
constexpr std::array<std::uint8_t, kPrimaryLimit> kPrimaryRank = MakePrimaryRanks();

// The first-level ranks of each character, as a prefix takes them: its
// units' ranks, the first in the higher byte, and how many there are (none
// for a zero byte).
struct CPrefixRanks {
    std::uint16_t ranks = 0;
    std::uint8_t count = 0;
};
constexpr std::array<CPrefixRanks, 256> MakePrefixRanks() {
    std::array<CPrefixRanks, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        const Weights& w = kWeights[c];
        for (std::size_t i = 0; i < w.count; ++i)
            table[c].ranks = static_cast<std::uint16_t>(table[c].ranks << 8 | kPrimaryRank[w.units[i].primary]);
        table[c].count = w.count;
    }
    return table;
}
constexpr std::array<CPrefixRanks, 256> kPrefixRanks = MakePrefixRanks();

// Of each byte that makes exactly one unit, that unit's weights, the first
// level as its rank; a byte of no unit (zero) or of two has rank 0.
struct CSingleUnit {
    std::uint8_t primary = 0;
    std::uint8_t secondary = 0;
    std::uint8_t tertiary = 0;
};
constexpr std::array<CSingleUnit, 256> MakeSingleUnits() {
    std::array<CSingleUnit, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c)
        if (const Weights& w = kWeights[c]; w.count == 1)
            table[c] = CSingleUnit{kPrimaryRank[w.units[0].primary], w.units[0].secondary, w.units[0].tertiary};
    return table;
}
constexpr std::array<CSingleUnit, 256> kSingleUnits = MakeSingleUnits();

template <typename Level>
int CompareLevel(std::string_view a, std::string_view b, Level level) {
    CUnits ua(a), ub(b);
    for (;;) {
        Unit x, y;
        const bool hasX = ua.Next(x);
        const bool hasY = ub.Next(y);
        if (!hasX || !hasY)
            return hasX ? 1 : hasY ? -1 : 0;
        const int wx = level(x), wy = level(y);
        if (wx != wy)
            return wx < wy ? -1 : 1;
    }
}

// The last level: the bytes themselves.
int CompareBytes(std::string_view a, std::string_view b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The order of two names, found unit by unit at each level in turn.
int CompareByUnits(std::string_view a, std::string_view b) {
    if (int c = CompareLevel(a, b, [](const Unit& u) { return int{u.primary}; }))
        return c;
    if (int c = CompareLevel(a, b, [](const Unit& u) { return int{u.secondary}; }))
        return c;
    if (int c = CompareLevel(a, b, [](const Unit& u) { return int{u.tertiary}; }))
        return c;
    return CompareBytes(a, b);
}

} // namespace

std::uint64_t DictionaryPrefix(std::string_view name) {
    // Each character adds its first-level ranks as one or two bytes at the
    // low end; a name of fewer than eight units is moved up at the end.
    std::uint64_t prefix = 0;
    std::size_t units = 0;
    for (const char c : name) {
        const CPrefixRanks ranks = kPrefixRanks[static_cast<unsigned char>(c)];
        if (units + ranks.count > 8) {
            // A ligature at the last place: only its first unit fits.
            return prefix << 8 | ranks.ranks >> 8;
        }
        prefix = prefix << (8 * ranks.count) | ranks.ranks;
        units += ranks.count;
        if (units == 8)
            return prefix;
    }
    return units == 0 ? 0 : prefix << (8 * (8 - units));
}

int CompareDictionary(const CDictionaryKey& keyA, std::string_view a, const CDictionaryKey& keyB, std::string_view b) {
    if (keyA.m_weights != keyB.m_weights)
        return keyA.m_weights < keyB.m_weights ? -1 : 1;
    return CompareDictionary(a, b);
}

int CompareDictionary(std::string_view a, std::string_view b) {
    // A character gives the same units at every level wherever it stands,
    // so the bytes both names begin with decide nothing: only what follows
    // them is compared.
    const auto common = static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    a.remove_prefix(common);
    b.remove_prefix(common);
    if (a.empty() || b.empty())
        return a.empty() ? (b.empty() ? 0 : -1) : 1;
    // Nearly every character makes one unit: while both names' do, the
    // first level is compared character by character, and mostly decided by
    // the first. The order of anything else is found unit by unit.
    const std::size_t shorter = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < shorter; ++i) {
        const std::uint8_t x = kSingleUnits[static_cast<unsigned char>(a[i])].primary;
        const std::uint8_t y = kSingleUnits[static_cast<unsigned char>(b[i])].primary;
        if (x == 0 || y == 0)
            return CompareByUnits(a, b);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) {
        // The longer name has units more unless its next character makes none.
        const char next = a.size() > b.size() ? a[shorter] : b[shorter];
        if (kSingleUnits[static_cast<unsigned char>(next)].primary == 0)
            return CompareByUnits(a, b);
        return a.size() > b.size() ? 1 : -1;
    }
    // The same first level throughout, one unit per character: the accents, then case, character by character.
    for (std::size_t i = 0; i < shorter; ++i) {
        const CSingleUnit& x = kSingleUnits[static_cast<unsigned char>(a[i])];
        const CSingleUnit& y = kSingleUnits[static_cast<unsigned char>(b[i])];
        if (x.secondary != y.secondary)
            return x.secondary < y.secondary ? -1 : 1;
    }
    for (std::size_t i = 0; i < shorter; ++i) {
        const CSingleUnit& x = kSingleUnits[static_cast<unsigned char>(a[i])];
        const CSingleUnit& y = kSingleUnits[static_cast<unsigned char>(b[i])];
        if (x.tertiary != y.tertiary)
            return x.tertiary < y.tertiary ? -1 : 1;
    }
    return CompareBytes(a, b);
}

} // namespace vantarrows
