#pragma once
// Fixed-width text for the columns of the character sheet.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantarrows {

// The text cut to its first n characters, or followed by spaces up to exactly
// n characters. Characters are Latin-1 bytes, so the width is the printed one.
std::string PadText(std::string_view text, std::size_t n);

} // namespace vantarrows
