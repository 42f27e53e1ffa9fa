// Misc.lst of any bytes (its length in the first two bytes), then the race
// editor's operations on it.
#include "FuzzEditor.h"

#include "core/CMisc.h"

using namespace vantarrows;
using namespace vantarrows::fuzz;

namespace {

struct CRaceEditor {
    using Table = CMisc;
    static constexpr bool kDeletes = true;
    static constexpr bool kExact = true;
    static constexpr std::pair<const char*, std::size_t> kFiles[] = {
        {"Misc.lst", CMisc::kHeaderSize + 8 * CMisc::kRecordSize}};

    static auto Fields(CMisc& r, std::uint8_t byte) { return std::tie(r.m_ages[byte % CMisc::kAgeCount]); }
    static void Edit(CMisc& r, std::uint8_t byte) { r.m_ages[byte % CMisc::kAgeCount] = static_cast<std::int16_t>(byte); }
    // The index holds the name alone.
    static int Extra(std::span<const std::uint8_t>) { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzEditor<CRaceEditor>(data, size);
    return 0;
}
