// One headless generation on tables of any bytes: skill.lst, voc.lst,
// Misc.lst and Spell.lst, each after its length in two bytes, then the
// seed and a name. The chain ends (with a sheet or cancelled) without a
// crash, and the tables, opened for reading as the generator opens them,
// are left exactly as they were. Tables the generator refuses to start on
// (no vocation offered under any SEC) end the run there.
#include "FuzzEditor.h"

#include "core/CGeneratorDice.h"
#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"
#include "rules/CPerson.h"
#include "screens/CAttributesModel.h"
#include "screens/CAutoChooser.h"
#include "screens/CGenerationContext.h"
#include "screens/CSummaryModel.h"
#include "sheet/WriteSheet.h"

#include <algorithm>
#include <sstream>

using namespace vantarrows;
using namespace vantarrows::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CInput input(data, size);
    CMemoryOpener opener;
    for (const char* file : {"skill.lst", "voc.lst", "Misc.lst", "Spell.lst"})
        opener.m_files[file] = input.Take(input.Number(0x10000));
    const auto tables = opener.m_files;
    std::uint32_t seed = 0;
    for (int i = 0; i < 4; ++i)
        seed = seed << 8 | input.Byte();
    std::string name = input.Text(40);
    if (name.empty())
        name = "Tester";

    CGeneratorDice dice(seed);
    CAutoChooser chooser(dice);
    CSkill skills(chooser.Prompter(), "tables", opener);
    CVoc vocations(chooser.Prompter(), "tables", opener);
    CSpell spells(chooser.Prompter(), "tables", opener);
    CMisc races(chooser.Prompter(), "tables", opener);
    skills.OpenAs(ETableOpen::ReadOnly);
    vocations.OpenAs(ETableOpen::ReadOnly);
    spells.OpenAs(ETableOpen::ReadOnly);
    races.OpenAs(ETableOpen::ReadOnly);
    chooser.FlushMessages();
    if (chooser.QuitRequested())
        return 0;
    // Tables that offer no vocation under any SEC (1 to 9) are refused by
    // the generator before its first character: no run would ever end but
    // by rolling the SEC until the chooser gives up.
    const auto offered = [](const CVocEntry& vocation) {
        for (int sec = 1; sec <= 9; ++sec)
            if (vocation.Fits(sec))
                return true;
        return false;
    };
    if (std::none_of(vocations.m_index.begin(), vocations.m_index.end(), offered)) {
        Check(opener.m_files == tables);
        return 0;
    }
    chooser.SetNames({name});
    CPerson person(dice);
    chooser.SetSheetWriter([&](CSummaryModel&) {
        std::ostringstream sheet;
        WriteSheet(person, skills, chooser.Prompter(), sheet);
        Check(static_cast<bool>(sheet));
    });
    CGenerationContext context{person, skills, vocations, spells, races, chooser.Prompter()};
    CAttributesModel attributes(context, chooser);
    chooser.Run(attributes);
    chooser.FlushMessages();
    Check(opener.m_files == tables);
    return 0;
}
