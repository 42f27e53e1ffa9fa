// skill.lst and Spell.lst of any bytes (each after its length in two
// bytes), then the spell list editor's operations on the spell lists. The
// lists of the flagged K/S areas are in the index, those of others not.
#include "FuzzEditor.h"

#include "core/CSpell.h"

#include <memory>

using namespace vantarrows;
using namespace vantarrows::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CInput input(data, size);
    CMemoryOpener opener;
    opener.m_files["skill.lst"] = input.Take(input.Number(0x10000));
    opener.m_files["Spell.lst"] = input.Take(input.Number(0x10000));
    CQuietReporter reporter;
    CSpell spells(reporter, "tables", opener);
    spells.Open();
    RunEditor<false, false>(
        spells, opener, "Spell.lst", CSpell::kRecordSize, 0, input,
        [](CSpell& s, std::uint8_t byte) {
            s.m_spells[byte % CSpell::kLevels][byte % CSpell::kSlots] = std::string(byte % 4, 'x');
        },
        [](CReporter& r, CMemoryOpener& o) { return std::make_unique<CSpell>(r, "tables", o); });
    return 0;
}
