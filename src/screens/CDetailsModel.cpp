/*
 * Gives a person the details of birth, background and outlook: the constructor fills each box with
 * its entries and rolls them all once, then the player may reroll, pick or type until OnContinue
 * copies the box texts into the person. The handlers record their event before acting, while the
 * inner Roll and RollAll record nothing. Dice come from the person, so the order of rolls decides
 * which detail gets which number. The subgroup box depends on the race box and is refilled and
 * rolled again when a race is rolled or a different one picked.
 */
#include "screens/CDetailsModel.h"

#include "rules/CPerson.h"
#include "rules/DetailTables.h"
#include "screens/CPrompter.h"
#include "screens/FieldChecks.h"
#include "screens/CSortedRows.h"

#include <array>
#include <iterator>

namespace vantarrows {

namespace {

// Row i of the table becomes entry i, so a position in the table is also an index into the result.
std::vector<std::string> Texts(const CTextTable& table) {
    std::vector<std::string> texts;
    texts.reserve(table.Size());
    for (const CTextRow& row : table.rows)
        texts.emplace_back(row.value);
    return texts;
}

// A sorted box shows its entries in the list box's own order.
std::vector<std::string> Sorted(const std::vector<std::string>& entries) {
    // Only the texts matter here; the 0 stored with each row is a filler that is never read back.
    CSortedRows<int> rows;
    for (const std::string& entry : entries)
        rows.Add(entry, 0);
    std::vector<std::string> sorted;
    sorted.reserve(rows.Size());
    for (const auto& row : rows.Rows())
        sorted.push_back(row.text);
    return sorted;
}

// The entries of every box that are the same for every character, and
// those of each starting SEC and race group: made once, copied into each
// screen.
struct CEntryLists {
    std::vector<std::string> attract;
    std::vector<std::string> rank;
    std::vector<std::string> hand;
    std::vector<std::string> race;
    std::vector<std::string> political;
    std::vector<std::string> religion;
    std::vector<std::string> personality;
    std::vector<std::string> conformity;
    std::vector<std::string> interests;
    std::array<std::vector<std::string>, std::size(kBackgroundTables)> backgrounds;
    std::array<std::vector<std::string>, std::size(kSubgroupTables)> subgroups;
};

// Built on the first call and kept until the program ends, so pointers to its lists stay valid for
// every screen made later.
const CEntryLists& EntryLists() {
    static const CEntryLists lists = [] {
        CEntryLists made;
        made.attract.assign(kAttractEntries.begin(), kAttractEntries.end());
        made.rank = Texts(BirthRankTable(1));
        made.hand = Texts(kHandTable);
        made.race = Sorted(Texts(kRaceGroupTable));
        made.political = Texts(kPoliticalTable);
        made.religion = Texts(kReligionTable);
        made.personality = Texts(kPersonalityTable);
        made.conformity = Texts(kConformityTable);
        made.interests = Texts(kInterestsTable);
        for (std::size_t k = 0; k < made.backgrounds.size(); ++k)
            made.backgrounds[k] = Sorted(Texts(kBackgroundTables[k]));
        for (std::size_t k = 0; k < made.subgroups.size(); ++k)
            made.subgroups[k] = Texts(kSubgroupTables[k]);
        return made;
    }();
    return lists;
}

const std::vector<std::string>* BackgroundList(int startSec) {
    const CTextTable* table = BackgroundTable(startSec);
    // The table found is an element of kBackgroundTables, so subtracting the array's start gives
    // its index, which is also the index of its entry list: the third table gives 2. SubgroupList
    // works the same way.
    return table ? &EntryLists().backgrounds[static_cast<std::size_t>(table - kBackgroundTables)] : nullptr;
}

const std::vector<std::string>* SubgroupList(int group) {
    const CTextTable* table = SubgroupTable(group);
    return table ? &EntryLists().subgroups[static_cast<std::size_t>(table - kSubgroupTables)] : nullptr;
}

// A null list, meaning no table for that SEC or group, becomes an empty box.
CDetailsModel::CEntries View(const std::vector<std::string>* list) {
    return list ? CDetailsModel::CEntries(*list) : CDetailsModel::CEntries();
}

} // namespace

std::vector<std::string> CDetailsModel::BackgroundEntries(int startSec) {
    const auto* list = BackgroundList(startSec);
    return list ? *list : std::vector<std::string>{};
}

std::vector<std::string> CDetailsModel::SubgroupEntries(int group) {
    const auto* list = SubgroupList(group);
    return list ? *list : std::vector<std::string>{};
}

CDetailsModel::CDetailsModel(CGenerationContext& context) : m_context(context) {
    const CEntryLists& lists = EntryLists();
    const auto fill = [this](EBox box, CEntries entries, bool editable) {
        BoxRef(box).entries = entries;
        BoxRef(box).editable = editable;
    };
    fill(kAttract, CEntries(lists.attract), false);
    fill(kRank, CEntries(lists.rank), false);
    fill(kHand, CEntries(lists.hand), false);
    // The person's starting SEC is read here once, so the entries of this box stay those of the
    // SEC held when the screen was made.
    fill(kBack, View(BackgroundList(m_context.person.m_startSec)), true);
    fill(kRace, CEntries(lists.race), true);
    // Left empty because its entries depend on the race; the roll of the race in RollAll fills it.
    fill(kSubgroup, CEntries(), true);
    fill(kPolitical, CEntries(lists.political), true);
    fill(kReligion, CEntries(lists.religion), true);
    fill(kPersonality, CEntries(lists.personality), true);
    fill(kConformity, CEntries(lists.conformity), true);
    fill(kInterests, CEntries(lists.interests), true);
    // Has to come after the fills: Select looks the text up in the entries and would clear a box
    // that has none yet.
    RollAll();
}

int CDetailsModel::RollOn(const CTextTable& table) {
    return table.PositionOf(m_context.person.Die(table.faces));
}

// Sets the index and the text together. A position outside the entries is no error: it leaves the
// box with nothing selected (-1) and no text, which is how a roll without an entry ends.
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

// Empties the box before looking at the race, so no subgroup of an earlier race is left behind.
// With no race selected it stops there and asks for no roll.
void CDetailsModel::RefillSubgroup() {
    CBox& subgroup = BoxRef(kSubgroup);
    subgroup.entries = CEntries();
    subgroup.selected = -1;
    subgroup.text.clear();
    const int group = Box(kRace).selected;
    if (group < 0)
        return;
    subgroup.entries = View(SubgroupList(group));
    Select(kSubgroup, m_context.person.RollRaceSubgroup(group));
}

void CDetailsModel::OnRoll(ERoll roll) {
    RecordEvent(*this, m_context, "Roll", {static_cast<std::int64_t>(roll)});
    Roll(roll);
}

void CDetailsModel::Roll(ERoll roll) {
    CPerson& person = m_context.person;
    switch (roll) {
    case ERoll::Attract: {
        const int first = person.Die(6);
        const int second = person.Die(6);
        // The sum runs from 2 to 12 and is read together with the age category; dice of 3 and 5
        // look up 8.
        Select(kAttract, AttractPosition(first + second, person.m_ageCategory));
        break;
    }
    case ERoll::Joss:
        // Joss is a number from the table, not a position in a list, so it bypasses Select and is
        // kept both as a value and as text.
        m_joss = kJossTable.ValueOf(person.Die(kJossTable.faces));
        m_jossText = std::to_string(m_joss);
        break;
    case ERoll::Rank:
        Select(kRank, person.RollBirthRank());
        break;
    case ERoll::Hand:
        Select(kHand, RollOn(kHandTable));
        break;
    case ERoll::Back: {
        // The die is rolled even when the starting SEC has no backgrounds.
        const CTextTable* table = BackgroundTable(person.m_startSec);
        const int d = person.Die(kBackgroundFaces);
        Select(kBack, table ? table->PositionOf(d) : -1);
        break;
    }
    case ERoll::Race:
        Select(kRace, RollOn(kRaceGroupTable));
        // A rolled race always brings a new subgroup, even when the same race comes up again;
        // OnPick refills only on a change.
        RefillSubgroup();
        break;
    case ERoll::Political:
        Select(kPolitical, RollOn(kPoliticalTable));
        break;
    case ERoll::Religion:
        Select(kReligion, RollOn(kReligionTable));
        break;
    case ERoll::Personality:
        Select(kPersonality, RollOn(kPersonalityTable));
        break;
    case ERoll::Conformity:
        Select(kConformity, RollOn(kConformityTable));
        break;
    case ERoll::Interests:
        Select(kInterests, RollOn(kInterestsTable));
        break;
    }
}

void CDetailsModel::OnAll() {
    RecordEvent(*this, m_context, "All");
    RollAll();
}

// The order is fixed and is not that of the boxes. Moving an entry would hand the same dice to
// other details. The subgroup's roll falls between those of race and rank, since Roll makes it as
// part of the race.
void CDetailsModel::RollAll() {
    for (const ERoll roll : {ERoll::Attract, ERoll::Back, ERoll::Conformity, ERoll::Hand,
                             ERoll::Interests, ERoll::Joss, ERoll::Personality, ERoll::Political,
                             ERoll::Race, ERoll::Rank, ERoll::Religion})
        Roll(roll);
}

void CDetailsModel::OnPick(EBox box, int index) {
    RecordEvent(*this, m_context, "Pick", {box, index});
    if (box < 0 || box >= kBoxCount || index < 0 ||
        index >= static_cast<int>(Box(box).entries.size()))
        return;
    const CBox& before = Box(box);
    // Worked out before Select overwrites the box. Picking the selected race again keeps its
    // subgroup and rolls nothing, but if its text was edited in between, the same index counts as
    // a change and the subgroup is rolled anew.
    const bool changed =
        index != before.selected || before.text != before.entries[static_cast<std::size_t>(index)];
    Select(box, index);
    if (box == kRace && changed)
        RefillSubgroup();
}

void CDetailsModel::OnEditText(EBox box, std::string text) {
    RecordEvent(*this, m_context, "EditText", {box}, {}, {text});
    if (box < 0 || box >= kBoxCount || !Box(box).editable)
        return;
    // The selected index stays as it was, so typing over the race does not touch the subgroup or
    // its list. The text was recorded above, before it is moved away here.
    BoxRef(box).text = std::move(text);
}

void CDetailsModel::OnContinue(std::int16_t joss) {
    RecordEvent(*this, m_context, "Continue", {joss});
    // Once the screen has ended, a further Continue is recorded but writes nothing to the person.
    if (Ended())
        return;
    // A joss out of range leaves the screen open and the person untouched, since nothing is stored
    // before this check.
    if (!CheckRange(m_context.prompter, joss, kJossMin, kJossMax))
        return;
    m_joss = joss;
    m_jossText = std::to_string(joss);
    CPerson& person = m_context.person;
    // The texts are taken, not the indices, so whatever was typed into an editable box reaches the
    // person as it stands, and an empty box gives an empty detail.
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
