#pragma once
// Table files held in memory, so that a fuzzer runs the tables thousands of
// times a second without touching the disk. Names are found as on disk:
// exactly, else without regard to case.

#include "core/CFileOpener.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vantarrows::fuzz {

using Bytes = std::vector<std::uint8_t>;

// Failures on purpose, for the files of one opener: the operation of each
// kind whose number is given fails (counted from 1 over all the files; 0
// never fails). A write that fails first writes m_partialWrite of its bytes,
// as on a full disk; a commit that fails leaves the bytes written, as a
// failed sync leaves them in the system's cache.
struct CFaultPlan {
    int m_failRead = 0;
    int m_failWrite = 0;
    int m_failSync = 0;
    int m_failRename = 0;
    std::size_t m_partialWrite = 0;

    int m_reads = 0;
    int m_writes = 0;
    int m_syncs = 0;
    int m_renames = 0;

    static bool Next(int& count, int failAt) { return ++count == failAt; }
};

class CMemoryFile final : public CTableFile {
public:
    CMemoryFile(Bytes& bytes, bool writable, CFaultPlan* faults = nullptr)
        : m_bytes(bytes), m_writable(writable), m_faults(faults) {}

    std::optional<std::size_t> ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        if (offset < 0 || (m_faults && CFaultPlan::Next(m_faults->m_reads, m_faults->m_failRead)))
            return std::nullopt;
        const auto at = static_cast<std::size_t>(offset);
        if (at >= m_bytes.size())
            return 0;
        const auto count = std::min(into.size(), m_bytes.size() - at);
        std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(at), count, into.begin());
        return count;
    }
    bool WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) override {
        if (!m_writable || offset < 0)
            return false;
        if (m_faults && CFaultPlan::Next(m_faults->m_writes, m_faults->m_failWrite)) {
            const auto part = std::min(m_faults->m_partialWrite, bytes.size());
            if (part > 0 && part < bytes.size())
                WriteAt(offset, bytes.first(part));
            return false;
        }
        const auto at = static_cast<std::size_t>(offset);
        if (m_bytes.size() < at + bytes.size())
            m_bytes.resize(at + bytes.size());
        std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return true;
    }
    bool Sync() override { return !m_faults || !CFaultPlan::Next(m_faults->m_syncs, m_faults->m_failSync); }
    std::optional<std::int64_t> Length() override { return static_cast<std::int64_t>(m_bytes.size()); }
    bool Truncate(std::int64_t length) override {
        if (!m_writable || length < 0)
            return false;
        m_bytes.resize(static_cast<std::size_t>(length));
        return true;
    }
    std::string ErrorText() const override { return "refused"; }

private:
    Bytes& m_bytes;
    bool m_writable;
    CFaultPlan* m_faults;
};

class CMemoryOpener final : public CFileOpener {
public:
    std::optional<std::filesystem::path> Locate(const std::filesystem::path& folder, std::string_view name) override {
        if (m_files.count(std::string(name)))
            return folder / std::string(name);
        for (const auto& [file, bytes] : m_files)
            if (SameNameIgnoringCase(file, name))
                return folder / file;
        return std::nullopt;
    }
    std::unique_ptr<CTableFile> OpenExisting(const std::filesystem::path& path, bool writable,
                                             std::string* = nullptr) override {
        const auto it = m_files.find(path.filename().string());
        return it == m_files.end() ? nullptr : std::make_unique<CMemoryFile>(it->second, writable, m_faults);
    }
    std::unique_ptr<CTableFile> CreateNew(const std::filesystem::path& path) override {
        const auto [it, made] = m_files.emplace(path.filename().string(), Bytes());
        return made ? std::make_unique<CMemoryFile>(it->second, true, m_faults) : nullptr;
    }

    bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                         std::string& why) override {
        // Moving the node keeps the bytes where they are, so open files stay valid.
        if (m_faults && CFaultPlan::Next(m_faults->m_renames, m_faults->m_failRename)) {
            why = "refused on purpose";
            return false;
        }
        auto node = m_files.extract(from.filename().string());
        if (node.empty() || m_files.count(to.filename().string())) {
            why = "refused";
            if (!node.empty())
                m_files.insert(std::move(node));
            return false;
        }
        node.key() = to.filename().string();
        m_files.insert(std::move(node));
        return true;
    }
    bool Remove(const std::filesystem::path& path) override {
        m_files.erase(path.filename().string());
        return true;
    }

    // The files live in memory: there is no folder on disk to lock.
    std::shared_ptr<CFolderLock> OpenFolder(const std::filesystem::path&, EFolderUse, CReporter&) override {
        return CFolderLock::Unlocked();
    }

    std::map<std::string, Bytes> m_files;
    // Failures to inject into the files opened from now on; none when null.
    CFaultPlan* m_faults = nullptr;
};

} // namespace vantarrows::fuzz
