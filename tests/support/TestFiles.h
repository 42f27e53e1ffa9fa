#pragma once
// Reading back what a test had the program write.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vantarrows::test {

// The whole file as it is on disk; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path);

// Writes bytes as the whole of the file at path.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
// The names of what a folder holds, sorted.
std::vector<std::string> FolderContents(const std::filesystem::path& folder);
// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// The text of a zero-padded field of size bytes at offset.
std::string TextAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t size);
// The little-endian 16-bit signed number at offset.
int Int16At(const std::vector<std::uint8_t>& bytes, std::size_t offset);
// The little-endian 32-bit signed number at offset.
int Int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset);

} // namespace vantarrows::test
