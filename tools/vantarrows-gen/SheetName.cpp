#include "SheetName.h"

#include "Latin1Text.h"

#include <cstring>

namespace vantarrows::gen {

namespace {

// Room for " (NNNNNN).vz" within the 255 bytes most file systems allow.
constexpr std::size_t kMostNameBytes = 200;

bool Unfit(unsigned char c) {
    // Control characters, and those that some file systems refuse or that
    // separate folders.
    return c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr;
}

} // namespace

std::string SheetBaseName(std::string_view latin1Name) {
    std::string latin1(latin1Name);
    for (char& c : latin1)
        if (Unfit(static_cast<unsigned char>(c)))
            c = '_';
    const auto first = latin1.find_first_not_of(" .");
    if (first == std::string::npos)
        return "character";
    latin1 = latin1.substr(first, latin1.find_last_not_of(" .") - first + 1);
    std::string utf8 = data::Utf8FromLatin1(latin1);
    if (utf8.size() > kMostNameBytes) {
        std::size_t cut = kMostNameBytes;
        // Never in the middle of a character.
        while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
            --cut;
        utf8.resize(cut);
    }
    return utf8;
}

} // namespace vantarrows::gen
