#pragma once
// The character sheet: a plain-text rendering of the finished character,
// page by page (form feeds), as the players print it.

#include "core/CReporter.h"
#include "rules/CPerson.h"

#include <iosfwd>
#include <string>

namespace vantarrows {

class CSkill;

// Writes the sheet of the character to out. Every K/S area of the character
// is looked up in skills for its heka (it becomes the current record); one
// missing from the table is reported through reporter and left out of the
// heka section. The character comes out as it went in, so every sheet of the
// same character is the same (but for a heka area of Steep 0, whose heka
// takes a roll, as a new area's Steep does).
void WriteSheet(CPerson& person, CSkill& skills, CReporter& reporter, std::ostream& out);
// The same sheet, added to the end of out.
void WriteSheet(CPerson& person, CSkill& skills, CReporter& reporter, std::string& out);

} // namespace vantarrows
