// Misc.lst of any bytes (its length in the first two bytes), then the race
// editor's operations on it.
#include "FuzzEditor.h"

#include "core/CMisc.h"

namespace vantarrows::fuzz {
namespace {

struct CRaceEditor : CEditorTarget<CMisc, true, true> {
    static constexpr std::pair<const char*, std::size_t> kFiles[] = {
        {"Misc.lst", CMisc::kHeaderSize + 8 * CMisc::kRecordSize}};

    static auto Fields(CMisc& r, std::uint8_t byte) { return std::tie(r.m_ages[byte % CMisc::kAgeCount]); }
    static void Edit(CMisc& r, std::uint8_t byte) { r.m_ages[byte % CMisc::kAgeCount] = static_cast<std::int16_t>(byte); }
};

} // namespace
} // namespace vantarrows::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vantarrows::fuzz::FuzzEditor<vantarrows::fuzz::CRaceEditor>(data, size);
}
