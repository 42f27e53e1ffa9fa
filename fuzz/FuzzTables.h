#pragma once
// What every table fuzz target checks: a file of any bytes loads without a
// crash, every record it indexes loads and saves back in its own place
// only, and new and deleted records never touch another record.

#include "CMemoryFiles.h"

#include "core/CReporter.h"
#include "core/CTableStorage.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace vantarrows::fuzz {

class CQuietReporter final : public CReporter {
public:
    void Show(const std::string&, const std::string&) override {}
};

// The records a file has room to grow by before its bytes move.
inline constexpr std::size_t kGrowth = 4;

inline void Check(bool holds) {
    if (!holds)
        std::abort();
}

// A table of one kind over files held in memory, opened as the program
// opens it. file is the table's own file, under the name it has in the folder.
template <typename Table>
struct CTableRun {
    CTableRun(std::string file, Bytes bytes, std::vector<std::pair<std::string, Bytes>> others = {},
              ETableOpen mode = ETableOpen::Normal)
        : m_file(std::move(file)) {
        m_opener.m_files[m_file] = std::move(bytes);
        for (auto& [name, content] : others)
            m_opener.m_files[name] = std::move(content);
        m_table.OpenAs(mode);
    }
    Bytes& File() { return m_opener.m_files[m_file]; }

    std::string m_file;
    CMemoryOpener m_opener;
    CQuietReporter m_reporter;
    // The opener finds files by name alone, so the folder is left empty: a
    // path of the file's name alone is made without allocating.
    Table m_table{m_reporter, std::filesystem::path(), m_opener};
};

// The log of a target's writes, kept from one input to the next, so that
// its room is made once.
inline CWriteLog& SharedLog() {
    static CWriteLog log;
    return log;
}

// The bytes outside one record are as they were when the log started; a
// header the file was too short to hold may have been written. Only the
// bytes the writes replaced are looked at, each against what it was before
// the first write that touched it.
inline void CheckOnlyRecordChanged(const CWriteLog& log, const Bytes& after, std::size_t at, std::size_t size,
                                   std::size_t header = 0) {
    const std::size_t before = log.StartSize();
    Check(after.size() >= before);
    const std::size_t mended = before < header ? header : 0;
    const auto& changes = log.Changes();
    const auto touchedEarlier = [&](std::size_t c, std::size_t p) {
        for (std::size_t e = 0; e < c; ++e)
            if (p >= changes[e].m_offset && p < changes[e].m_offset + changes[e].m_size)
                return true;
        return false;
    };
    for (std::size_t c = 0; c < changes.size(); ++c) {
        const auto& change = changes[c];
        const std::size_t from = std::max(change.m_offset, mended);
        const std::size_t to = std::min(change.m_offset + change.m_size, before);
        // The parts before and after the record.
        for (const auto& [first, last] : {std::pair(from, std::min(to, at)), std::pair(std::max(from, at + size), to)})
            for (std::size_t p = first; p < last; ++p)
                if (!touchedEarlier(c, p))
                    Check(after[p] == log.Saved(change, p));
    }
    // Anything added (past the header written) lies in the record.
    const std::size_t grownFrom = std::max(before, mended);
    if (after.size() > grownFrom)
        Check(grownFrom >= at && after.size() <= at + size);
}

// Stores every record the table indexes back in its place, then adds one.
template <typename Table>
void ExerciseTable(CTableRun<Table>& run, std::size_t header = 0) {
    Table& table = run.m_table;
    Bytes& bytes = run.File();
    CWriteLog& log = SharedLog();
    run.m_opener.m_hooks.m_log = &log;
    for (auto it = table.First(); it != table.None(); it = table.Next(it)) {
        table.m_cursor = it;
        Check(table.LoadCurrent());
        Check(table.m_position == it->m_position);
        log.Start(bytes);
        log.AllowRecord(static_cast<std::size_t>(it->m_position), Table::kRecordSize);
        Check(table.Store());
        CheckOnlyRecordChanged(log, bytes, static_cast<std::size_t>(it->m_position), Table::kRecordSize);
    }
    table.ClearFields();
    if (table.AllocatePosition()) {
        log.Start(bytes);
        log.AllowRecord(static_cast<std::size_t>(table.m_position), Table::kRecordSize);
        table.m_name = "Added";
        Check(table.Store());
        CheckOnlyRecordChanged(log, bytes, static_cast<std::size_t>(table.m_position), Table::kRecordSize, header);
        Check(table.AddEntry() != table.None());
    }
    run.m_opener.m_hooks.m_log = nullptr;
}

} // namespace vantarrows::fuzz
