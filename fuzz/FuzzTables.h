#pragma once
// What every table fuzz target checks: a file of any bytes loads without a
// crash, every record it indexes loads and saves back in its own place
// only, and new and deleted records never touch another record.

#include "CMemoryFiles.h"

#include "core/CReporter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vantarrows::fuzz {

class CQuietReporter final : public CReporter {
public:
    void Show(const std::string&, const std::string&) override {}
};

inline void Check(bool holds) {
    if (!holds)
        std::abort();
}

// The bytes outside one record are as they were; a header the file was
// too short to hold may have been written.
inline void CheckOnlyRecordChanged(const Bytes& before, const Bytes& after, std::size_t at, std::size_t size,
                                   std::size_t header = 0) {
    Check(after.size() >= before.size());
    // Compared a range at a time (memcmp), so that the check costs little
    // beside the tables it checks.
    const auto same = [&](std::size_t from, std::size_t to) {
        to = std::min(to, before.size());
        return from >= to || std::memcmp(before.data() + from, after.data() + from, to - from) == 0;
    };
    const std::size_t mended = before.size() < header ? header : 0;
    Check(same(mended, at) && same(at + size, before.size()));
    // Anything added (past the header written) lies in the record.
    const std::size_t grownFrom = std::max(before.size(), mended);
    if (after.size() > grownFrom)
        Check(grownFrom >= at && after.size() <= at + size);
}

template <typename Table>
void ExerciseTable(Table& table, CMemoryOpener& opener, const std::string& file, std::size_t size,
                   std::size_t header = 0) {
    Bytes& bytes = opener.m_files[file];
    for (auto it = table.First(); it != table.None(); it = table.Next(it)) {
        table.m_cursor = it;
        Check(table.LoadCurrent());
        Check(table.m_position == it->m_position);
        const Bytes before = bytes;
        Check(table.Store());
        CheckOnlyRecordChanged(before, bytes, static_cast<std::size_t>(it->m_position), size);
    }
    table.ClearFields();
    if (table.AllocatePosition()) {
        const Bytes before = bytes;
        table.m_name = "Added";
        Check(table.Store());
        CheckOnlyRecordChanged(before, bytes, static_cast<std::size_t>(table.m_position), size, header);
        Check(table.AddEntry() != table.None());
    }
}

} // namespace vantarrows::fuzz
