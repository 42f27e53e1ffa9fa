#pragma once
// The personal-detail tables of the character: what each roll gives, with
// the texts the details screen offers in its drop-downs. Every table is
// checked at compile time to cover each roll of its die exactly once.

#include "rules/RollTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace vantarrows {

using CTextRow = CRollRow<std::string_view>;
using CTextTable = CRollTable<std::string_view>;

// Attractiveness is two dice plus seven, less the age category, held between
// the first entry and "Striking (18)": the two entries above it are only ever
// picked by the player.
inline constexpr std::array<std::string_view, 20> kAttractEntries = {
    "Nasty",         "Ugly (2)",      "Ugly (3)",        "Homely (4)",      "Homely (5)",
    "Homely (6)",    "Homely (7)",    "Plain (8)",       "Plain (9)",       "Average (10)",
    "Average (11)",  "Average (12)",  "Attractive (13)", "Attractive (14)", "Attractive (15)",
    "Handsome (16)", "Handsome (17)", "Striking (18)",   "Beautiful (19)",  "Stunning (20)"};
inline constexpr int kAttractRollMax = 17;
static_assert(kAttractRollMax < static_cast<int>(kAttractEntries.size()));

constexpr int AttractPosition(int twoDice, int ageCategory) {
    return std::clamp(twoDice + 7 - ageCategory, 0, kAttractRollMax);
}

inline constexpr CRollRow<std::int16_t> kJossRows[] = {
    {8, 2},   {16, 3},  {24, 4},  {31, 5},  {38, 6},  {46, 7},   {53, 8},
    {61, 9},  {69, 10}, {76, 11}, {84, 12}, {92, 13}, {100, 14}};
inline constexpr CRollTable<std::int16_t> kJossTable{100, kJossRows};
static_assert(IsComplete(kJossTable));

// Birth rank by the rolled SEC: poorer families have more children. The low
// classes' table holds every rank; the others stop earlier.
inline constexpr CTextRow kLowClassRankRows[] = {
    {9, "1st Child"},  {19, "2nd Child"}, {29, "3rd Child"},     {39, "4th Child"},
    {49, "5th Child"}, {59, "6th Child"}, {85, "7th Child"},     {90, "8th-9th Child"},
    {100, "10th+ Child"}};
inline constexpr CTextRow kMiddleClassRankRows[] = {
    {15, "1st Child"}, {20, "2nd Child"}, {45, "3rd Child"}, {59, "4th Child"},
    {74, "5th Child"}, {85, "6th Child"}, {95, "7th Child"}, {100, "8th-9th Child"}};
inline constexpr CTextRow kHighClassRankRows[] = {
    {24, "1st Child"}, {49, "2nd Child"}, {74, "3rd Child"}, {90, "4th Child"},
    {95, "5th Child"}, {98, "6th Child"}, {100, "7th Child"}};
inline constexpr CTextTable kBirthRankTables[] = {
    {100, kLowClassRankRows}, {100, kMiddleClassRankRows}, {100, kHighClassRankRows}};
static_assert(AllComplete(kBirthRankTables));

// The table of a rolled SEC: 1 to 3, 4 to 6, and any other SEC.
constexpr const CTextTable& BirthRankTable(int sec) {
    if (sec >= 1 && sec <= 3)
        return kBirthRankTables[0];
    if (sec >= 4 && sec <= 6)
        return kBirthRankTables[1];
    return kBirthRankTables[2];
}

// The rank list shown is the longest table's; a roll on any table is a
// position in it, so every table must name its ranks as that one does.
constexpr bool NamesRanksAsTheFullList(const CTextTable& table) {
    const CTextTable& full = kBirthRankTables[0];
    if (table.Size() > full.Size())
        return false;
    for (std::size_t i = 0; i < table.Size(); ++i) {
        if (table.rows[i].value != full.rows[i].value)
            return false;
    }
    return true;
}
static_assert(std::all_of(std::begin(kBirthRankTables), std::end(kBirthRankTables),
                          NamesRanksAsTheFullList));

inline constexpr CTextRow kHandRows[] = {
    {75, "Right-Handed"}, {95, "Left-Handed"}, {100, "Ambidextrous"}};
inline constexpr CTextTable kHandTable{100, kHandRows};
static_assert(IsComplete(kHandTable));

// The backgrounds of each starting SEC 1 to 9, one die(6) into the list in
// alphabetical order.
inline constexpr int kBackgroundFaces = 6;
inline constexpr CTextRow kBackgroundRows[9][kBackgroundFaces] = {
    {{1, "Beggar"}, {2, "Bond Servant"}, {3, "Escaped Slave"}, {4, "Gypsy"}, {5, "Serf"},
     {6, "Wanderer"}},
    {{1, "Acolyte"}, {2, "Cook/Servitor"}, {3, "Minstrel"}, {4, "Peddler"}, {5, "Stablehand"},
     {6, "Street Sweeper"}},
    {{1, "Apprentice Craftsman"}, {2, "City Guardsman"}, {3, "Friar/Monk"},
     {4, "Mage's Apprentice"}, {5, "Peasant Farmer"}, {6, "Soldier"}},
    {{1, "Actor"}, {2, "Animal Trainer"}, {3, "Merchant"}, {4, "Scribe"}, {5, "Shop Clerk"},
     {6, "Soldier NCO"}},
    {{1, "Armorer/Smith"}, {2, "Craftsman"}, {3, "Innkeeper"}, {4, "Mason/Carpenter"},
     {5, "Shop Owner"}, {6, "Village Official"}},
    {{1, "Engineer"}, {2, "Gentleman Farmer"}, {3, "Lieutenant"}, {4, "Manor Official"},
     {5, "Squire"}, {6, "Town Official"}},
    {{1, "Captain"}, {2, "City Official"}, {3, "Guild Master"}, {4, "Magister"},
     {5, "Money Changer"}, {6, "Scholar"}},
    {{1, "Baron"}, {2, "Count"}, {3, "Mine Owner"}, {4, "Royal Official"}, {5, "Thief"},
     {6, "Viscount"}},
    {{1, "Archduke"}, {2, "Duke"}, {3, "Marquis"}, {4, "Noble Heir"}, {5, "Prince"},
     {6, "Royal Advisor"}}};
inline constexpr CTextTable kBackgroundTables[] = {
    {kBackgroundFaces, kBackgroundRows[0]}, {kBackgroundFaces, kBackgroundRows[1]},
    {kBackgroundFaces, kBackgroundRows[2]}, {kBackgroundFaces, kBackgroundRows[3]},
    {kBackgroundFaces, kBackgroundRows[4]}, {kBackgroundFaces, kBackgroundRows[5]},
    {kBackgroundFaces, kBackgroundRows[6]}, {kBackgroundFaces, kBackgroundRows[7]},
    {kBackgroundFaces, kBackgroundRows[8]}};
static_assert(AllComplete(kBackgroundTables));

// The backgrounds of a starting SEC; none outside 1 to 9.
constexpr const CTextTable* BackgroundTable(int startSec) {
    if (startSec < 1 || startSec > 9)
        return nullptr;
    return &kBackgroundTables[startSec - 1];
}

inline constexpr CTextRow kRaceGroupRows[] = {
    {1, "Black Race"}, {2, "Brown Race"}, {3, "Red Race"}, {4, "White Race"}, {5, "Yellow Race"}};
inline constexpr CTextTable kRaceGroupTable{5, kRaceGroupRows};
static_assert(IsComplete(kRaceGroupTable));

// The subgroups of each race group, in the order of the race group list.
inline constexpr CTextRow kBlackSubgroupRows[] = {
    {25, "Aetheopian"}, {60, "Afrikkan"}, {95, "Mixed"}, {100, "Magmurian"}};
inline constexpr CTextRow kBrownSubgroupRows[] = {
    {25, "Hindic"}, {40, "Islander"}, {90, "Mixed"}, {100, "Lemurian"}};
inline constexpr CTextRow kRedSubgroupRows[] = {
    {25, "Aegyptian"}, {50, "Atlantlan"}, {90, "Mixed"}, {100, "Amazonian"}};
inline constexpr CTextRow kWhiteSubgroupRows[] = {
    {30, "N/W Aeropean"}, {50, "S Aeropean"}, {90, "Mixed"}, {100, "Azirian"}};
inline constexpr CTextRow kYellowSubgroupRows[] = {{25, "W Azirian"},
                                                   {50, "W Azirian Mixed"},
                                                   {60, "E Azirian"},
                                                   {80, "E Azirian Mixed"},
                                                   {100, "Mixed"}};
inline constexpr CTextTable kSubgroupTables[] = {{100, kBlackSubgroupRows},
                                                 {100, kBrownSubgroupRows},
                                                 {100, kRedSubgroupRows},
                                                 {100, kWhiteSubgroupRows},
                                                 {100, kYellowSubgroupRows}};
static_assert(AllComplete(kSubgroupTables));
static_assert(std::size(kSubgroupTables) == std::size(kRaceGroupRows));

// The subgroups of race group position 0 to 4; none for any other group.
constexpr const CTextTable* SubgroupTable(int group) {
    if (group < 0 || group >= static_cast<int>(std::size(kSubgroupTables)))
        return nullptr;
    return &kSubgroupTables[group];
}

inline constexpr CTextRow kPoliticalRows[] = {
    {40, "None"}, {60, "Conservative"}, {80, "Moderate"}, {95, "Liberal"}, {100, "Anarchist"}};
inline constexpr CTextTable kPoliticalTable{100, kPoliticalRows};
static_assert(IsComplete(kPoliticalTable));

inline constexpr CTextRow kReligionRows[] = {
    {5, "Agnostic/Unbeliever"}, {10, "Witchcraeft"},     {20, "Gloomy Darkness"},
    {35, "Shadowy Darkness"},   {40, "Elemental Gods"},  {50, "Balance"},
    {55, "Nature Deities"},     {75, "Moonlight"},       {90, "Sunlight"},
    {100, "Other"}};
inline constexpr CTextTable kReligionTable{100, kReligionRows};
static_assert(IsComplete(kReligionTable));

inline constexpr CTextRow kPersonalityRows[] = {{25, "Cool, casual, easy-going"},
                                                {40, "Excitable, emotional, boisterous"},
                                                {60, "Stern, dignified, formal"},
                                                {80, "Cheerful, extroverted, talkative"},
                                                {95, "Sober, introverted, sullen"},
                                                {100, "Crazy, wild, unpredictable"}};
inline constexpr CTextTable kPersonalityTable{100, kPersonalityRows};
static_assert(IsComplete(kPersonalityTable));

inline constexpr CTextRow kConformityRows[] = {{1, "Radical, rebellious, nonconformist"},
                                               {2, "Neutral, uncaring"},
                                               {3, "Conformist, trendy, fashion-chaser"},
                                               {4, "Insane, socially unacceptable, outcast"}};
inline constexpr CTextTable kConformityTable{4, kConformityRows};
static_assert(IsComplete(kConformityTable));

inline constexpr CTextRow kInterestsRows[] = {{1, "Adventure, challenges, travel"},
                                              {2, "Politics, status, power"},
                                              {3, "Knowledge, lore, ancient objects"},
                                              {4, "Entertainment, music, art"}};
inline constexpr CTextTable kInterestsTable{4, kInterestsRows};
static_assert(IsComplete(kInterestsTable));

} // namespace vantarrows
