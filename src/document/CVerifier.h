#pragma once
// The check of a character file: its generation record replayed through the
// same chain and screen models, on the given tables, with the replaying
// runner in place of the person, and the character that comes out compared
// with the one stored, field by field. Texts typed on the character summary
// after generation are not part of the check.

#include "document/CCharacterFile.h"
#include "screens/CReplayRunner.h"

#include <string>
#include <vector>

namespace vantarrows {

class CMisc;
class CPerson;
class CSkill;
class CSpell;
class CVoc;

struct CVerification {
    bool verified = false;
    // Why not, naming the first field that differs or where the record does not fit.
    std::string failure;
    // The values typed by hand (not rolled), from every segment.
    std::vector<CReplayRunner::CTyped> typed;
};

// The tables must be open; tables is the fingerprint of their folder.
CVerification VerifyCharacter(const CPerson& stored, const CCharacterFile::CExtras& extras,
                              const std::string& tables, CSkill& skills, CVoc& vocations,
                              CSpell& spells, CMisc& races);

// The fields of the file the summary lets the player type over.
const std::vector<std::string>& SummaryTypedFields();

} // namespace vantarrows
