#pragma once
// A table file held whole in memory: what a table opened only for reading
// reads its records from, so that a record costs a copy rather than a read
// from the disk. It is taken once, at the opening; the table never writes.

#include "core/CTableFile.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace vantarrows {

class CSnapshotFile final : public CTableFile {
public:
    explicit CSnapshotFile(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    std::optional<std::size_t> ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        if (offset < 0)
            return std::nullopt;
        const auto at = static_cast<std::size_t>(std::min<std::int64_t>(offset, static_cast<std::int64_t>(m_bytes.size())));
        const std::size_t count = std::min(into.size(), m_bytes.size() - at);
        if (count != 0)
            std::memcpy(into.data(), m_bytes.data() + at, count);
        return count;
    }
    bool WriteAt(std::int64_t, std::span<const std::uint8_t>) override { return false; }
    bool Sync() override { return true; }
    std::optional<std::int64_t> Length() override { return static_cast<std::int64_t>(m_bytes.size()); }
    std::string ErrorText() const override { return "the file is open for reading only"; }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace vantarrows
