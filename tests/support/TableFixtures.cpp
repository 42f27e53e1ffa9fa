/*
 * Builds byte images and files for checking tables against. The CBytes setters write numbers low
 * byte first and return the object, so calls can be chained; an offset past the end throws
 * std::out_of_range instead of growing the image.
 */
#include "TableFixtures.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <utility>

namespace vantarrows::test {

// Needs one byte more than the text for the closing zero: "Ab" at 4 fills 4 to 6. Bytes after that
// keep their fill.
CBytes& CBytes::Text(std::size_t offset, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        m_bytes.at(offset + i) = static_cast<std::uint8_t>(text[i]);
    m_bytes.at(offset + text.size()) = 0;
    return *this;
}

CBytes& CBytes::Int16(std::size_t offset, std::int16_t value) {
    // Unsigned bits make the shift free of the sign: -2 is 0xFFFE and is stored as FE FF.
    const auto bits = static_cast<std::uint16_t>(value);
    m_bytes.at(offset) = static_cast<std::uint8_t>(bits & 0xFF);
    m_bytes.at(offset + 1) = static_cast<std::uint8_t>(bits >> 8);
    return *this;
}

CBytes& CBytes::Int32(std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        m_bytes.at(offset + i) = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
    return *this;
}

CBytes& CBytes::Byte(std::size_t offset, std::uint8_t value) {
    m_bytes.at(offset) = value;
    return *this;
}

// Throws when the file cannot be opened, so a missing file is not taken for an empty one.
Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Both ends are clipped to the data: of five bytes, from 1 and size 2 leave bytes 0, 3 and 4.
Bytes Outside(const Bytes& bytes, std::size_t from, std::size_t size) {
    Bytes rest(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(from, bytes.size())));
    if (from + size < bytes.size())
        rest.insert(rest.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from + size), bytes.end());
    return rest;
}

// The standard fixes the numbers mt19937 yields, but not those of its distributions, hence the
// plain remainders. longest must be at least 1. 1 + random() % 255 runs from 1 to 255, so no name
// holds a zero byte.
std::vector<std::string> AnyByteNames(std::size_t count, std::size_t longest, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name(1 + random() % longest, 'x');
        for (auto& c : name)
            c = static_cast<char>(1 + random() % 255);
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace vantarrows::test
