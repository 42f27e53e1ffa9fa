/*
 * Reads and writes whole files in binary mode, so line ends stay as they are on disk, and picks
 * fields out of the bytes. A file that cannot be opened reads as empty, and TextAt stops quietly
 * at the end of the data, but the number readers throw std::out_of_range there.
 */
#include "TestFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace vantarrows::test {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> FolderContents(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order; sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// A final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string TextAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t size) {
    std::string text;
    for (std::size_t i = offset; i < offset + size && i < bytes.size() && bytes[i] != 0; ++i)
        text += static_cast<char>(bytes[i]);
    return text;
}

int Int16At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    // The cast brings the sign back: FE FF make 65534, which becomes -2.
    return static_cast<std::int16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

int Int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(bytes.at(offset + i)) << (8 * i);
    // Each byte is widened to unsigned before its shift, since a top byte of 0x80 or more would
    // reach the sign bit of an int.
    return static_cast<std::int32_t>(value);
}

} // namespace vantarrows::test
