#pragma once
// Small helpers for the table tests: byte images of records built offset by
// offset, and whole files read and written.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows::test {

// Adds a record to an open table in the slot the table gives it: fill sets
// the record's fields, cleared first. False when it was not stored.
template <typename Table, typename Fill>
[[nodiscard]] bool AddRecord(Table& table, Fill&& fill) {
    if (!table.AllocatePosition())
        return false;
    table.ClearFields();
    fill(table);
    if (!table.Store())
        return false;
    table.AddEntry();
    return true;
}

using Bytes = std::vector<std::uint8_t>;

// A byte image filled field by field at given offsets, independently of the codec.
class CBytes {
public:
    explicit CBytes(std::size_t size, std::uint8_t fill = 0) : m_bytes(size, fill) {}

    CBytes& Text(std::size_t offset, std::string_view text);
    CBytes& Int16(std::size_t offset, std::int16_t value);
    CBytes& Int32(std::size_t offset, std::int32_t value);
    CBytes& Byte(std::size_t offset, std::uint8_t value);

    const Bytes& Get() const { return m_bytes; }
    operator const Bytes&() const { return m_bytes; }

private:
    Bytes m_bytes;
};

Bytes ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
Bytes Concat(std::initializer_list<Bytes> parts);
// The bytes of a file outside [from, from + size).
Bytes Outside(const Bytes& bytes, std::size_t from, std::size_t size);
// count names of 1 to longest bytes of any value but zero, the same for one seed.
std::vector<std::string> AnyByteNames(std::size_t count, std::size_t longest, unsigned seed);

} // namespace vantarrows::test
