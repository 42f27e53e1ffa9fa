#pragma once
// Table files held in memory, so that a fuzzer runs the tables thousands of
// times a second without touching the disk. Names are found as on disk:
// exactly, else without regard to case.

#include "core/CFileOpener.h"

#include <sanitizer/asan_interface.h>
#if defined(__SANITIZE_ADDRESS__)
#define VANTARROWS_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTARROWS_FUZZ_ASAN 1
#endif
#endif
#ifdef VANTARROWS_FUZZ_ASAN
#include <sanitizer/lsan_interface.h>
#define VANTARROWS_LSAN_IGNORE(room) __lsan_ignore_object(room)
#else
#define VANTARROWS_LSAN_IGNORE(room) static_cast<void>(room)
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vantarrows::fuzz {

using Bytes = std::vector<std::uint8_t>;

// The size bytes from data, with room for room bytes more before they move.
inline Bytes WithRoom(const std::uint8_t* data, std::size_t size, std::size_t room) {
    Bytes bytes;
    bytes.reserve(size + room);
    bytes.assign(data, data + size);
    return bytes;
}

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

// What the writes to one file changed since Start: the length it had then
// and, for every write or cut, the bytes it replaced. A check of what an
// operation changed then costs the bytes written rather than the file.
class CWriteLog {
public:
    struct CChange {
        std::size_t m_offset; // where the replaced bytes were
        std::size_t m_from;   // where they are kept in m_saved
        std::size_t m_size;
    };

    // Watches file from now on, forgetting what was logged before.
    void Start(const Bytes& file) {
        m_file = &file;
        m_startSize = file.size();
        m_changes.clear();
        m_saved.clear();
        m_freeFrom = m_freeTo = 0;
    }
    bool Watches(const Bytes& file) const { return m_file == &file; }
    // From now on, writes within bytes [at, at + size) (the one record the
    // operation may change) are not logged: only what a write changes
    // outside them is looked at afterwards.
    void AllowRecord(std::size_t at, std::size_t size) {
        m_freeFrom = at;
        m_freeTo = at + size;
    }
    // Called before bytes [from, to) of the file are written or cut off;
    // only the bytes the file has, outside the record allowed, are kept.
    void Before(const Bytes& file, std::size_t from, std::size_t to) {
        to = std::min(to, file.size());
        if (m_freeFrom >= m_freeTo) {
            Keep(file, from, to);
            return;
        }
        Keep(file, from, std::min(to, m_freeFrom));
        Keep(file, std::max(from, m_freeTo), to);
    }

    std::size_t StartSize() const { return m_startSize; }
    const std::vector<CChange>& Changes() const { return m_changes; }
    std::uint8_t Saved(const CChange& change, std::size_t at) const { return m_saved[change.m_from + at - change.m_offset]; }

private:
    void Keep(const Bytes& file, std::size_t from, std::size_t to) {
        if (from >= to)
            return;
        m_changes.push_back(CChange{from, m_saved.size(), to - from});
        m_saved.insert(m_saved.end(), file.begin() + static_cast<std::ptrdiff_t>(from),
                       file.begin() + static_cast<std::ptrdiff_t>(to));
    }

    const Bytes* m_file = nullptr;
    std::size_t m_startSize = 0;
    std::size_t m_freeFrom = 0; // the record whose writes are not logged
    std::size_t m_freeTo = 0;
    std::vector<CChange> m_changes;
    Bytes m_saved;
};

// What the files of one opener answer to: the failures planned (none when
// null) and the log of the file watched (none when null), both looked at on
// every operation, so that they reach files opened before they were set.
struct CFileHooks {
    CFaultPlan* m_faults = nullptr;
    CWriteLog* m_log = nullptr;
};

class CMemoryFile final : public CTableFile {
public:
    CMemoryFile(Bytes& bytes, bool writable, const CFileHooks& hooks, bool readInPlace = false)
        : m_bytes(bytes), m_writable(writable), m_hooks(hooks), m_readInPlace(readInPlace) {}

    // A table opens its file anew for every input, and a check opens it
    // once more: the room of a file closed is kept for the next one rather
    // than made and freed each time. Kept room is poisoned for the address
    // sanitizer, so that a use of a file after it was closed is still caught.
    static void* operator new(std::size_t size) {
        if (size != sizeof(CMemoryFile) || KeptRoom().empty()) {
            void* room = ::operator new(size);
            // Room that may end up kept is not a leak when the program ends.
            if (size == sizeof(CMemoryFile))
                VANTARROWS_LSAN_IGNORE(room);
            return room;
        }
        void* room = KeptRoom().back();
        KeptRoom().pop_back();
        ASAN_UNPOISON_MEMORY_REGION(room, size);
        return room;
    }
    static void operator delete(void* room, std::size_t size) {
        auto& kept = KeptRoom();
        if (size != sizeof(CMemoryFile) || kept.size() == kept.capacity()) {
            ::operator delete(room);
            return;
        }
        ASAN_POISON_MEMORY_REGION(room, size);
        kept.push_back(room);
    }

    bool HoldsStillBytes() const override { return m_readInPlace && !m_writable; }

    std::optional<std::size_t> ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        if (offset < 0 || Fails(&CFaultPlan::m_reads, &CFaultPlan::m_failRead))
            return std::nullopt;
        const auto at = static_cast<std::size_t>(offset);
        if (at >= m_bytes.size())
            return 0;
        const auto count = std::min(into.size(), m_bytes.size() - at);
        if (count != 0)
            std::memcpy(into.data(), m_bytes.data() + at, count);
        return count;
    }
    bool WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) override {
        if (!m_writable || offset < 0)
            return false;
        const auto at = static_cast<std::size_t>(offset);
        if (Fails(&CFaultPlan::m_writes, &CFaultPlan::m_failWrite)) {
            const auto part = std::min(m_hooks.m_faults->m_partialWrite, bytes.size());
            if (part > 0 && part < bytes.size())
                Put(at, bytes.first(part));
            return false;
        }
        Put(at, bytes);
        return true;
    }
    bool Sync() override { return !Fails(&CFaultPlan::m_syncs, &CFaultPlan::m_failSync); }
    std::optional<std::int64_t> Length() override { return static_cast<std::int64_t>(m_bytes.size()); }
    bool Truncate(std::int64_t length) override {
        if (!m_writable || length < 0)
            return false;
        const auto size = static_cast<std::size_t>(length);
        if (m_hooks.m_log && m_hooks.m_log->Watches(m_bytes))
            m_hooks.m_log->Before(m_bytes, size, m_bytes.size());
        m_bytes.resize(size);
        return true;
    }
    std::string ErrorText() const override { return "refused"; }

private:
    // Room for the few files open at once, made once.
    static std::vector<void*>& KeptRoom() {
        static std::vector<void*> kept;
        if (kept.capacity() == 0)
            kept.reserve(4);
        return kept;
    }
    bool Fails(int CFaultPlan::*count, int CFaultPlan::*failAt) const {
        CFaultPlan* faults = m_hooks.m_faults;
        return faults && CFaultPlan::Next(faults->*count, faults->*failAt);
    }
    void Put(std::size_t at, std::span<const std::uint8_t> bytes) {
        if (m_hooks.m_log && m_hooks.m_log->Watches(m_bytes))
            m_hooks.m_log->Before(m_bytes, at, at + bytes.size());
        // A gap before the bytes reads as zeros; bytes past the end are
        // appended rather than first made zero.
        if (m_bytes.size() < at)
            m_bytes.resize(at);
        const std::size_t inPlace = std::min(bytes.size(), m_bytes.size() - at);
        if (inPlace != 0)
            std::memcpy(m_bytes.data() + at, bytes.data(), inPlace);
        if (inPlace < bytes.size())
            m_bytes.insert(m_bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(inPlace), bytes.end());
    }

    Bytes& m_bytes;
    bool m_writable;
    const CFileHooks& m_hooks;
    bool m_readInPlace;
};

class CMemoryOpener final : public CFileOpener {
public:
    std::optional<std::filesystem::path> Locate(const std::filesystem::path& folder, std::string_view name) override {
        if (m_files.find(name) != m_files.end())
            return folder / name;
        for (const auto& [file, bytes] : m_files)
            if (SameNameIgnoringCase(file, name))
                return folder / file;
        return std::nullopt;
    }
    std::unique_ptr<CTableFile> OpenExisting(const std::filesystem::path& path, bool writable,
                                             std::string* = nullptr) override {
        const auto it = m_files.find(FileName(path));
        return it == m_files.end() ? nullptr
                                   : std::make_unique<CMemoryFile>(it->second, writable, m_hooks, m_readInPlace);
    }
    std::unique_ptr<CTableFile> CreateNew(const std::filesystem::path& path) override {
        m_newFileRoom.clear();
        const auto [it, made] = m_files.emplace(path.filename().string(), std::move(m_newFileRoom));
        return made ? std::make_unique<CMemoryFile>(it->second, true, m_hooks) : nullptr;
    }

    bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                         std::string& why) override {
        // Moving the node keeps the bytes where they are, so open files stay valid.
        if (m_hooks.m_faults && CFaultPlan::Next(m_hooks.m_faults->m_renames, m_hooks.m_faults->m_failRename)) {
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

    // The last part of a path, the name of a file here, without making a path of it.
    static std::string_view FileName(const std::filesystem::path& path) {
        const std::string_view whole = path.native();
        const auto slash = whole.rfind('/');
        return slash == std::string_view::npos ? whole : whole.substr(slash + 1);
    }

    // The files live in memory: there is no folder on disk to lock. The lock
    // that allows everything holds nothing, so every table shares one.
    std::shared_ptr<CFolderLock> OpenFolder(const std::filesystem::path&, EFolderUse, CReporter&) override {
        static const std::shared_ptr<CFolderLock> unlocked = CFolderLock::Unlocked();
        return unlocked;
    }

    std::map<std::string, Bytes, std::less<>> m_files;
    // What the next file made new starts from: no bytes, but the room these
    // have, so that a target can keep that room from one input to the next.
    Bytes m_newFileRoom;
    // What every file of this opener answers to, whenever it was opened.
    CFileHooks m_hooks;
    // Set while nothing writes the files: a table that only reads one then
    // reads its bytes where they are, as it would a copy of them.
    bool m_readInPlace = false;
};

} // namespace vantarrows::fuzz
