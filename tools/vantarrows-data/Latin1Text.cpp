/*
 * Converts texts between Latin-1 and UTF-8; ASCII bytes pass unchanged both ways and the others
 * take two bytes in UTF-8.
 */
#include "Latin1Text.h"

namespace vantarrows::data {

std::string Utf8FromLatin1(std::string_view latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (const char c : latin1) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            utf8.push_back(c);
        } else {
            // The top two bits go into the lead byte, which is thus 0xC2 or 0xC3: 0xE9 becomes
            // 0xC3 0xA9.
            utf8.push_back(static_cast<char>(0xC0 | (u >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return utf8;
}

std::optional<std::string> Latin1FromUtf8(std::string_view utf8) {
    std::string latin1;
    latin1.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto u = static_cast<unsigned char>(utf8[i]);
        if (u < 0x80) {
            latin1.push_back(static_cast<char>(u));
            continue;
        }
        // Only the two-byte forms of U+0080 to U+00FF are Latin-1.
        if ((u == 0xC2 || u == 0xC3) && i + 1 < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[i + 1]);
            if ((next & 0xC0) == 0x80) {
                latin1.push_back(static_cast<char>(((u & 0x03) << 6) | (next & 0x3F)));
                ++i;
                continue;
            }
        }
        // Reached by other lead bytes, a stray continuation byte and a pair cut off by the end.
        return std::nullopt;
    }
    return latin1;
}

} // namespace vantarrows::data
