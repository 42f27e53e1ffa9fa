/*
 * Rewrites each control byte as a backslash, an x and two upper-case hex digits, high half first:
 * 27 becomes \x1B, while bytes from 0x80 up pass unchanged.
 */
#include "core/MessageText.h"

namespace vantarrows {

std::string EscapeControls(std::string_view text, bool keepLineFeeds) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x20 && byte != 0x7F) || (keepLineFeeds && c == '\n')) {
            escaped += c;
            continue;
        }
        escaped += "\\x";
        escaped += kHex[byte >> 4];
        escaped += kHex[byte & 0x0F];
    }
    return escaped;
}

} // namespace vantarrows
