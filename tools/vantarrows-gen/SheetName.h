#pragma once
// The name of the files a character goes into, before their extension: the
// character's own.

#include <filesystem>
#include <string>
#include <string_view>

namespace vantarrows::gen {

// The character's name (Latin-1) made into a file name without extension,
// UTF-8: characters no file name should hold become '_', blanks and dots at
// either end go, a very long name is cut; "character" when nothing is left.
std::string SheetBaseName(std::string_view latin1Name);

} // namespace vantarrows::gen
