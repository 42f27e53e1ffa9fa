#pragma once
// What a generation record keeps of the data folder it was made with: for
// each of the four table files, its size and a hash of its bytes. The same
// record replayed on other tables makes another character, so a check first
// compares fingerprints.

#include <filesystem>
#include <string>

namespace vantarrows {

// "skill.lst 5120 0123456789abcdef; voc.lst ...", "none" for a file the
// folder does not hold.
std::string TablesFingerprint(const std::filesystem::path& folder);

} // namespace vantarrows
