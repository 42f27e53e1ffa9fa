// Misc.lst of any bytes: the header is never written over by a record.
#include "FuzzTables.h"

#include "core/CMisc.h"

using namespace vantarrows;
using namespace vantarrows::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CMemoryOpener opener;
    opener.m_files["Misc.lst"] = Bytes(data, data + size);
    CQuietReporter reporter;
    CMisc races(reporter, "tables", opener);
    races.Open();
    const std::size_t records = size > CMisc::kHeaderSize ? (size - CMisc::kHeaderSize) / CMisc::kRecordSize : 0;
    Check(races.m_index.size() + races.m_freeSlots.size() == records);
    const auto added = races.m_addedSteepOption;
    const auto special = races.m_subAreaSpecialization;
    ExerciseTable(races, opener, "Misc.lst", CMisc::kRecordSize, CMisc::kHeaderSize);
    const auto& bytes = opener.m_files["Misc.lst"];
    Check(bytes.size() >= CMisc::kHeaderSize);
    Check(bytes[0] == static_cast<std::uint8_t>(added) && bytes[1] == static_cast<std::uint8_t>(special));
    for (auto it = races.First(); it != races.None(); it = races.Next(it))
        Check(it->m_position >= 2 && (it->m_position - 2) % 81 == 0);
    races.m_subAreaSpecialization = 1;
    Check(races.WriteHeader());
    Check(opener.m_files["Misc.lst"][1] == 1);
    return 0;
}
