#pragma once
// The file a character's sheet goes into: named after the character, with
// the sheet extension, and never one that is there already.

#include <filesystem>
#include <string>
#include <string_view>

namespace vantarrows::gen {

inline constexpr const char* kSheetExtension = "vz";

// The character's name (Latin-1) made into a file name without extension,
// UTF-8: characters no file name should hold become '_', blanks and dots at
// either end go, a very long name is cut; "character" when nothing is left.
std::string SheetBaseName(std::string_view latin1Name);

struct CClaimedSheet {
    std::filesystem::path path;
    // Empty when path was claimed; otherwise why no file could be had.
    std::string error;
};

// Claims BASE.vz in folder, else BASE (2).vz, BASE (3).vz and so on, by
// creating it empty (a name taken already is never touched). The sheet then
// replaces the empty file; whoever claimed it removes it when that fails.
CClaimedSheet ClaimSheetPath(const std::filesystem::path& folder, const std::string& base);

} // namespace vantarrows::gen
