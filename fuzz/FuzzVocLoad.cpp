// voc.lst of any bytes.
#include "FuzzTables.h"

#include "core/CVoc.h"

using namespace vantarrows;
using namespace vantarrows::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CMemoryOpener opener;
    opener.m_files["VOC.LST"] = Bytes(data, data + size);
    CQuietReporter reporter;
    CVoc vocations(reporter, "tables", opener);
    vocations.Open();
    Check(vocations.m_index.size() + vocations.m_freeSlots.size() == size / CVoc::kRecordSize);
    ExerciseTable(vocations, opener, "VOC.LST", CVoc::kRecordSize);
    return 0;
}
