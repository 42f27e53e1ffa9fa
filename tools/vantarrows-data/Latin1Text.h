#pragma once
// Table texts are Latin-1 bytes; JSON texts are UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace vantarrows::data {

std::string Utf8FromLatin1(std::string_view latin1);
// Empty when the text holds a character outside Latin-1 (or is not UTF-8).
std::optional<std::string> Latin1FromUtf8(std::string_view utf8);

} // namespace vantarrows::data
