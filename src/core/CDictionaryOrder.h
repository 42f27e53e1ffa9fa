#pragma once
// The dictionary order of spell list names. Letters are compared first
// without regard to case or accent ("Æ" as "AE", "ß" as "ss"); names equal
// that far are told apart by their accents, then by case (small before
// capital), then by their bytes. So the order is the same on every machine
// (headless generation promises identical sheets for a seed everywhere), and
// two names are equivalent only when they are the same bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vantarrows {

// Negative, zero or positive as a comes before, equals or follows b.
int CompareDictionary(std::string_view a, std::string_view b);

// The first letter weights of a name, one byte each, as many as fit: two
// names whose keys differ are ordered by their keys alone, so an index in
// dictionary order compares mostly by one memcmp. Only names that agree as
// far as their keys go are compared in full.
struct CDictionaryKey {
    static constexpr std::size_t kSize = 22;
    std::array<std::uint8_t, kSize> m_bytes{};
    // Less than kSize: the key holds every weight of the name.
    std::uint8_t m_size = 0;
};

CDictionaryKey DictionaryKey(std::string_view name);
// The same as CompareDictionary(a, b), given their keys.
int CompareDictionary(const CDictionaryKey& keyA, std::string_view a, const CDictionaryKey& keyB, std::string_view b);

struct CDictionaryOrder {
    bool operator()(std::string_view a, std::string_view b) const { return CompareDictionary(a, b) < 0; }
};

} // namespace vantarrows
