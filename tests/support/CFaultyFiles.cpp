#include "CFaultyFiles.h"

#include <utility>

namespace vantarrows::test {

namespace {

class CFaultyFile final : public CTableFile {
public:
    CFaultyFile(std::unique_ptr<CTableFile> file, CFaults& faults) : m_file(std::move(file)), m_faults(faults) {}

    std::optional<std::size_t> ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        if (m_faults.m_failRead)
            return std::nullopt;
        return m_file->ReadAt(offset, into);
    }
    bool WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) override {
        ++m_faults.m_writes;
        return !m_faults.m_failWrite && m_file->WriteAt(offset, bytes);
    }
    bool Sync() override { return !m_faults.m_failSync && m_file->Sync(); }
    std::optional<std::int64_t> Length() override {
        if (m_faults.m_failLength)
            return std::nullopt;
        return m_file->Length();
    }
    bool Truncate(std::int64_t length) override { return m_file->Truncate(length); }
    std::string ErrorText() const override { return "Input/output error"; }

private:
    std::unique_ptr<CTableFile> m_file;
    CFaults& m_faults;
};

} // namespace

std::unique_ptr<CTableFile> CFaultyOpener::OpenExisting(const std::filesystem::path& path, bool writable,
                                                        std::string* why) {
    if (m_faults.m_failOpen)
        return nullptr;
    auto file = CFileOpener::OpenExisting(path, writable, why);
    return file ? std::make_unique<CFaultyFile>(std::move(file), m_faults) : nullptr;
}

std::unique_ptr<CTableFile> CFaultyOpener::CreateNew(const std::filesystem::path& path) {
    if (m_faults.m_failCreate)
        return nullptr;
    auto file = CFileOpener::CreateNew(path);
    return file ? std::make_unique<CFaultyFile>(std::move(file), m_faults) : nullptr;
}

} // namespace vantarrows::test
