#pragma once
// Texts from files (names, file names) put into a message. A control
// character in them would spoil the message where it is printed: a NUL ends
// it there, an escape sequence drives the terminal. Each is shown as \xNN.

#include <string>
#include <string_view>

namespace vantarrows {

// text with every control character (below 0x20, and 0x7F) written as \xNN;
// line feeds stay as they are when keepLineFeeds, for messages of many lines.
std::string EscapeControls(std::string_view text, bool keepLineFeeds = false);

} // namespace vantarrows
