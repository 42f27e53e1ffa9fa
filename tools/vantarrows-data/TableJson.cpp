/*
 * Turns table records into JSON and back, and lays the JSON out as text. The ToJson functions
 * convert Latin-1 fields to UTF-8 and add the position; the FromJson functions read through a
 * CJsonRecord, which checks names, types and sizes and throws a CDataError on the first misfit.
 * Lists are matched to record slots by index in both directions, so gaps are kept and short lists
 * are padded with empty slots. PrettyJson is a separate step that works on any JSON value.
 */
#include "TableJson.h"

#include "Latin1Text.h"

#include <algorithm>
#include <string>

namespace vantarrows::data {

namespace {

Json Text(const std::string& latin1) {
    return Utf8FromLatin1(latin1);
}

// A zero letter must become an empty text: as a one-character text it would be refused on import
// for holding a zero character. CJsonRecord::Letter turns the empty text back into zero.
Json Letter(char letter) {
    return letter == '\0' ? std::string() : Utf8FromLatin1(std::string(1, letter));
}

// Every slot of a list up to the last one that holds a name, by position: an
// empty slot before a used one is kept as "", so that every name keeps its slot.
template <typename Names>
Json SlotNames(const Names& names) {
    // Trims from the end only: the slots "A", "", "C", "" give used = 3 and the list ["A", "",
    // "C"], while slots that are all empty give [].
    std::size_t used = names.size();
    while (used > 0 && names[used - 1].empty())
        --used;
    Json list = Json::array();
    for (std::size_t k = 0; k < used; ++k)
        list.push_back(Text(names[k]));
    return list;
}

// A JSON list of names into slots, by position; the slots after the list are empty.
template <typename Names>
void NamesFromJson(const CJsonRecord& record, const char* field, std::size_t size, Names& names) {
    // The slot count is also the limit, so a longer list is refused rather than cut. The loop
    // writes each slot, so no name from an earlier use of the record survives.
    const Json& list = record.Array(field, names.size());
    for (std::size_t k = 0; k < names.size(); ++k)
        names[k] = k < list.size() ? record.TextAt(list[k], std::string(field) + "[" + std::to_string(k) + "]", size)
                                   : std::string();
}

} // namespace

// Json is an ordered type, so the order of these assignments is the order of the keys in the
// exported text.
Json SkillToJson(const CSkillRecord& skill, std::int32_t position) {
    Json out = Json::object();
    out["name"] = Text(skill.m_name);
    out["trait"] = Letter(skill.m_trait);
    out["attribute1"] = Text(skill.m_attribute1);
    out["attribute2"] = Text(skill.m_attribute2);
    out["hekaGenerating"] = skill.m_hekaGenerating;
    out["spellList"] = skill.m_spellList;
    out["crossStudies"] = skill.m_crossStudies;
    out["crossStudy"] = Text(skill.m_crossStudy);
    out["hekaAttribute1"] = Text(skill.m_hekaAttribute1);
    out["hekaAttribute2"] = Text(skill.m_hekaAttribute2);
    out["subAreas"] = SlotNames(skill.m_subAreas);
    out["position"] = position;
    return out;
}

// Fills skill field by field, so after a CDataError it may be only partly filled. The reader is
// returned for the caller to ask for Position or to report its own Fail; it still refers to value,
// which must live as long. The other record readers work the same way.
CJsonRecord SkillFromJson(const Json& value, const std::string& where, CSkillRecord& skill) {
    CJsonRecord in(value, where,
                   {"name", "trait", "attribute1", "attribute2", "hekaGenerating", "spellList", "crossStudies",
                    "crossStudy", "hekaAttribute1", "hekaAttribute2", "subAreas", "position"});
    skill.m_name = in.Text("name", CSkillRecord::kNameSize);
    skill.m_trait = in.Letter("trait");
    skill.m_attribute1 = in.Text("attribute1", CSkillRecord::kAttributeSize);
    skill.m_attribute2 = in.Text("attribute2", CSkillRecord::kAttributeSize);
    skill.m_hekaGenerating = in.Int16("hekaGenerating");
    skill.m_spellList = in.Int16("spellList");
    skill.m_crossStudies = in.Int16("crossStudies");
    skill.m_crossStudy = in.Text("crossStudy", CSkillRecord::kNameSize);
    skill.m_hekaAttribute1 = in.Text("hekaAttribute1", CSkillRecord::kAttributeSize);
    skill.m_hekaAttribute2 = in.Text("hekaAttribute2", CSkillRecord::kAttributeSize);
    NamesFromJson(in, "subAreas", CSkillRecord::kSubAreaSize, skill.m_subAreas);
    return in;
}

Json SpellToJson(const CSpellRecord& spell, std::int32_t position) {
    Json out = Json::object();
    out["name"] = Text(spell.m_name);
    Json levels = Json::array();
    // Each level gets its own list, even an empty one, because the index in levels is what tells
    // the level; trimming happens only inside a level.
    for (const auto& level : spell.m_spells)
        levels.push_back(SlotNames(level));
    out["levels"] = std::move(levels);
    out["position"] = position;
    return out;
}

CJsonRecord SpellFromJson(const Json& value, const std::string& where, CSpellRecord& spell) {
    CJsonRecord in(value, where, {"name", "levels", "position"});
    spell.m_name = in.Text("name", CSpellRecord::kNameSize);
    const Json& levels = in.Array("levels", CSpellRecord::kLevels);
    for (std::size_t level = 0; level < CSpellRecord::kLevels; ++level) {
        const std::string field = "levels[" + std::to_string(level) + "]";
        // One branch yields a temporary, so the choice gives a copy, and binding it to a const
        // reference keeps that copy alive to the end of the loop body. A level left out reads as
        // an empty list and clears its slots.
        const Json& names = level < levels.size() ? in.ArrayAt(levels[level], field, CSpellRecord::kSlots) : Json::array();
        for (std::size_t slot = 0; slot < CSpellRecord::kSlots; ++slot)
            spell.m_spells[level][slot] =
                slot < names.size()
                    ? in.TextAt(names[slot], field + "[" + std::to_string(slot) + "]", CSpellRecord::kSpellSize)
                    : std::string();
    }
    return in;
}

Json VocationToJson(const CVocRecord& vocation, std::int32_t position) {
    Json out = Json::object();
    out["name"] = Text(vocation.m_name);
    out["trait"] = Letter(vocation.m_trait);
    out["secMin"] = vocation.m_secMin;
    out["secMax"] = vocation.m_secMax;
    out["secStart"] = vocation.m_secStart;
    out["race"] = Text(vocation.m_race);
    out["boating"] = vocation.m_boating;
    // Every slot up to the last that holds a name or a Steep, by position.
    const std::size_t used = vocation.UsedSlots();
    Json ks = Json::array();
    for (std::size_t k = 0; k < used; ++k) {
        Json slot = Json::object();
        slot["name"] = Text(vocation.m_ksNames[k]);
        slot["steep"] = vocation.m_ksSteep[k];
        ks.push_back(std::move(slot));
    }
    out["ks"] = std::move(ks);
    out["position"] = position;
    return out;
}

CJsonRecord VocationFromJson(const Json& value, const std::string& where, CVocRecord& vocation) {
    CJsonRecord in(value, where, {"name", "trait", "secMin", "secMax", "secStart", "race", "boating", "ks", "position"});
    vocation.m_name = in.Text("name", CVocRecord::kNameSize);
    vocation.m_trait = in.Letter("trait");
    vocation.m_secMin = in.Int16("secMin");
    vocation.m_secMax = in.Int16("secMax");
    vocation.m_secStart = in.Int16("secStart");
    vocation.m_race = in.Text("race", CVocRecord::kRaceSize);
    vocation.m_boating = in.Int16("boating");
    const Json& ks = in.Array("ks", CVocRecord::kKSCount);
    for (std::size_t k = 0; k < CVocRecord::kKSCount; ++k) {
        // Cleared before the size test, so that slots beyond the end of the list end up empty
        // instead of keeping old values.
        vocation.m_ksNames[k].clear();
        vocation.m_ksSteep[k] = 0;
        if (k >= ks.size())
            continue;
        const std::string field = "ks[" + std::to_string(k) + "]";
        const Json& slot = ks[k];
        if (!slot.is_object())
            in.Fail(field, "must be an object with a name and a steep");
        // The CJsonRecord constructor checks only the keys of the outer record, so the keys of
        // each slot object are checked here.
        for (const auto& [key, item] : slot.items())
            if (key != "name" && key != "steep")
                in.Fail(field + "." + key, "there is no such field");
        const auto name = slot.find("name");
        vocation.m_ksNames[k] = name == slot.end() ? std::string() : in.TextAt(*name, field + ".name", CVocRecord::kKSNameSize);
        const auto steep = slot.find("steep");
        vocation.m_ksSteep[k] = steep == slot.end() ? std::int16_t{0} : in.Int16At(*steep, field + ".steep");
    }
    return in;
}

Json RaceToJson(const CRaceRecord& race, std::int32_t position) {
    Json out = Json::object();
    out["name"] = Text(race.m_name);
    Json ages = Json::array();
    for (std::size_t k = 0; k < CRaceRecord::kBrackets; ++k)
        ages.push_back(Json::array({race.FirstAge(k), race.LastAge(k)}));
    out["ages"] = std::move(ages);
    out["position"] = position;
    return out;
}

CJsonRecord RaceFromJson(const Json& value, const std::string& where, CRaceRecord& race) {
    CJsonRecord in(value, where, {"name", "ages", "position"});
    race.m_name = in.Text("name", CRaceRecord::kNameSize);
    const Json& ages = in.Array("ages", CRaceRecord::kBrackets);
    // Array gives an empty list both for a missing field and for [], so contains tells them apart:
    // leaving ages out is allowed and leaves all ages 0, but a list that is given must be
    // complete.
    if (in.Value().contains("ages") && ages.size() != CRaceRecord::kBrackets)
        in.Fail("ages", "must hold 13 brackets");
    race.m_ages.fill(0);
    for (std::size_t k = 0; k < ages.size(); ++k) {
        const std::string field = "ages[" + std::to_string(k) + "]";
        const Json& pair = in.ArrayAt(ages[k], field, 2);
        // ArrayAt has already refused more than two elements, so this catches pairs that are too
        // short, before pair[0] and pair[1] are read.
        if (pair.size() != 2)
            in.Fail(field, "must be a pair [first age, last age]");
        // The ages lie flat, first and last side by side: bracket 3 goes to m_ages[6] and
        // m_ages[7].
        race.m_ages[2 * k] = in.Int16At(pair[0], field + "[0]");
        race.m_ages[2 * k + 1] = in.Int16At(pair[1], field + "[1]");
    }
    return in;
}

Json OptionsToJson(const CMisc& races) {
    Json out = Json::object();
    out["addedSteepOption"] = races.m_addedSteepOption;
    out["subAreaSpecialization"] = races.m_subAreaSpecialization;
    return out;
}

void OptionsFromJson(const Json& value, CMisc& races) {
    CJsonRecord in(value, "options", {"addedSteepOption", "subAreaSpecialization"});
    // Each option is one byte of the file header.
    for (const auto& [field, option] : {std::pair{"addedSteepOption", &races.m_addedSteepOption},
                                        std::pair{"subAreaSpecialization", &races.m_subAreaSpecialization}}) {
        *option = in.Int16(field);
        if (*option < 0 || *option > 255)
            in.Fail(field, "must be between 0 and 255");
    }
}

namespace {

bool IsPlain(const Json& value) {
    return !value.is_array() && !value.is_object();
}

// Arrays of plain values go on one line whatever their length, objects only with up to three
// members. So a slot with name and steep stays on one line, while a list of such slots is broken
// up.
bool OnOneLine(const Json& value) {
    if (value.is_array())
        return std::all_of(value.begin(), value.end(), IsPlain);
    if (value.is_object())
        return value.size() <= 3 && std::all_of(value.begin(), value.end(), IsPlain);
    return true;
}

void Pretty(const Json& value, std::size_t indent, std::string& out) {
    // Empty arrays and objects are caught here, so the code below can count on at least one
    // element.
    if (IsPlain(value) || value.empty()) {
        out += value.dump();
        return;
    }
    const bool object = value.is_object();
    const char* open = object ? "{" : "[";
    const char* close = object ? "}" : "]";
    if (OnOneLine(value)) {
        out += open;
        bool first = true;
        // For an array, items() gives the index as the key, which is why the key is written only
        // for objects.
        for (const auto& [key, item] : value.items()) {
            out += first ? (object ? " " : "") : ", ";
            first = false;
            if (object)
                out += Json(key).dump() + ": ";
            out += item.dump();
        }
        out += object ? " }" : "]";
        return;
    }
    // The caller has already written the indentation before the opening bracket, so only the
    // members, two spaces deeper, and the closing bracket are indented here. No line break follows
    // the closing bracket, since a comma may have to come next.
    out += open;
    out += "\n";
    bool first = true;
    for (const auto& [key, item] : value.items()) {
        if (!first)
            out += ",\n";
        first = false;
        out += std::string(indent + 2, ' ');
        if (object)
            out += Json(key).dump() + ": ";
        Pretty(item, indent + 2, out);
    }
    out += "\n" + std::string(indent, ' ') + close;
}

} // namespace

std::string PrettyJson(const Json& value) {
    std::string out;
    Pretty(value, 0, out);
    return out + "\n";
}

} // namespace vantarrows::data
