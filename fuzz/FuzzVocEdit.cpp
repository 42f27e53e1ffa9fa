// voc.lst of any bytes (its length in the first two bytes), then the
// vocation editor's operations on it.
#include "FuzzEditor.h"

#include "core/CVoc.h"

namespace vantarrows::fuzz {
namespace {

struct CVocEditor : CEditorTarget<CVoc, true, true> {
    static constexpr std::pair<const char*, std::size_t> kFiles[] = {{"voc.lst", 3 * CVoc::kRecordSize}};

    static auto Fields(CVoc& v, std::uint8_t) { return std::tie(v.m_secMin, v.m_secMax, v.m_trait); }
    static void Edit(CVoc& v, std::uint8_t byte) {
        v.m_secMin = static_cast<std::int16_t>(byte % 10);
        v.m_secMax = static_cast<std::int16_t>(byte / 10);
        v.m_trait = "MPS"[byte % 3];
    }
    // The index holds the trait and the SEC range, just after the name.
    static CExtra Extra(std::span<const std::uint8_t> record) {
        CRecordReader in(record);
        in.Skip(CVoc::kNameSize);
        const char trait = in.GetChar();
        const std::int16_t secMin = in.GetInt16();
        const std::int16_t secMax = in.GetInt16();
        return SecRangeAndTrait(secMin, secMax, trait);
    }
};

} // namespace
} // namespace vantarrows::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vantarrows::fuzz::FuzzEditor<vantarrows::fuzz::CVocEditor>(data, size);
}
