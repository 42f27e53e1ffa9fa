#pragma once
// The JSON form of the records of the four tables. Field names are the
// record field names without their m_ prefix; texts are UTF-8. Export gives
// every field; import takes every field as optional (empty or 0 when left out).
//
//   skills:    name trait attribute1 attribute2 hekaGenerating spellList
//              crossStudies crossStudy hekaAttribute1 hekaAttribute2 subAreas position
//   spells:    name levels (10 arrays of up to 21 names, "" for an unused slot) position
//   vocations: name trait secMin secMax secStart race boating ks [{name steep}] position
//   races:     name ages (13 pairs [first, last]) position
//   options:   addedSteepOption subAreaSpecialization
//
// Lists of names (subAreas, ks) hold the used slots up to the first empty
// one, which is how the tables read them.

#include "CJsonRecord.h"

#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"

#include <cstdint>

namespace vantarrows::data {

// Record fields to JSON, with the position the record stands at.
Json SkillToJson(const CSkillRecord& skill, std::int32_t position);
Json SpellToJson(const CSpellRecord& spell, std::int32_t position);
Json VocationToJson(const CVocRecord& vocation, std::int32_t position);
Json RaceToJson(const CRaceRecord& race, std::int32_t position);
Json OptionsToJson(const CMisc& races);

// JSON to the record fields (all but m_position, which the caller places).
// where names the record in messages.
// The JSON text of an import file (file names it in messages) as one
// object. Refuses, with a CDataError, text that is not JSON, a key given
// twice in one object, and nesting deeper than the tables ever need, which
// is found while parsing, before any deep value is made.
Json ParseTableJson(const std::string& text, const std::string& file);
// As above, without throwing: false, and refusal says why, when the text is
// refused (doc is then as it was).
bool ParseTableJson(const std::string& text, const std::string& file, Json& doc, std::string& refusal);

CJsonRecord SkillFromJson(const Json& value, const std::string& where, CSkillRecord& skill);
CJsonRecord SpellFromJson(const Json& value, const std::string& where, CSpellRecord& spell);
CJsonRecord VocationFromJson(const Json& value, const std::string& where, CVocRecord& vocation);
CJsonRecord RaceFromJson(const Json& value, const std::string& where, CRaceRecord& race);
void OptionsFromJson(const Json& value, CMisc& races);

// The JSON text of a document, indented, with short lists and small objects
// of plain values on one line ("ages": [[15, 20], ...]), ending in a line break.
std::string PrettyJson(const Json& value);

} // namespace vantarrows::data
