// skill.lst and Spell.lst of any bytes (each after its length in two
// bytes), then the spell list editor's operations on the spell lists. The
// lists of the flagged K/S areas are in the index, those of others not.
#include "FuzzEditor.h"

#include "core/CSkill.h"
#include "core/CSpell.h"

namespace vantarrows::fuzz {
namespace {

struct CSpellEditor : CEditorTarget<CSpell, false, false> {
    static constexpr std::pair<const char*, std::size_t> kFiles[] = {{"skill.lst", 4 * CSkill::kRecordSize},
                                                                     {"Spell.lst", 2 * CSpell::kRecordSize}};

    static auto Fields(CSpell& s, std::uint8_t byte) {
        return std::tie(s.m_spells[byte % CSpell::kLevels][byte % CSpell::kSlots]);
    }
    static void Edit(CSpell& s, std::uint8_t byte) { std::get<0>(Fields(s, byte)) = std::string(byte % 4, 'x'); }
};

} // namespace
} // namespace vantarrows::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vantarrows::fuzz::FuzzEditor<vantarrows::fuzz::CSpellEditor>(data, size);
}
