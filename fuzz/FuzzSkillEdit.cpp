// skill.lst of any bytes (its length in the first two bytes), then the K/S
// editor's operations on it.
#include "FuzzEditor.h"

#include "core/CSkill.h"

namespace vantarrows::fuzz {
namespace {

struct CSkillEditor : CEditorTarget<CSkill, true, true> {
    static constexpr std::pair<const char*, std::size_t> kFiles[] = {{"skill.lst", 4 * CSkill::kRecordSize}};

    static auto Fields(CSkill& s, std::uint8_t) { return std::tie(s.m_spellList, s.m_trait); }
    static void Edit(CSkill& s, std::uint8_t byte) {
        s.m_spellList = static_cast<std::int16_t>(byte & 1);
        s.m_trait = "MPS"[byte % 3];
    }
    // The index holds the spell list flag, after the name, the trait and four texts.
    static CExtra Extra(std::span<const std::uint8_t> record) {
        CRecordReader in(record);
        in.Skip(55);
        return in.GetInt16();
    }
};

} // namespace
} // namespace vantarrows::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vantarrows::fuzz::FuzzEditor<vantarrows::fuzz::CSkillEditor>(data, size);
}
