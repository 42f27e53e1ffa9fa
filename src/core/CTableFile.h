#pragma once
// An open table file as the tables see it: reads and writes at an offset,
// its length and the commit to disk. The disk gives CDiskFile; tests give
// files that fail on purpose.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vantarrows {

class CTableFile {
public:
    virtual ~CTableFile() = default;

    // Reads up to into.size() bytes from offset; fewer only at the end of the
    // file. Empty on a read error.
    virtual std::optional<std::size_t> ReadAt(std::int64_t offset, std::span<std::uint8_t> into) = 0;
    // True for a file that ReadConcurrently reads.
    virtual bool ReadsConcurrently() const { return false; }
    // Reads as ReadAt does, but may be called from several threads at once
    // and keeps no error text; empty on a read error, and always where
    // ReadsConcurrently is false.
    virtual std::optional<std::size_t> ReadConcurrently(std::int64_t offset, std::span<std::uint8_t> into) const {
        (void)offset;
        (void)into;
        return std::nullopt;
    }
    // True for a file already held in memory whose bytes nothing changes
    // while it is open for reading: a table opened only for reading reads
    // it in place rather than from a copy of its own.
    virtual bool HoldsStillBytes() const { return false; }
    // Writes all the bytes at offset, extending the file when needed.
    virtual bool WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) = 0;
    // Commits what was written to the disk.
    virtual bool Sync() = 0;
    virtual std::optional<std::int64_t> Length() = 0;
    // Cuts the file to length bytes, to undo an append that failed; a file
    // that cannot be cut says false.
    virtual bool Truncate(std::int64_t length) {
        (void)length;
        return false;
    }
    // What went wrong in the last failed operation, for the player.
    virtual std::string ErrorText() const = 0;
};

} // namespace vantarrows
