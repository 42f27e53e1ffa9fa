#pragma once
// The file side of a table: finding, opening or creating its file, the
// sequential load pass over its fixed-size records, and the record reads and
// writes of a running table. Every write is committed to disk before it
// returns; every failure outside the load pass is reported to the player.

#include "core/CFileOpener.h"
#include "core/CRecordHeads.h"
#include "core/CReporter.h"
#include "core/CTableFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows {

// How a table is opened. The program always uses Normal; the data tool reads
// a folder without changing it (ReadOnly) and builds new files (CreateEmpty).
enum class ETableOpen {
    Normal,     // open the file, or create it and give it its first content
    ReadOnly,   // open the file for reading if it is there; never create or write
    CreateEmpty // make a new, empty file (its header only); nothing else is put in it.
                // Its writes are not committed one by one: the file is built
                // whole, committed once (CommitFile) and only then put in place.
};

class CTableStorage {
public:
    struct CLayout {
        std::string_view fileName;    // the exact name of the file
        std::string_view openFailure; // shown when the file can neither be opened nor created
        std::size_t headerSize;       // bytes before the first record
        std::size_t recordSize;
    };

    enum class EOpened { Existing, Created, Missing, Failed };
    enum class EPass { Complete, ReadError };

    CTableStorage(CReporter& reporter, std::filesystem::path folder, CFileOpener& opener, CLayout layout);

    // Finds and opens the file, or creates it with its exact name when there
    // is none (Normal, CreateEmpty). Shows the open failure message when it
    // can neither be opened nor created; an existing file is never emptied.
    // A name taken by something other than a regular file (a link, even one
    // that leads nowhere, a folder, a FIFO, a device) is refused with a
    // message that names the file and what it is, and nothing is created.
    // staged: a file that has to be created is made under a temporary name
    // beside its place (a stale one left by a crash is removed first) and
    // takes its name only at Publish, so that the name never stands for a
    // file half filled.
    // Normal and ReadOnly first take the folder's lock (CFolderLock); a
    // Normal opening while another program writes the folder goes on as
    // ReadOnly, and the table refuses every write, saying why.
    EOpened Open(ETableOpen mode, bool staged = false);
    // Commits the staged file and renames it into its place. On failure
    // reports, adding notDone, and drops it as Discard does (false).
    bool Publish(std::string_view notDone);
    // Removes the staged file and closes it: the name stays free, and the
    // next opening makes the file again.
    void Discard();
    // How the table was opened in the end (ReadOnly for a folder in use).
    ETableOpen OpenedAs() const { return m_mode; }

    bool IsOpen() const { return m_file != nullptr; }
    bool IsWritable() const { return m_file != nullptr && m_writable; }
    // True while the file is read from its copy in memory, whose records never change.
    bool HoldsSnapshot() const { return m_file != nullptr && m_snapshot; }
    // The name of the file as it stands on disk (the exact name before it is opened).
    const std::string& FileName() const { return m_fileName; }
    const std::filesystem::path& Folder() const { return m_folder; }
    CFileOpener& Opener() const { return m_opener; }
    CReporter& Reporter() const { return m_reporter; }
    const CLayout& Layout() const { return m_layout; }

    // Reads every whole record from the first one on and hands each to
    // visit(bytes, offset) in file order, until visit returns false. Bytes
    // after the last whole record are left alone. Stops at a read error.
    template <typename Visit>
    EPass ForEachRecord(Visit&& visit) {
        return ForEachRecordFrom(static_cast<std::int64_t>(m_layout.headerSize), visit);
    }

    // The same, handing visit only the first headSize bytes of each record.
    // Records much larger than their heads are read head by head, so that
    // the bytes after them are never read. inParallel: a large file on disk
    // is read by several threads at once (CRecordHeads), visit still seeing
    // each record in file order from this thread.
    template <typename Visit>
    EPass ForEachRecordHead(std::size_t headSize, Visit&& visit, bool inParallel = false);

    // Reads up to bytes.size() bytes from offset during the load; no report.
    std::optional<std::size_t> ReadQuietly(std::int64_t offset, std::span<std::uint8_t> bytes);

    // Reads one record; on failure reports and returns false.
    bool ReadRecord(std::int64_t offset, std::span<std::uint8_t> record);
    // Writes bytes at offset and commits them (a file being built is
    // committed by CommitFile instead); on failure puts back the bytes that
    // were there (and the length) as far as the file allows, reports, adding
    // notDone ("The record was not saved."), and returns false. The bytes
    // put back are kept in undoRoom when it holds them.
    bool Write(std::int64_t offset, std::span<const std::uint8_t> bytes, std::string_view notDone,
               std::span<std::uint8_t> undoRoom = {});
    // How many writes were asked of the file so far.
    std::uint64_t Writes() const { return m_writes; }
    // Commits everything written so far; on failure reports, adding notDone.
    bool CommitFile(std::string_view notDone);

    // Where a record appended now would go: just after the last whole record,
    // so that a trailing partial record is covered and the records stay
    // back to back. Reports and gives nothing when the length is unknown or
    // the file has no room for another record offset.
    std::optional<std::int32_t> AppendPosition(std::string_view notDone);
    // True for the offset of a record slot up to the append position.
    bool IsRecordPlace(std::int64_t offset);
    std::optional<std::int64_t> Length();
    // What went wrong in the last failed file operation.
    std::string ErrorText() const { return m_file ? m_file->ErrorText() : std::string("the file is not open"); }

    // Reports a write that could not be made, with the reason.
    void ReportWriteFailure(std::string_view reason, std::string_view notDone);
    // Empty when the table may write its file; else why not, for a message.
    std::string WhyNotWritable() const;
    // True when the folder is in use by another program that writes it.
    bool FolderIsReadOnly() const { return m_lock && !m_lock->WhyReadOnly().empty(); }

    // Closes the file; the table keeps what it holds in memory.
    void Close() {
        m_file.reset();
        m_snapshot = false;
    }

private:
    // ForEachRecord from the record at offset on, which reads a large file
    // in chunks of RecordsPerChunk records.
    template <typename Visit>
    EPass ForEachRecordFrom(std::int64_t offset, Visit&& visit);
    std::size_t RecordsPerChunk() const { return std::max<std::size_t>(1, (256 * 1024) / m_layout.recordSize); }

    // A file opened only for reading is read whole once and held in memory
    // (a file in memory whose bytes stay as they are is read in place).
    void TakeSnapshot();
    // "<what><file> (<reason>). <notDone>", the shape of every read and write failure.
    std::string Message(std::string_view what, std::string_view reason, std::string_view notDone) const;

    CReporter& m_reporter;
    std::filesystem::path m_folder;
    CFileOpener& m_opener;
    CLayout m_layout;
    std::string m_fileName;
    std::unique_ptr<CTableFile> m_file;
    bool m_writable = false;
    bool m_snapshot = false;
    bool m_commitEachWrite = true;
    std::uint64_t m_writes = 0;
    std::vector<std::uint8_t> m_undo; // room for what a save of one record replaces
    std::filesystem::path m_staged; // the temporary name of a file not yet published
    ETableOpen m_mode = ETableOpen::Normal;
    std::shared_ptr<CFolderLock> m_lock; // held while the table lives
};

template <typename Visit>
CTableStorage::EPass CTableStorage::ForEachRecordFrom(std::int64_t offset, Visit&& visit) {
    if (!m_file)
        return EPass::Complete;
    const std::size_t size = m_layout.recordSize;
    std::size_t perChunk = RecordsPerChunk();
    // A small file gets a buffer of its size; one record more makes sure
    // that the read which meets the end of the file is seen as the last.
    if (const auto length = m_file->Length())
        perChunk = std::min<std::size_t>(perChunk, static_cast<std::size_t>(std::max(*length - offset, std::int64_t{0})) / size + 1);
    // The chunk of a file of a few records is read on the stack, so that
    // such a load allocates nothing for it.
    constexpr std::size_t kStackChunk = std::size_t{16} << 10;
    std::array<std::uint8_t, kStackChunk> small;
    std::vector<std::uint8_t> large;
    if (perChunk * size > kStackChunk)
        large.resize(perChunk * size);
    const std::span<std::uint8_t> chunk =
        large.empty() ? std::span<std::uint8_t>(small).first(perChunk * size) : std::span<std::uint8_t>(large);
    constexpr std::int64_t lastOffset = std::numeric_limits<std::int32_t>::max();
    for (;;) {
        const auto got = m_file->ReadAt(offset, chunk);
        if (!got)
            return EPass::ReadError;
        const std::size_t whole = *got / size;
        for (std::size_t i = 0; i < whole; ++i) {
            if (offset > lastOffset)
                return EPass::Complete;
            if (!visit(std::span<const std::uint8_t>(chunk).subspan(i * size, size), offset))
                return EPass::Complete;
            offset += static_cast<std::int64_t>(size);
        }
        if (*got < chunk.size())
            return EPass::Complete;
    }
}

template <typename Visit>
CTableStorage::EPass CTableStorage::ForEachRecordHead(std::size_t headSize, Visit&& visit, bool inParallel) {
    const std::size_t size = m_layout.recordSize;
    headSize = std::min(headSize, size);
    // A block read carries a record's bytes whole; past a few pages per
    // record, one small read per head costs less than the bytes skipped.
    constexpr std::size_t kHeadReadsFrom = 4096;
    const auto header = static_cast<std::int64_t>(m_layout.headerSize);
    const auto step = static_cast<std::int64_t>(size);
    constexpr std::int64_t lastOffset = std::numeric_limits<std::int32_t>::max();
    if (!m_file || size < kHeadReadsFrom) {
        // The heads of a large file come first from several threads. Where
        // they did not get every record (a read failed, the file changed
        // meanwhile), the pass goes on here from the start of the chunk it
        // would have been reading, so that it ends where it always did.
        constexpr std::int64_t kParallelFrom = std::int64_t{8} << 20;
        auto from = header;
        if (const auto length = inParallel && m_file ? m_file->Length() : std::nullopt;
            length && *length - header >= kParallelFrom) {
            const auto count = static_cast<std::size_t>(
                (std::min(*length - header, lastOffset - header + step)) / step);
            const CRecordHeads heads = ReadRecordHeads(*m_file, header, size, headSize, count);
            const std::size_t taken =
                heads.records == count ? count : heads.records / RecordsPerChunk() * RecordsPerChunk();
            for (std::size_t i = 0; i < taken; ++i, from += step)
                if (!visit(std::span<const std::uint8_t>(heads.bytes).subspan(i * headSize, headSize), from))
                    return EPass::Complete;
        }
        return ForEachRecordFrom(from, [&](std::span<const std::uint8_t> bytes, std::int64_t offset) {
            return visit(bytes.first(headSize), offset);
        });
    }
    const auto length = m_file->Length();
    if (!length)
        return EPass::ReadError;
    std::vector<std::uint8_t> head(headSize);
    for (std::int64_t offset = header; offset + step <= *length && offset <= lastOffset; offset += step) {
        const auto got = m_file->ReadAt(offset, head);
        if (!got)
            return EPass::ReadError;
        // The file grew shorter meanwhile: what is left is no whole record.
        if (*got < headSize)
            return EPass::Complete;
        if (!visit(std::span<const std::uint8_t>(head), offset))
            return EPass::Complete;
    }
    return EPass::Complete;
}

} // namespace vantarrows
