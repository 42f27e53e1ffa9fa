#pragma once
// A table file on disk, reached through the system's file descriptors.

#include "core/CTableFile.h"

#include <filesystem>
#include <memory>
#include <string>

namespace vantarrows {

class CDiskFile final : public CTableFile {
public:
    // An existing regular file, for reading only or for reading and writing;
    // never truncated. Anything else is refused as CFileOpener says.
    static std::unique_ptr<CDiskFile> OpenExisting(const std::filesystem::path& path, bool writable,
                                                   std::string* why = nullptr);
    // A new file for reading and writing; fails when the name is already taken.
    static std::unique_ptr<CDiskFile> CreateNew(const std::filesystem::path& path);

    ~CDiskFile() override;
    CDiskFile(const CDiskFile&) = delete;
    CDiskFile& operator=(const CDiskFile&) = delete;

    std::optional<std::size_t> ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override;
    bool ReadsConcurrently() const override { return true; }
    std::optional<std::size_t> ReadConcurrently(std::int64_t offset, std::span<std::uint8_t> into) const override;
    bool WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) override;
    bool Sync() override;
    std::optional<std::int64_t> Length() override;
    bool Truncate(std::int64_t length) override;
    std::string ErrorText() const override { return m_error; }

private:
    explicit CDiskFile(int fd) : m_fd(fd) {}
    void Fail(int error);
    // Reads as ReadAt does; on a read error gives the error number instead.
    std::size_t Read(std::int64_t offset, std::span<std::uint8_t> into, int& error) const;

    int m_fd;
    std::string m_error;
};

} // namespace vantarrows
