#pragma once
// The files a character goes into: named after the character, one for each
// format with its extension, and never one that is there already.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows::gen {

inline constexpr const char* kSheetExtension = "vz";

// The character's name (Latin-1) made into a file name without extension,
// UTF-8: characters no file name should hold become '_', blanks and dots at
// either end go, a very long name is cut; "character" when nothing is left.
std::string SheetBaseName(std::string_view latin1Name);

struct CClaimedSheet {
    // One for each extension asked for, in that order.
    std::vector<std::filesystem::path> paths;
    // Empty when the paths were claimed; otherwise why no file could be had.
    std::string error;
};

// Claims BASE.vz in folder, else BASE (2).vz, BASE (3).vz and so on, by
// creating it empty (a name taken already is never touched). Given more
// extensions, it claims the first BASE, BASE (2), ... free with every one of
// them, so the files of one character share their name. Each file then
// replaces its empty one; whoever claimed it removes it when that fails.
CClaimedSheet ClaimSheetPath(const std::filesystem::path& folder, const std::string& base,
                             const std::vector<std::string>& extensions = {kSheetExtension});

} // namespace vantarrows::gen
