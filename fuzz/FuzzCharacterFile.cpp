// A character file of any bytes: read without crashing; a file that is
// taken writes back to one that reads to the same character.
#include "FuzzTables.h"

#include "core/CGeneratorDice.h"
#include "document/CCharacterFile.h"
#include "rules/CPerson.h"

using namespace vantarrows;
using namespace vantarrows::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The reader never rolls: one set of dice serves every input.
    static CGeneratorDice dice(0);
    CPerson person(dice);
    CCharacterFile::CExtras extras;
    if (!CCharacterFile::Read(bytes, person, extras).empty())
        return 0;
    const std::string again = CCharacterFile::Compose(person, extras.sheetRolls, extras.generation);
    CPerson reread(dice);
    CCharacterFile::CExtras rereadExtras;
    Check(CCharacterFile::Read(again, reread, rereadExtras).empty());
    Check(CCharacterFile::FirstDifference(person, reread).empty());
    Check(rereadExtras.sheetRolls == extras.sheetRolls);
    Check(rereadExtras.generation == extras.generation);
    return 0;
}
