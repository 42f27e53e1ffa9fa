// Misc.lst of any bytes (its length in the first two bytes), then the race
// editor's operations on it.
#include "FuzzEditor.h"

#include "core/CMisc.h"

#include <memory>

using namespace vantarrows;
using namespace vantarrows::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CInput input(data, size);
    CMemoryOpener opener;
    opener.m_files["Misc.lst"] = input.Take(input.Number(0x10000));
    CQuietReporter reporter;
    CMisc races(reporter, "tables", opener);
    races.Open();
    RunEditor<true, true>(
        races, opener, "Misc.lst", CMisc::kRecordSize, CMisc::kHeaderSize, input,
        [](CMisc& r, std::uint8_t byte) { r.m_ages[byte % CMisc::kAgeCount] = static_cast<std::int16_t>(byte); },
        [](CReporter& r, CMemoryOpener& o) { return std::make_unique<CMisc>(r, "tables", o); });
    return 0;
}
