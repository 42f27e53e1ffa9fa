/*
 * Splits the records into at most four adjoining runs, reads each in chunks, on its own thread
 * where one can start, and copies just the head of each record into one array. The runs write
 * separate parts of that array, so they need no lock. Their counts are added up after the threads
 * are joined, and only as far as the first gap.
 */
#include "core/CRecordHeads.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <span>
#include <system_error>
#include <thread>

namespace vantarrows {

namespace {

constexpr std::size_t kMostThreads = 4;
constexpr std::size_t kChunkBytes = 256 * 1024;

// One thread's run of records and what it got of them.
struct CRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t done = 0;
    std::vector<std::uint8_t> chunk;
};

void ReadRun(const CTableFile& file, std::int64_t first, std::size_t recordSize, std::size_t headSize,
             std::uint8_t* heads, CRun& run) {
    const std::size_t perChunk = run.chunk.size() / recordSize;
    for (std::size_t at = run.begin; at < run.end;) {
        const std::size_t wanted = std::min(perChunk, run.end - at);
        const auto got = file.ReadConcurrently(
            first + static_cast<std::int64_t>(at * recordSize),
            std::span<std::uint8_t>(run.chunk).first(wanted * recordSize));
        if (!got)
            return;
        // A record cut off by a short read is not counted, and the run ends there.
        const std::size_t whole = std::min(wanted, *got / recordSize);
        for (std::size_t i = 0; i < whole; ++i)
            std::memcpy(heads + (at + i) * headSize, run.chunk.data() + i * recordSize, headSize);
        at += whole;
        run.done = at - run.begin;
        if (whole < wanted)
            return;
    }
}

} // namespace

CRecordHeads ReadRecordHeads(const CTableFile& file, std::int64_t first, std::size_t recordSize,
                             std::size_t headSize, std::size_t count) {
    CRecordHeads heads;
    if (!file.ReadsConcurrently() || count == 0 || recordSize == 0 || headSize > recordSize)
        return heads;
    // hardware_concurrency may give 0 when the number is unknown; the clamp makes that one run,
    // read by this thread.
    const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
    std::vector<CRun> runs;
    std::vector<std::thread> started;
    std::vector<CRun*> left;
    try {
        heads.bytes.resize(count * headSize);
        runs.resize(std::min(threads, count));
        for (std::size_t r = 0; r < runs.size(); ++r) {
            // Ten records in 4 runs give 0-2, 2-5, 5-7 and 7-10, each end excluded.
            runs[r].begin = count * r / runs.size();
            runs[r].end = count * (r + 1) / runs.size();
            // Room for at least one record, even one larger than kChunkBytes: with perChunk at 0,
            // ReadRun would loop without moving on.
            runs[r].chunk.resize(std::max(kChunkBytes / recordSize, std::size_t{1}) * recordSize);
        }
        // Reserved before any thread starts, so that neither vector has to grow, and perhaps
        // throw, while threads are still unjoined.
        started.reserve(runs.size());
        left.reserve(runs.size());
    } catch (const std::bad_alloc&) {
        return {};
    }
    // The first run is this thread's own; a run whose thread cannot start
    // is read here after it.
    for (std::size_t r = 1; r < runs.size(); ++r) {
        try {
            started.emplace_back(ReadRun, std::cref(file), first, recordSize, headSize, heads.bytes.data(),
                                 std::ref(runs[r]));
        } catch (const std::system_error&) {
            left.push_back(&runs[r]);
        }
    }
    ReadRun(file, first, recordSize, headSize, heads.bytes.data(), runs[0]);
    for (CRun* run : left)
        ReadRun(file, first, recordSize, headSize, heads.bytes.data(), *run);
    for (std::thread& thread : started)
        thread.join();
    // If the runs hold 2, 3, 2 and 3 records and the second got only 1, records becomes 2 + 1 = 3;
    // heads read by later runs are not counted.
    for (const CRun& run : runs) {
        heads.records += run.done;
        if (run.done < run.end - run.begin)
            break;
    }
    return heads;
}

} // namespace vantarrows
