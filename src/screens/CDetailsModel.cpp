#include "screens/CDetailsModel.h"

#include "rules/CPerson.h"
#include "rules/RollTable.h"
#include "screens/CPrompter.h"
#include "screens/FieldChecks.h"
#include "screens/CSortedRows.h"

#include <algorithm>

namespace vantarrows {

namespace {

// The roll stops at "Striking (18)": the two entries above it are only ever
// picked by the player.
constexpr int kAttractRollMax = 17;

const std::vector<std::string> kAttractEntries = {
    "Nasty",         "Ugly (2)",      "Ugly (3)",        "Homely (4)",      "Homely (5)",
    "Homely (6)",    "Homely (7)",    "Plain (8)",       "Plain (9)",       "Average (10)",
    "Average (11)",  "Average (12)",  "Attractive (13)", "Attractive (14)", "Attractive (15)",
    "Handsome (16)", "Handsome (17)", "Striking (18)",   "Beautiful (19)",  "Stunning (20)"};
const std::vector<std::string> kRankEntries = {"1st Child", "2nd Child",     "3rd Child",
                                               "4th Child", "5th Child",     "6th Child",
                                               "7th Child", "8th-9th Child", "10th+ Child"};
const std::vector<std::string> kHandEntries = {"Right-Handed", "Left-Handed", "Ambidextrous"};
const std::vector<std::string> kRaceGroupsEntries = {"Black Race", "Brown Race", "Red Race",
                                                     "White Race", "Yellow Race"};
const std::vector<std::string> kPoliticalEntries = {"None", "Conservative", "Moderate", "Liberal",
                                                    "Anarchist"};
const std::vector<std::string> kReligionEntries = {"Agnostic/Unbeliever",
                                                   "Witchcraeft",
                                                   "Gloomy Darkness",
                                                   "Shadowy Darkness",
                                                   "Elemental Gods",
                                                   "Balance",
                                                   "Nature Deities",
                                                   "Moonlight",
                                                   "Sunlight",
                                                   "Other"};
const std::vector<std::string> kPersonalityEntries = {
    "Cool, casual, easy-going",   "Excitable, emotional, boisterous",
    "Stern, dignified, formal",   "Cheerful, extroverted, talkative",
    "Sober, introverted, sullen", "Crazy, wild, unpredictable"};
const std::vector<std::string> kConformityEntries = {
    "Radical, rebellious, nonconformist", "Neutral, uncaring", "Conformist, trendy, fashion-chaser",
    "Insane, socially unacceptable, outcast"};
const std::vector<std::string> kInterestsEntries = {
    "Adventure, challenges, travel", "Politics, status, power", "Knowledge, lore, ancient objects",
    "Entertainment, music, art"};

const std::vector<std::vector<std::string>> kBackgroundsEntries = {
    {"Beggar", "Bond Servant", "Escaped Slave", "Gypsy", "Serf", "Wanderer"},
    {"Acolyte", "Cook/Servitor", "Minstrel", "Peddler", "Stablehand", "Street Sweeper"},
    {"Apprentice Craftsman", "City Guardsman", "Friar/Monk", "Mage's Apprentice", "Peasant Farmer",
     "Soldier"},
    {"Actor", "Animal Trainer", "Merchant", "Scribe", "Shop Clerk", "Soldier NCO"},
    {"Armorer/Smith", "Craftsman", "Innkeeper", "Mason/Carpenter", "Shop Owner",
     "Village Official"},
    {"Engineer", "Gentleman Farmer", "Lieutenant", "Manor Official", "Squire", "Town Official"},
    {"Captain", "City Official", "Guild Master", "Magister", "Money Changer", "Scholar"},
    {"Baron", "Count", "Mine Owner", "Royal Official", "Thief", "Viscount"},
    {"Archduke", "Duke", "Marquis", "Noble Heir", "Prince", "Royal Advisor"}};

const std::vector<std::vector<std::string>> kSubgroupsEntries = {
    {"Aetheopian", "Afrikkan", "Mixed", "Magmurian"},
    {"Hindic", "Islander", "Mixed", "Lemurian"},
    {"Aegyptian", "Atlantlan", "Mixed", "Amazonian"},
    {"N/W Aeropean", "S Aeropean", "Mixed", "Azirian"},
    {"W Azirian", "W Azirian Mixed", "E Azirian", "E Azirian Mixed", "Mixed"}};

// A sorted box shows its entries in the list box's own order.
std::vector<std::string> Sorted(const std::vector<std::string>& entries) {
    CSortedRows<int> rows;
    for (const std::string& entry : entries)
        rows.Add(entry, 0);
    std::vector<std::string> sorted;
    sorted.reserve(rows.Size());
    for (const auto& row : rows.Rows())
        sorted.push_back(row.text);
    return sorted;
}

} // namespace

std::vector<std::string> CDetailsModel::BackgroundEntries(int startSec) {
    if (startSec < 1 || startSec > 9)
        return {};
    return Sorted(kBackgroundsEntries[static_cast<std::size_t>(startSec - 1)]);
}

std::vector<std::string> CDetailsModel::SubgroupEntries(int group) {
    if (group < 0 || group >= static_cast<int>(kSubgroupsEntries.size()))
        return {};
    return kSubgroupsEntries[static_cast<std::size_t>(group)];
}

CDetailsModel::CDetailsModel(CGenerationContext& context) : m_context(context) {
    const auto fill = [this](EBox box, std::vector<std::string> entries, bool editable) {
        BoxRef(box).entries = std::move(entries);
        BoxRef(box).editable = editable;
    };
    fill(kAttract, kAttractEntries, false);
    fill(kRank, kRankEntries, false);
    fill(kHand, kHandEntries, false);
    fill(kBack, BackgroundEntries(m_context.person.m_startSec), true);
    fill(kRace, Sorted(kRaceGroupsEntries), true);
    fill(kSubgroup, {}, true);
    fill(kPolitical, kPoliticalEntries, true);
    fill(kReligion, kReligionEntries, true);
    fill(kPersonality, kPersonalityEntries, true);
    fill(kConformity, kConformityEntries, true);
    fill(kInterests, kInterestsEntries, true);
    OnAll();
}

int CDetailsModel::Die100() {
    return m_context.person.Die(100);
}

void CDetailsModel::Select(EBox box, int position) {
    CBox& b = BoxRef(box);
    if (position >= 0 && position < static_cast<int>(b.entries.size())) {
        b.selected = position;
        b.text = b.entries[static_cast<std::size_t>(position)];
    } else {
        b.selected = -1;
        b.text.clear();
    }
}

void CDetailsModel::RefillSubgroup() {
    CBox& subgroup = BoxRef(kSubgroup);
    subgroup.entries.clear();
    subgroup.selected = -1;
    subgroup.text.clear();
    const int group = Box(kRace).selected;
    if (group < 0)
        return;
    subgroup.entries = SubgroupEntries(group);
    Select(kSubgroup, m_context.person.RollRaceSubgroup(group));
}

void CDetailsModel::OnRoll(ERoll roll) {
    CPerson& person = m_context.person;
    switch (roll) {
    case ERoll::Attract: {
        const int first = person.Die(6);
        const int second = person.Die(6);
        // Youth adds to the roll, every older age bracket takes one away.
        const int p = first + second + 7 - person.m_ageCategory;
        Select(kAttract, std::clamp(p, 0, kAttractRollMax));
        break;
    }
    case ERoll::Joss: {
        const int d = Die100();
        m_joss = static_cast<std::int16_t>(
            2 + PositionByRoll(d, {8, 16, 24, 31, 38, 46, 53, 61, 69, 76, 84, 92, 100}));
        m_jossText = std::to_string(m_joss);
        break;
    }
    case ERoll::Rank:
        Select(kRank, person.RollBirthRank());
        break;
    case ERoll::Hand:
        Select(kHand, PositionByRoll(Die100(), {75, 95, 100}));
        break;
    case ERoll::Back:
        Select(kBack, person.Die(6) - 1);
        break;
    case ERoll::Race:
        Select(kRace, person.Die(5) - 1);
        RefillSubgroup();
        break;
    case ERoll::Political:
        Select(kPolitical, PositionByRoll(Die100(), {40, 60, 80, 95, 100}));
        break;
    case ERoll::Religion:
        Select(kReligion, PositionByRoll(Die100(), {5, 10, 20, 35, 40, 50, 55, 75, 90, 100}));
        break;
    case ERoll::Personality:
        Select(kPersonality, PositionByRoll(Die100(), {25, 40, 60, 80, 95, 100}));
        break;
    case ERoll::Conformity:
        Select(kConformity, person.Die(4) - 1);
        break;
    case ERoll::Interests:
        Select(kInterests, person.Die(4) - 1);
        break;
    }
}

void CDetailsModel::OnAll() {
    for (const ERoll roll : {ERoll::Attract, ERoll::Back, ERoll::Conformity, ERoll::Hand,
                             ERoll::Interests, ERoll::Joss, ERoll::Personality, ERoll::Political,
                             ERoll::Race, ERoll::Rank, ERoll::Religion})
        OnRoll(roll);
}

void CDetailsModel::OnPick(EBox box, int index) {
    if (box < 0 || box >= kBoxCount || index < 0 ||
        index >= static_cast<int>(Box(box).entries.size()))
        return;
    const CBox& before = Box(box);
    const bool changed =
        index != before.selected || before.text != before.entries[static_cast<std::size_t>(index)];
    Select(box, index);
    if (box == kRace && changed)
        RefillSubgroup();
}

void CDetailsModel::OnEditText(EBox box, std::string text) {
    if (box < 0 || box >= kBoxCount || !Box(box).editable)
        return;
    BoxRef(box).text = std::move(text);
}

void CDetailsModel::OnContinue(std::int16_t joss) {
    if (Ended())
        return;
    if (!CheckRange(m_context.prompter, joss, kJossMin, kJossMax))
        return;
    m_joss = joss;
    m_jossText = std::to_string(joss);
    CPerson& person = m_context.person;
    person.m_attract = Box(kAttract).text;
    person.m_birthRank = Box(kRank).text;
    person.m_handedness = Box(kHand).text;
    person.m_background = Box(kBack).text;
    person.m_raceGroup = Box(kRace).text;
    person.m_raceSubgroup = Box(kSubgroup).text;
    person.m_political = Box(kPolitical).text;
    person.m_personality = Box(kPersonality).text;
    person.m_religion = Box(kReligion).text;
    person.m_conformity = Box(kConformity).text;
    person.m_interests = Box(kInterests).text;
    person.m_joss = joss;
    EndOk();
}

} // namespace vantarrows
