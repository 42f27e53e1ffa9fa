/*
 * Tests the records of the four tables against each other and against fixed bounds. CChecker first
 * indexes areas, spell lists and races by name, so that a reference can be resolved whichever
 * table is being walked, then goes through the tables one after another. Failed tests end up
 * through Add in one list, which keeps the order in which they were found. Most tests are
 * independent, so one record can give several findings; the SEC and age checks stop at their first
 * failure, because later bounds build on earlier values.
 */
#include "datacheck/CDataCheck.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "core/Vocabulary.h"

namespace vantarrows::datacheck {
namespace {

constexpr std::string_view kSkillFile = "skill.lst";
constexpr std::string_view kSpellFile = "Spell.lst";
constexpr std::string_view kVocFile = "voc.lst";
constexpr std::string_view kRaceFile = "Misc.lst";

// A vocation's race field holds its characters and a terminating zero.
constexpr std::size_t kVocationRaceLength = CVocRecord::kRaceSize - 1;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The attributes are the first kAttributeCount entries of kValueNames, so an attribute name is
// also a value name, but not the other way round.
bool IsAttributeName(std::string_view name) {
    const auto first = kValueNames.begin();
    return std::find(first, first + kAttributeCount, name) != first + kAttributeCount;
}

bool IsValueName(std::string_view name) {
    return std::find(kValueNames.begin(), kValueNames.end(), name) != kValueNames.end();
}

// Capitals only: a lower-case "m" is reported as a wrong letter.
bool IsTraitLetter(char letter) {
    return letter == 'M' || letter == 'P' || letter == 'S';
}

std::string TraitText(char letter) {
    // A zero byte would vanish between the quotes or cut the line short, so it is put into words.
    if (letter == '\0')
        return "empty";
    return Quoted(std::string(1, letter));
}

// The sheet reckons the heka of a heka-generating area from its heka
// attributes unless the area's name puts it under one of the named rules:
// "Dweome" and "Magic" in the Mental list, "Priest", "Religio" and "Yoga" in
// the Spiritual list. The list is chosen by the trait letter.
bool HekaFromAttributes(char trait, std::string_view name) {
    if (trait == 'M')
        return !Contains(name, "Dweome") && !Contains(name, "Magic");
    if (trait == 'P')
        return true;
    // Letters other than M and P end here, invalid ones included, so a wrong trait letter is
    // judged by the Spiritual names.
    return !Contains(name, "Priest") && !Contains(name, "Religio") && !Contains(name, "Yoga");
}

std::string RecordLabel(std::string_view kind, std::string_view name, std::int32_t position) {
    // A record without a name can only be told apart by its place in the file, as in "spell list
    // at offset 8444".
    if (name.empty())
        return std::string(kind) + " at offset " + std::to_string(position);
    return std::string(kind) + " " + Quoted(name);
}

class CChecker {
public:
    // emplace keeps the first record of a name and ignores later ones, so references are resolved
    // to the same record that a search by name finds.
    explicit CChecker(const CDataSet& data) : m_data(data) {
        for (const CCheckSkill& skill : data.m_skills)
            m_skills.emplace(skill.m_name, &skill);
        for (const CCheckSpellList& list : data.m_spells)
            m_spells.emplace(list.m_name, &list);
        for (const CCheckRace& race : data.m_races)
            m_races.insert(race.m_name);
    }

    std::vector<CFinding> Run() {
        CheckSkills();
        CheckSpells();
        CheckVocations();
        CheckRaces();
        // Moves the list out, so a checker is meant for a single run.
        return std::move(m_findings);
    }

private:
    void Add(std::string_view table, std::string record, std::string field, std::string message) {
        m_findings.push_back(CFinding{std::string(table), std::move(record), std::move(field),
                                      std::move(message)});
    }

    // Empty names and second records of a name: only the first record of a
    // name is ever found by name, and an empty name is found by none.
    template <typename Record>
    void CheckNames(std::string_view table, std::string_view kind, const std::vector<Record>& records) {
        // insert fails for a name already seen: of three records with one name, the second and
        // third are reported and the first is not. The offset is added to their label because the
        // name alone would not tell them apart.
        std::set<std::string> seen;
        for (const Record& record : records) {
            const std::string label = RecordLabel(kind, record.m_name, record.m_position);
            if (record.m_name.empty())
                Add(table, label, "name", "the name is empty, so no screen can find this record");
            else if (!seen.insert(record.m_name).second)
                Add(table, label + " at offset " + std::to_string(record.m_position), "name",
                    "another " + std::string(kind) +
                        " has the same name, and only the first of them is ever found");
        }
    }

    // Names after an empty slot of a list, which every screen stops reading at.
    void CheckGaps(std::string_view table, const std::string& label, const std::vector<CCheckGap>& gaps,
                   std::string_view what) {
        for (const CCheckGap& gap : gaps)
            Add(table, label, gap.m_field,
                Quoted(gap.m_name) + " comes after an empty " + std::string(what) +
                    ", and no screen reads past the first empty one");
    }

    void CheckSkills() {
        // Runs over the whole table first, so its findings on names come before those on single
        // records.
        CheckNames(kSkillFile, "K/S area", m_data.m_skills);
        for (const CCheckSkill& skill : m_data.m_skills) {
            const std::string label = RecordLabel("K/S area", skill.m_name, skill.m_position);
            CheckGaps(kSkillFile, label, skill.m_afterGap, "sub-area");
            if (!IsTraitLetter(skill.m_trait))
                Add(kSkillFile, label, "trait", TraitText(skill.m_trait) + " is not a trait letter (M, P or S)");
            // An empty attribute1 gets no exemption, unlike the three attribute fields that
            // follow.
            if (!IsAttributeName(skill.m_attribute1))
                Add(kSkillFile, label, "attribute1",
                    Quoted(skill.m_attribute1) + " is not one of the 18 attribute names");
            if (!skill.m_attribute2.empty() && !IsAttributeName(skill.m_attribute2))
                Add(kSkillFile, label, "attribute2",
                    Quoted(skill.m_attribute2) + " is neither empty nor one of the 18 attribute names");
            // The first heka attribute is compared with the whole value list, the second one only
            // with its attribute part.
            if (!skill.m_hekaAttribute1.empty() && !IsValueName(skill.m_hekaAttribute1))
                Add(kSkillFile, label, "hekaAttribute1",
                    Quoted(skill.m_hekaAttribute1) + " is neither empty nor one of the 27 value names");
            if (!skill.m_hekaAttribute2.empty() && !IsAttributeName(skill.m_hekaAttribute2))
                Add(kSkillFile, label, "hekaAttribute2",
                    Quoted(skill.m_hekaAttribute2) + " is neither empty nor one of the 18 attribute names");
            // A name under one of the special rules needs no attribute: a Mental area called
            // "Magic" makes HekaFromAttributes false and passes, while a Physical area of that
            // name is reported.
            if (skill.m_hekaGenerating != 0 && skill.m_hekaAttribute1.empty() &&
                HekaFromAttributes(skill.m_trait, skill.m_name))
                Add(kSkillFile, label, "hekaAttribute1",
                    "the area generates heka from its heka attributes but names none");
            // The name counts only while the cross-study value is not zero; one left in an area
            // without cross studies is ignored.
            if (skill.m_crossStudies != 0 && m_skills.find(skill.m_crossStudy) == m_skills.end())
                Add(kSkillFile, label, "crossStudy",
                    "the cross-study K/S area " + Quoted(skill.m_crossStudy) + " does not exist");
            // An area without a name was reported by CheckNames and has nothing to look up. The
            // opposite case, a list without a flagged area, is found by CheckSpells.
            if (skill.m_spellList != 0 && !skill.m_name.empty() &&
                m_spells.find(skill.m_name) == m_spells.end())
                Add(kSkillFile, label, "spellList",
                    "the area has the spell-list flag but " + std::string(kSpellFile) +
                        " has no spell list of its name");
        }
    }

    void CheckSpells() {
        CheckNames(kSpellFile, "spell list", m_data.m_spells);
        for (const CCheckSpellList& list : m_data.m_spells) {
            // Already reported by CheckNames; without a name no area can be matched, and its gaps
            // are passed over as well.
            if (list.m_name.empty())
                continue;
            const std::string label = RecordLabel("spell list", list.m_name, list.m_position);
            CheckGaps(kSpellFile, label, list.m_afterGap, "spell name");
            const auto skill = m_skills.find(list.m_name);
            // From here a list gets at most one finding: no area, no flag or no spells. An empty
            // list is therefore reported only when its area has the flag.
            if (skill == m_skills.end()) {
                Add(kSpellFile, label, "name", "no K/S area of this name");
                continue;
            }
            if (skill->second->m_spellList == 0) {
                Add(kSpellFile, label, "name", "the K/S area of this name has no spell-list flag");
                continue;
            }
            if (list.HasNoSpells())
                Add(kSpellFile, label, "levels", "the list has no spells, so the spell screen offers nothing");
        }
    }

    void CheckVocations() {
        CheckNames(kVocFile, "vocation", m_data.m_vocations);
        for (const CCheckVocation& voc : m_data.m_vocations) {
            const std::string label = RecordLabel("vocation", voc.m_name, voc.m_position);
            if (!IsTraitLetter(voc.m_trait))
                Add(kVocFile, label, "trait", TraitText(voc.m_trait) + " is not a trait letter (M, P or S)");
            CheckSec(label, voc);
            CheckGaps(kVocFile, label, voc.m_afterGap, "K/S slot");
            if (m_races.find(voc.m_race) == m_races.end())
                Add(kVocFile, label, "race",
                    "the race " + Quoted(voc.m_race) + " is not in the race table");
            // Stops at the first empty slot, as the screens do. With "A", an empty slot and "B",
            // only "A" is looked up; "B" was reported by CheckGaps and is not reported again.
            for (std::size_t slot = 0; slot < CVocRecord::kKSCount && !voc.m_ksNames[slot].empty(); ++slot) {
                const std::string& name = voc.m_ksNames[slot];
                if (m_skills.find(name) == m_skills.end())
                    Add(kVocFile, label, "ks[" + std::to_string(slot) + "].name",
                        "the K/S area " + Quoted(name) + " is not in the K/S table");
            }
        }
    }

    // The vocation editor keeps 1 <= minimum <= start <= maximum <= 9; the
    // attribute screen lists a vocation only for a SEC in its range.
    void CheckSec(const std::string& label, const CCheckVocation& voc) {
        // Each test relies on the ones before it. Minimum 3, start 2 and maximum 7 pass the first
        // two and fail at secStart; minimum 5 with maximum 4 reports secMax only, whatever the
        // start is.
        if (voc.m_secMin < 1 || voc.m_secMin > 9)
            Add(kVocFile, label, "secMin", std::to_string(voc.m_secMin) + " is not a SEC from 1 to 9");
        else if (voc.m_secMax < voc.m_secMin || voc.m_secMax > 9)
            Add(kVocFile, label, "secMax",
                std::to_string(voc.m_secMax) + " is not between secMin " + std::to_string(voc.m_secMin) +
                    " and 9");
        else if (voc.m_secStart < voc.m_secMin || voc.m_secStart > voc.m_secMax)
            Add(kVocFile, label, "secStart",
                std::to_string(voc.m_secStart) + " is not between secMin " + std::to_string(voc.m_secMin) +
                    " and secMax " + std::to_string(voc.m_secMax));
    }

    void CheckRaces() {
        CheckNames(kRaceFile, "race", m_data.m_races);
        for (const CCheckRace& race : m_data.m_races) {
            const std::string label = RecordLabel("race", race.m_name, race.m_position);
            // A longer name could not be stored whole in a vocation, so no vocation could refer to
            // this race by an exact match.
            if (race.m_name.size() > kVocationRaceLength)
                Add(kRaceFile, label, "name",
                    std::to_string(race.m_name.size()) + " characters, but a vocation's race holds at most " +
                        std::to_string(kVocationRaceLength));
            CheckAges(label, race);
        }
    }

    // The race editor's validation, with its bounds and in its order; like
    // the editor, the first failing bound is the one reported.
    void CheckAges(const std::string& label, const CCheckRace& race) {
        for (std::size_t i = 0; i < CRaceRecord::kAgeCount; ++i) {
            const int age = race.m_ages[i];
            // The bounds are worked out from the record's own ages: if the first bracket ends at
            // 20, the second must begin at 21.
            const CRaceRecord::CBounds bounds = CRaceRecord::AgeBounds(race.m_ages, i);
            if (age >= bounds.min && age <= bounds.max)
                continue;
            // The ages lie flat, two to a bracket. Index 5 gives the field ages[2][1] and the text
            // "bracket 3 ends at", since fields count from 0 and the message from 1.
            const std::size_t bracket = i / 2;
            const std::string field = "ages[" + std::to_string(bracket) + "][" + std::to_string(i % 2) + "]";
            const std::string number = "bracket " + std::to_string(bracket + 1);
            const std::string at = number + (i % 2 == 1 ? " ends at " : " begins at ") + std::to_string(age);
            if (i > 0 && i % 2 == 0) // a bracket after the first begins the year after the one before ends
                Add(kRaceFile, label, field,
                    at + ", but must begin at " + std::to_string(bounds.min) +
                        ", one after the end of the bracket before");
            else
                Add(kRaceFile, label, field,
                    at + ", not between " + std::to_string(bounds.min) + " and " + std::to_string(bounds.max));
            // Going on would measure later ages against one already known to be wrong.
            return;
        }
    }

    const CDataSet& m_data;
    // Both maps point into the vectors of m_data, so the data set must outlive the checker and
    // stay unchanged while it runs.
    std::map<std::string, const CCheckSkill*> m_skills;
    std::map<std::string, const CCheckSpellList*> m_spells;
    std::set<std::string> m_races;
    std::vector<CFinding> m_findings;
};

} // namespace

std::string CFinding::Line() const {
    // An empty record marks a finding about a whole table. Otherwise the line reads like: voc.lst:
    // vocation "Sage", secStart: 2 is not between secMin 3 and secMax 7.
    if (m_record.empty())
        return m_table + ": " + m_message;
    return m_table + ": " + m_record + ", " + m_field + ": " + m_message;
}

std::vector<CFinding> CheckDataSet(const CDataSet& data) {
    // The findings own their strings, so they stay valid after the checker and the data set are
    // gone.
    return CChecker(data).Run();
}

} // namespace vantarrows::datacheck
