// Spell.lst of any bytes, reconciled with a skill.lst of any bytes: the
// first two bytes give the length of the skill.lst part.
#include "FuzzTables.h"

#include "core/CSpell.h"

using namespace vantarrows;
using namespace vantarrows::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t split = std::min<std::size_t>(size - 2, static_cast<std::size_t>(data[0] | (data[1] << 8)));
    CMemoryOpener opener;
    opener.m_files["skill.lst"] = Bytes(data + 2, data + 2 + split);
    opener.m_files["Spell.lst"] = Bytes(data + 2 + split, data + size);
    const std::size_t stored = (size - 2 - split) / CSpell::kRecordSize;
    CQuietReporter reporter;
    CSpell spells(reporter, "tables", opener);
    spells.Open();
    // Reconciliation only appends.
    Check(opener.m_files["Spell.lst"].size() >= size - 2 - split);
    Check(spells.m_index.size() <= stored + split / 755);
    ExerciseTable(spells, opener, "Spell.lst", CSpell::kRecordSize);
    spells.Open();
    Check(spells.m_cursor == spells.First());
    return 0;
}
