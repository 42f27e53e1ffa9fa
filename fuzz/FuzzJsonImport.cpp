// An import file of any text: it is parsed as the import parses it, and
// every record it accepts goes into a table in memory. A record the import
// accepts must be one its table can store.
#include "FuzzTables.h"

#include "CDataError.h"
#include "TableJson.h"

#include <string>

using namespace vantarrows;
using namespace vantarrows::data;
using namespace vantarrows::fuzz;

namespace {

// Feeds the array under key to one table, whose own fields serve as the buffer for each record in
// turn. A missing key, or a value that is not an array, imports nothing.
template <typename Table, typename FromJson>
void Import(const Json& doc, const char* key, Table& table, FromJson fromJson) {
    const auto records = doc.find(key);
    if (records == doc.end() || !records->is_array())
        return;
    std::size_t i = 0;
    for (const Json& record : *records) {
        // Without this, fields a record leaves out could keep what the record before it set.
        table.ClearFields();
        try {
            // The index goes up before fromJson runs, so refused records count too: if skills[0]
            // throws, the next one is still named skills[1].
            fromJson(record, std::string(key) + "[" + std::to_string(i++) + "]", table);
        } catch (const CDataError&) {
            continue;
        }
        if (table.m_name.empty() || !table.AllocatePosition())
            continue;
        // The record has passed fromJson, has a name and got a position, so a failed store aborts
        // the run.
        Check(table.Store());
        table.ReindexRecord(table.None());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Json doc;
    std::string refusal;
    if (!ParseTableJson(std::string(reinterpret_cast<const char*>(data), size), "in.json", doc, refusal))
        return 0;
    CMemoryOpener opener;
    CQuietReporter reporter;
    CSkill skills(reporter, "tables", opener);
    CSpell spells(reporter, "tables", opener);
    CVoc vocations(reporter, "tables", opener);
    CMisc races(reporter, "tables", opener);
    skills.OpenAs(ETableOpen::CreateEmpty);
    spells.OpenAs(ETableOpen::CreateEmpty);
    vocations.OpenAs(ETableOpen::CreateEmpty);
    races.OpenAs(ETableOpen::CreateEmpty);
    Import(doc, "skills", skills, SkillFromJson);
    Import(doc, "spells", spells, SpellFromJson);
    Import(doc, "vocations", vocations, VocationFromJson);
    Import(doc, "races", races, RaceFromJson);
    if (const auto options = doc.find("options"); options != doc.end()) {
        try {
            OptionsFromJson(*options, races);
            // The catch below takes only a refusal of the options; a header that fails to be
            // written aborts in Check.
            Check(races.WriteHeader());
        } catch (const CDataError&) {
        }
    }
    return 0;
}
