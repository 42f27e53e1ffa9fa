#pragma once
// The first bytes of every record of a large file, read by several threads
// at once, each over its own run of records: a load that needs only a few
// bytes of each large record is bound by the copying of whole blocks out of
// the system's file cache, which several cores do in a fraction of the time.

#include "core/CTableFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantarrows {

struct CRecordHeads {
    // headSize bytes a record, in file order.
    std::vector<std::uint8_t> bytes;
    // The records read whole from the first on; the rest, from the first
    // one that a read did not give whole (an error, an end of the file, a
    // thread that could not start), is left to the caller.
    std::size_t records = 0;
};

// Reads the heads of up to count records of recordSize bytes from offset
// first. Gives nothing (no records) where the file cannot be read from
// several threads, or the memory for the heads cannot be had.
CRecordHeads ReadRecordHeads(const CTableFile& file, std::int64_t first, std::size_t recordSize,
                             std::size_t headSize, std::size_t count);

} // namespace vantarrows
