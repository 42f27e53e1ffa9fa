// voc.lst of any bytes (its length in the first two bytes), then the
// vocation editor's operations on it.
#include "FuzzEditor.h"

#include "core/CVoc.h"

#include <memory>

using namespace vantarrows;
using namespace vantarrows::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CInput input(data, size);
    CMemoryOpener opener;
    opener.m_files["voc.lst"] = input.Take(input.Number(0x10000));
    CQuietReporter reporter;
    CVoc vocations(reporter, "tables", opener);
    vocations.Open();
    RunEditor<true, true>(
        vocations, opener, "voc.lst", CVoc::kRecordSize, 0, input,
        [](CVoc& v, std::uint8_t byte) {
            v.m_secMin = static_cast<std::int16_t>(byte % 10);
            v.m_secMax = static_cast<std::int16_t>(byte / 10);
            v.m_trait = "MPS"[byte % 3];
        },
        [](CReporter& r, CMemoryOpener& o) { return std::make_unique<CVoc>(r, "tables", o); });
    return 0;
}
