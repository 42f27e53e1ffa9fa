/*
 * Runs one parameterised test over a list of expected table rows, to pin down which text or number
 * a given roll yields. Each case pairs a roll function with pairs of upper bound and expected
 * text, and the test body calls that function at the bounds and just above them. Numeric and text
 * tables share the same path, because the roll function hands back a string in both cases. No dice
 * take part: the rolls are plain numbers passed straight to the tables.
 */
#include "rules/DetailTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace vantarrows;

namespace {

// One personal-detail table and its rows as the game prints them: the
// highest roll of each row and what the row gives.
struct TableCase {
    // Becomes the suffix of the test name, so it must be unique in the list and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    std::function<std::string(int)> roll;
    // Must be in rising order of bound and hold at least one row, since the test reads front()
    // without checking and takes the next element as the next row.
    std::vector<std::pair<int, std::string>> rows;
};

// The lambda keeps a reference to the table, not a copy, so the table must outlive the returned
// function. Wrapping the result in std::string makes the later comparison go by content.
std::function<std::string(int)> On(const CTextTable& table) {
    return [&table](int d) { return std::string(table.ValueOf(d)); };
}

class DetailTable : public ::testing::TestWithParam<TableCase> {};

// A roll at a row's bound stays on the row and one above moves to the next,
// so a bound moved either way by one fails here.
TEST_P(DetailTable, EveryBoundAndTheRollAboveIt) {
    const TableCase& c = GetParam();
    // The loop starts at the first row's upper bound, so this is what shows that the lowest roll
    // already lands on the first row.
    EXPECT_EQ(c.roll(1), c.rows.front().second) << "roll 1";
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        const auto& [upper, text] = c.rows[i];
        EXPECT_EQ(c.roll(upper), text) << "roll " << upper;
        // The last row has no successor: without this check rows[i + 1] would read past the end.
        // For Hand the rolls tried are 1, 75, 76, 95, 96 and 100.
        if (i + 1 < c.rows.size()) {
            EXPECT_EQ(c.roll(upper + 1), c.rows[i + 1].second) << "roll " << upper + 1;
        }
    }
}

// The arguments 2, 5 and 8 to BirthRankTable stand for the three SEC bands named in the cases.
// Joss gives numbers, so its lambda turns them into text to fit the common row type.
const TableCase kCases[] = {
    {"Joss",
     [](int d) { return std::to_string(kJossTable.ValueOf(d)); },
     {{8, "2"},
      {16, "3"},
      {24, "4"},
      {31, "5"},
      {38, "6"},
      {46, "7"},
      {53, "8"},
      {61, "9"},
      {69, "10"},
      {76, "11"},
      {84, "12"},
      {92, "13"},
      {100, "14"}}},
    {"RankOfSec1To3",
     On(BirthRankTable(2)),
     {{9, "1st Child"},
      {19, "2nd Child"},
      {29, "3rd Child"},
      {39, "4th Child"},
      {49, "5th Child"},
      {59, "6th Child"},
      {85, "7th Child"},
      {90, "8th-9th Child"},
      {100, "10th+ Child"}}},
    {"RankOfSec4To6",
     On(BirthRankTable(5)),
     {{15, "1st Child"},
      {20, "2nd Child"},
      {45, "3rd Child"},
      {59, "4th Child"},
      {74, "5th Child"},
      {85, "6th Child"},
      {95, "7th Child"},
      {100, "8th-9th Child"}}},
    {"RankOfOtherSecs",
     On(BirthRankTable(8)),
     {{24, "1st Child"},
      {49, "2nd Child"},
      {74, "3rd Child"},
      {90, "4th Child"},
      {95, "5th Child"},
      {98, "6th Child"},
      {100, "7th Child"}}},
    {"Hand", On(kHandTable), {{75, "Right-Handed"}, {95, "Left-Handed"}, {100, "Ambidextrous"}}},
    {"RaceGroup",
     On(kRaceGroupTable),
     {{1, "Black Race"}, {2, "Brown Race"}, {3, "Red Race"}, {4, "White Race"}, {5, "Yellow Race"}}},
    {"BlackSubgroup",
     On(*SubgroupTable(0)),
     {{25, "Aetheopian"}, {60, "Afrikkan"}, {95, "Mixed"}, {100, "Magmurian"}}},
    {"BrownSubgroup",
     On(*SubgroupTable(1)),
     {{25, "Hindic"}, {40, "Islander"}, {90, "Mixed"}, {100, "Lemurian"}}},
    {"RedSubgroup",
     On(*SubgroupTable(2)),
     {{25, "Aegyptian"}, {50, "Atlantlan"}, {90, "Mixed"}, {100, "Amazonian"}}},
    {"WhiteSubgroup",
     On(*SubgroupTable(3)),
     {{30, "N/W Aeropean"}, {50, "S Aeropean"}, {90, "Mixed"}, {100, "Azirian"}}},
    {"YellowSubgroup",
     On(*SubgroupTable(4)),
     {{25, "W Azirian"},
      {50, "W Azirian Mixed"},
      {60, "E Azirian"},
      {80, "E Azirian Mixed"},
      {100, "Mixed"}}},
    {"Political",
     On(kPoliticalTable),
     {{40, "None"}, {60, "Conservative"}, {80, "Moderate"}, {95, "Liberal"}, {100, "Anarchist"}}},
    {"Religion",
     On(kReligionTable),
     {{5, "Agnostic/Unbeliever"},
      {10, "Witchcraeft"},
      {20, "Gloomy Darkness"},
      {35, "Shadowy Darkness"},
      {40, "Elemental Gods"},
      {50, "Balance"},
      {55, "Nature Deities"},
      {75, "Moonlight"},
      {90, "Sunlight"},
      {100, "Other"}}},
    {"Personality",
     On(kPersonalityTable),
     {{25, "Cool, casual, easy-going"},
      {40, "Excitable, emotional, boisterous"},
      {60, "Stern, dignified, formal"},
      {80, "Cheerful, extroverted, talkative"},
      {95, "Sober, introverted, sullen"},
      {100, "Crazy, wild, unpredictable"}}},
    {"Conformity",
     On(kConformityTable),
     {{1, "Radical, rebellious, nonconformist"},
      {2, "Neutral, uncaring"},
      {3, "Conformist, trendy, fashion-chaser"},
      {4, "Insane, socially unacceptable, outcast"}}},
    {"Interests",
     On(kInterestsTable),
     {{1, "Adventure, challenges, travel"},
      {2, "Politics, status, power"},
      {3, "Knowledge, lore, ancient objects"},
      {4, "Entertainment, music, art"}}},
};

INSTANTIATE_TEST_SUITE_P(Tables, DetailTable, ::testing::ValuesIn(kCases),
                         [](const auto& tableCase) { return std::string(tableCase.param.name); });

} // namespace
