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
#include <array>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <ostream>
#include <span>
#include <streambuf>
#include <string>

using namespace vantarrows;
using namespace vantarrows::fuzz;

namespace {

constexpr const char* kTables[] = {"skill.lst", "voc.lst", "Misc.lst", "Spell.lst"};

// Where the sheet goes: every byte is copied into one buffer kept from one
// input to the next, so that its room is made once.
class CSheetBuffer final : public std::streambuf {
public:
    void Clear() { m_bytes.clear(); }

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        m_bytes.append(text, static_cast<std::size_t>(count));
        return count;
    }
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            m_bytes.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

private:
    std::string m_bytes;
};

// The dice of one input, made at its first roll. Seeding the generator and
// its first draws take as long as a short run's rolls, and most inputs roll
// nothing (their tables end the run first) or keep the seed of the one
// before: the dice of a seed are kept after their first draw, and each
// input's dice hand that draw out first and then go on from a copy of them,
// rolling exactly as dice seeded afresh.
class CFirstRollDice final : public CDice {
public:
    explicit CFirstRollDice(std::uint32_t seed) : m_seed(seed) {}

    int Die(int n) override {
        if (m_dice)
            return m_dice->Die(n);
        static std::optional<CGeneratorDice> drawnOnce;
        static int firstDraw = 0;
        if (!drawnOnce || drawnOnce->Seed() != m_seed) {
            drawnOnce.emplace(m_seed);
            firstDraw = drawnOnce->Draw();
        }
        m_dice.emplace(*drawnOnce);
        return CGeneratorDice::FromDraw(firstDraw, n);
    }

private:
    std::uint32_t m_seed;
    std::optional<CGeneratorDice> m_dice;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The files, and the room their bytes take, are kept from one input to
    // the next; the tables opened on them last for one input only.
    static CMemoryOpener opener;
    // Nothing writes the tables here: they are read where they lie, as a
    // copy of them would be.
    opener.m_readInPlace = true;
    CInput input(data, size);
    // The bytes each table was given, where they lie in the input: the
    // files are checked against them at the end.
    std::array<std::span<const std::uint8_t>, std::size(kTables)> given;
    for (std::size_t k = 0; k < std::size(kTables); ++k) {
        given[k] = input.View(input.Number(0x10000));
        opener.m_files[kTables[k]].assign(given[k].begin(), given[k].end());
    }
    // Only the four tables are in the folder (it holds nothing else when it
    // holds four files).
    if (opener.m_files.size() != std::size(kTables))
        std::erase_if(opener.m_files, [](const auto& file) {
            return std::ranges::none_of(kTables, [&](const char* table) { return file.first == table; });
        });
    const auto unchanged = [&] {
        if (opener.m_files.size() != std::size(kTables))
            return false;
        for (std::size_t k = 0; k < std::size(kTables); ++k) {
            const auto file = opener.m_files.find(kTables[k]);
            if (file == opener.m_files.end() || file->second.size() != given[k].size() ||
                (!given[k].empty() && std::memcmp(file->second.data(), given[k].data(), given[k].size()) != 0))
                return false;
        }
        return true;
    };
    std::uint32_t seed = 0;
    for (int i = 0; i < 4; ++i)
        seed = seed << 8 | input.Byte();
    std::string name = input.Text(40);
    if (name.empty())
        name = "Tester";

    CFirstRollDice dice(seed);
    CAutoChooser chooser(dice);
    // The opener finds files by name alone, so the folder is left empty: a
    // path of the file's name alone is made without allocating.
    const std::filesystem::path folder;
    CSkill skills(chooser.Prompter(), folder, opener);
    CVoc vocations(chooser.Prompter(), folder, opener);
    CSpell spells(chooser.Prompter(), folder, opener);
    CMisc races(chooser.Prompter(), folder, opener);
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
        Check(unchanged());
        return 0;
    }
    chooser.SetNames({name});
    CPerson person(dice);
    chooser.SetSheetWriter([&](CSummaryModel&) {
        static CSheetBuffer buffer;
        buffer.Clear();
        std::ostream sheet(&buffer);
        WriteSheet(person, skills, chooser.Prompter(), sheet);
        Check(static_cast<bool>(sheet));
    });
    CGenerationContext context{person, skills, vocations, spells, races, chooser.Prompter()};
    CAttributesModel attributes(context, chooser);
    chooser.Run(attributes);
    chooser.FlushMessages();
    Check(unchanged());
    return 0;
}
