#pragma once
// The character file of a character as Write File leaves it.

#include "core/CReplayDice.h"

#include <filesystem>
#include <string>

namespace vantarrows {

class CGenerationJournal;
class CPerson;

// sheetRolls: the rolls its sheets made; journal: the record of the
// character's generation (and of its sessions since), or none; tablesFolder:
// where the tables it was made with are, for the fingerprint kept with the
// record's last segment.
std::string CharacterFileText(const CPerson& person, const CReplayDice::Rolls& sheetRolls,
                              CGenerationJournal* journal, const std::filesystem::path& tablesFolder);

} // namespace vantarrows
