/*
 * Runs the data check in two ways and compares what it reports. The folder tests import broken
 * JSON tables into a temporary folder, run the check command there with its output caught in
 * strings, and compare the exit code, the lines and sometimes the bytes of the files. The other
 * tests build a data set in memory with one record in it and pass it straight to the checking
 * function, so a single rule can be tried without any file. The import has to come before the
 * check, because the check reads the table files that the import makes.
 */
#include "CDataTool.h"
#include "TestData.h"
#include "CTempDir.h"
#include "TestFiles.h"

#include "datacheck/CCheckCommand.h"
#include "datacheck/CDataCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace vantarrows;
using namespace vantarrows::datacheck;
using vantarrows::test::CTempDir;
using vantarrows::test::Lines;

namespace {

// What one run of the command leaves behind: its exit code and the whole text of each stream, kept
// apart so a test can tell findings from errors.
struct Result {
    int code;
    std::string out;
    std::string err;
};

// Runs the command inside the test process, with string streams in place of the console. The tests
// below expect code 0 for help, 1 for findings or a folder that does not exist, and 2 for a wrong
// number of arguments.
Result Check(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunCheckCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// Imports the JSON files of a fixture folder into dir with the data tool.
void Import(const std::filesystem::path& fixture, const std::filesystem::path& dir) {
    std::vector<std::string> args{"import"};
    for (const char* table : {"skills", "spells", "vocations", "races"})
        args.push_back((fixture / (std::string(table) + ".json")).string());
    // The target folder goes last, after the JSON files to import.
    args.push_back(dir.string());
    std::ostringstream out, err;
    // A failed ASSERT leaves only this function, not the test that called it, so the test goes on
    // with whatever is in the folder. The tool's error text is added to the failure to show the
    // cause.
    ASSERT_EQ(data::CDataTool(out, err).Run(args), 0) << err.str();
}

// Maps each file name to the file's bytes. Comparing two such maps shows a changed file as well as
// one added or removed. The files are opened in binary mode so that no line-end translation can
// hide a difference.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

// The broken fixture folder beside this test.
std::filesystem::path BrokenFixture() {
    return vantarrows::test::TestDataDir() / "broken";
}

// A race with the brackets the race editor proposes for a new race: 1-2, 3-4 ... 25-26.
CCheckRace NewRace(const std::string& name) {
    CCheckRace race;
    race.m_name = name;
    // The ages lie flat, begin and end by turns. Index i holds i + 1, so indexes 4 and 5 make
    // bracket 3 run from 5 to 6, and each bracket begins one after the end of the one before.
    for (std::size_t i = 0; i < race.m_ages.size(); ++i)
        race.m_ages[i] = static_cast<std::int16_t>(i + 1);
    return race;
}

} // namespace

// One line for each kind of inconsistency, naming table, record and field;
// and the folder is only read (a normal opening of the spell table would
// append a spell list for "Magick").
TEST(DataCheck, BrokenFolderGivesOneLineForEachInconsistency) {
    CTempDir dir;
    Import(BrokenFixture(), dir.Path());
    // Taken after the import and before the check, so any difference found later comes from the
    // check itself.
    const auto before = Snapshot(dir.Path());

    const Result result = Check({dir.Path().string()});

    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err, "");
    // The comparison is of whole vectors, so the order of the lines and their number count as well
    // as their text. A record with no name, or with a name already used, is told apart by its byte
    // offset: 25332 is 3 * 8444, the fourth record of Spell.lst.
    const std::vector<std::string> expected = {
        "skill.lst: K/S area \"Riding\" at offset 3775, name: another K/S area has the same name, and only the "
        "first of them is ever found",
        "skill.lst: K/S area \"Alchemy\", subAreas[1]: \"Distilling\" comes after an empty sub-area, and no "
        "screen reads past the first empty one",
        "skill.lst: K/S area \"Alchemy\", crossStudy: the cross-study K/S area \"Transmutation\" does not exist",
        "skill.lst: K/S area \"Ironhide\", attribute1: \"PMCab\" is not one of the 18 attribute names",
        "skill.lst: K/S area \"Ironhide\", hekaAttribute1: the area generates heka from its heka attributes but "
        "names none",
        "skill.lst: K/S area \"Magick\", spellList: the area has the spell-list flag but Spell.lst has no spell "
        "list of its name",
        "Spell.lst: spell list at offset 25332, name: the name is empty, so no screen can find this record",
        "Spell.lst: spell list \"Riding\", name: the K/S area of this name has no spell-list flag",
        "Spell.lst: spell list \"Runelore\", levels: the list has no spells, so the spell screen offers nothing",
        "Spell.lst: spell list \"Weathercraft\", levels[0][2]: \"Fog\" comes after an empty spell name, and no "
        "screen reads past the first empty one",
        "Spell.lst: spell list \"Weathercraft\", name: no K/S area of this name",
        "voc.lst: vocation \"Hill Guide\", secMax: 3 is not between secMin 6 and 9",
        "voc.lst: vocation \"Hill Guide\", ks[2].name: \"Riding\" comes after an empty K/S slot, and no screen "
        "reads past the first empty one",
        "voc.lst: vocation \"Hill Guide\", race: the race \"Hill Folk\" is not in the race table",
        "voc.lst: vocation \"Lancer\", ks[1].name: the K/S area \"Lance Fighting\" is not in the K/S table",
        "Misc.lst: race \"Folk of the Far North\", name: 21 characters, but a vocation's race holds at most 19",
        "Misc.lst: race \"Hill Dwellers\", ages[4][0]: bracket 5 begins at 26, but must begin at 25, one after "
        "the end of the bracket before",
    };
    EXPECT_EQ(Lines(result.out), expected);
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

// Like the race editor, the check reports the first bound that fails.
struct CAgeCase {
    // Also becomes the name of the test, so it must stay unique once its spaces and signs have
    // turned into underscores.
    const char* what;
    // An even index is the begin of a bracket and an odd one its end: index 5 is the end of
    // bracket 3, reported as ages[2][1] if it were at fault itself.
    std::size_t index; // into m_ages
    std::int16_t value;
    const char* field; // empty: nothing found
    // Compared only when a field is given, so the cases without a finding can leave it out.
    const char* message = "";
};

class AgeBrackets : public testing::TestWithParam<CAgeCase> {};

TEST_P(AgeBrackets, ReportTheFirstBoundTheRaceEditorRefuses) {
    CDataSet data;
    data.m_races.push_back(NewRace("Testfolk"));
    // One bound is changed in brackets that otherwise pass, so whatever is found comes from that
    // value.
    data.m_races[0].m_ages[GetParam().index] = GetParam().value;

    const auto findings = CheckDataSet(data);

    if (std::string(GetParam().field).empty()) {
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(findings.empty()) << findings.front().Line();
    } else {
        // One wrong value can break several bounds. With index 1 set to 0, bracket 1 ends before
        // it begins and bracket 2 no longer follows on from it, yet only the first is to be
        // reported.
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].m_field, GetParam().field) << findings[0].Line();
        EXPECT_EQ(findings[0].m_message, GetParam().message);
    }
}

// The gap case sets index 5 to 8, so bracket 3 runs from 5 to 8 while bracket 4 still begins at 7
// instead of 9: the finding names the begin of the later bracket, not the value that was changed.
INSTANTIATE_TEST_SUITE_P(
    DataCheck, AgeBrackets,
    testing::Values(CAgeCase{"the new-race brackets as they stand", 0, 1, ""},
                    CAgeCase{"first age 0 is allowed", 0, 0, ""},
                    CAgeCase{"negative first age", 0, -1, "ages[0][0]", "bracket 1 begins at -1, not between 0 and 1000"},
                    CAgeCase{"first age above 1000", 0, 1001, "ages[0][0]",
                             "bracket 1 begins at 1001, not between 0 and 1000"},
                    CAgeCase{"bracket ending before it begins", 1, 0, "ages[0][1]",
                             "bracket 1 ends at 0, not between 1 and 1000"},
                    CAgeCase{"a gap after bracket 3", 5, 8, "ages[3][0]",
                             "bracket 4 begins at 7, but must begin at 9, one after the end of the bracket before"},
                    CAgeCase{"an overlap into bracket 8", 14, 14, "ages[7][0]",
                             "bracket 8 begins at 14, but must begin at 15, one after the end of the bracket before"},
                    CAgeCase{"last age above 1000", 25, 1001, "ages[12][1]",
                             "bracket 13 ends at 1001, not between 25 and 1000"},
                    CAgeCase{"last age of 1000", 25, 1000, ""}),
    [](const auto& testInfo) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, so every
        // other character is replaced. The cast is needed because isalnum is undefined for
        // negative char values.
        std::string name;
        for (const char c : std::string(testInfo.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A heka-generating area needs heka attributes only where the sheet reckons
// its heka from them: not under the name rules of the Mental and Spiritual lists.
TEST(DataCheck, HekaAttributesAreNeededOnlyOutsideTheNameRules) {
    struct CHekaCase {
        const char* name;
        char trait;
        bool needed;
    };
    // Name and trait decide together: "Folk Magick" under M needs no attributes, while "Magic
    // Dance" under P and "Hedge Magic" under S do.
    const CHekaCase cases[] = {
        {"Dweomercraeft (Glamour)", 'M', false}, {"Folk Magick", 'M', false}, {"Runelore", 'M', true},
        {"Magic Dance", 'P', true},               {"Priestcraeft", 'S', false}, {"Religion", 'S', false},
        {"Yoga", 'S', false},                     {"Hedge Magic", 'S', true},
    };
    for (const CHekaCase& c : cases) {
        CCheckSkill skill;
        skill.m_name = c.name;
        skill.m_trait = c.trait;
        // A valid attribute name, so that the missing heka attributes are the only thing left to
        // find.
        skill.m_attribute1 = "MMCap";
        skill.m_hekaGenerating = 1;
        // A new data set for each case keeps the count at 0 or 1; with a shared one the findings
        // would add up.
        CDataSet data;
        data.m_skills.push_back(skill);
        EXPECT_EQ(CheckDataSet(data).size(), c.needed ? 1u : 0u) << c.name;
    }
}

// A record whose position field names another record's offset, as when it
// was copied into another place of the file, is read, checked and named where
// it stands: the findings are those of the file before the copy.
TEST(DataCheck, ARecordIsNamedWhereItStandsWhateverItsPositionSays) {
    CTempDir dir;
    Import(BrokenFixture(), dir.Path());
    const auto before = Lines(Check({dir.Path().string()}).out);
    // The comparison at the end says something about offsets only if a record is named by its
    // offset here, so this line has to be present first.
    ASSERT_NE(std::find(before.begin(), before.end(),
                        "Spell.lst: spell list at offset 25332, name: the name is empty, so no screen can find this record"),
              before.end());
    std::string bytes = Snapshot(dir.Path()).at("Spell.lst");
    // The loop writes into records 1 and 3, so four whole records of 8444 bytes must be there.
    ASSERT_GE(bytes.size(), 4u * 8444u);
    for (const std::size_t record : {std::size_t{1}, std::size_t{3}}) {
        // Each changed record claims the place of the one after it, wrapping at four: record 1
        // says 16888, and record 3 says 0.
        const auto said = static_cast<std::int32_t>((record + 1) * 8444 % (4 * 8444));
        // Writes the number as four bytes, lowest first, from byte 40 of the record: 16888 becomes
        // F8 41 00 00.
        for (std::size_t k = 0; k < 4; ++k)
            bytes[record * 8444 + 40 + k] = static_cast<char>((said >> (8 * k)) & 0xFF);
    }
    // The stream is a temporary, closed at the end of the statement, so the bytes are on file
    // before the next check reads them.
    std::ofstream(dir / "Spell.lst", std::ios::binary | std::ios::trunc) << bytes;

    EXPECT_EQ(Lines(Check({dir.Path().string()}).out), before);
}

TEST(DataCheck, MissingTableFileIsAFinding) {
    CTempDir dir;
    Import(BrokenFixture(), dir.Path());
    std::filesystem::remove(dir / "voc.lst");

    const Result result = Check({dir.Path().string()});

    EXPECT_EQ(result.code, 1);
    // Stops the test here if nothing was printed, since front() on an empty list is undefined.
    ASSERT_FALSE(Lines(result.out).empty());
    EXPECT_EQ(Lines(result.out).front(), "voc.lst: the table file is not in the folder");
    // The check must not create the table it misses, as opening a file for writing would.
    EXPECT_FALSE(std::filesystem::exists(dir / "voc.lst"));
}

// No folder and two folders both give 2, while a single folder that does not exist gives 1 and a
// message on the error stream. Help goes to the normal output with code 0.
TEST(DataCheck, CommandLineMistakes) {
    CTempDir dir;
    EXPECT_EQ(Check({}).code, 2);
    EXPECT_EQ(Check({dir.Path().string(), dir.Path().string()}).code, 2);
    const Result missing = Check({(dir / "nowhere").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("no such folder"), std::string::npos);
    const Result help = Check({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Usage: vantarrows-data check DIR"), std::string::npos);
}

// The data tool must pass on both the exit code and the findings of the check; one finding known
// from the broken fixture is enough to show that the output arrives.
TEST(DataCheck, ReachableThroughTheDataTool) {
    CTempDir dir;
    Import(BrokenFixture(), dir.Path());
    std::ostringstream out, err;
    EXPECT_EQ(data::CDataTool(out, err).Run({"check", dir.Path().string()}), 1);
    EXPECT_NE(out.str().find("\"Lance Fighting\""), std::string::npos);
}
