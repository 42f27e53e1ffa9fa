#pragma once
// The dictionary order of spell list names. Letters are compared first
// without regard to case or accent ("Æ" as "AE", "ß" as "ss"); names equal
// that far are told apart by their accents, then by case (small before
// capital), then by their bytes. So the order is the same on every machine
// (headless generation promises identical sheets for a seed everywhere), and
// two names are equivalent only when they are the same bytes.

#include <string_view>

namespace vantarrows {

// Negative, zero or positive as a comes before, equals or follows b.
int CompareDictionary(std::string_view a, std::string_view b);

struct CDictionaryOrder {
    bool operator()(std::string_view a, std::string_view b) const { return CompareDictionary(a, b) < 0; }
};

} // namespace vantarrows
