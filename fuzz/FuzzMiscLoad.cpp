// Misc.lst of any bytes: the header is never written over by a record.
#include "FuzzTables.h"

#include "core/CMisc.h"

using namespace vantarrows;
using namespace vantarrows::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CTableRun<CMisc> run("Misc.lst", WithRoom(data, size, kGrowth * CMisc::kRecordSize));
    CMisc& races = run.m_table;
    // Only whole records count, and the size test keeps the unsigned subtraction from wrapping
    // when the file is shorter than the header.
    const std::size_t records = size > CMisc::kHeaderSize ? (size - CMisc::kHeaderSize) / CMisc::kRecordSize : 0;
    Check(races.m_index.size() + races.m_freeSlots.size() == records);
    // Taken before the exercise, whose record writes must leave these two header bytes as they
    // were loaded.
    const auto added = races.m_addedSteepOption;
    const auto special = races.m_subAreaSpecialization;
    ExerciseTable(run, CMisc::kHeaderSize);
    const auto& bytes = run.File();
    Check(bytes.size() >= CMisc::kHeaderSize);
    Check(bytes[0] == static_cast<std::uint8_t>(added) && bytes[1] == static_cast<std::uint8_t>(special));
    // Records follow the two header bytes at a stride of 81, so valid positions are 2, 83, 164 and
    // so on.
    for (auto it = races.First(); it != races.None(); it = races.Next(it))
        Check(it->m_position >= 2 && (it->m_position - 2) % 81 == 0);
    races.m_subAreaSpecialization = 1;
    Check(races.WriteHeader());
    Check(run.File()[1] == 1);
    return 0;
}
