#pragma once
// The dictionary order of spell list names. Letters are compared first
// without regard to case or accent ("Æ" as "AE", "ß" as "ss"); names equal
// that far are told apart by their accents, then by case (small before
// capital), then by their bytes. So the order is the same on every machine
// (headless generation promises identical sheets for a seed everywhere), and
// two names are equivalent only when they are the same bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vantarrows {

// Negative, zero or positive as a comes before, equals or follows b.
int CompareDictionary(std::string_view a, std::string_view b);

// The first letter weights of a name, one byte each (no weight is zero),
// the first in the highest byte and zeros after the last: two names whose
// prefixes differ are ordered as their prefixes are, since a name that ends
// comes before every name it begins.
std::uint64_t DictionaryPrefix(std::string_view name);

// The key an index entry keeps: the first four weights of its name, so that
// an index in dictionary order compares mostly two numbers, and an entry
// stays small. Only names that agree as far as their keys go are compared
// in full.
struct CDictionaryKey {
    static constexpr std::size_t kSize = 4;
    std::uint32_t m_weights = 0;
};

inline CDictionaryKey DictionaryKey(std::string_view name) {
    return CDictionaryKey{static_cast<std::uint32_t>(DictionaryPrefix(name) >> 32)};
}
// The same as CompareDictionary(a, b), given their keys.
int CompareDictionary(const CDictionaryKey& keyA, std::string_view a, const CDictionaryKey& keyB, std::string_view b);

struct CDictionaryOrder {
    bool operator()(std::string_view a, std::string_view b) const { return CompareDictionary(a, b) < 0; }
};

} // namespace vantarrows
