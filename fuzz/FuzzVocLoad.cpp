// voc.lst of any bytes, under a name in other letter case.
#include "FuzzTables.h"

#include "core/CVoc.h"

using namespace vantarrows;
using namespace vantarrows::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CTableRun<CVoc> run("VOC.LST", WithRoom(data, size, kGrowth * CVoc::kRecordSize));
    const CVoc& vocations = run.m_table;
    Check(vocations.m_index.size() + vocations.m_freeSlots.size() == size / CVoc::kRecordSize);
    ExerciseTable(run);
    return 0;
}
