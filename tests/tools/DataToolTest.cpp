/*
 * Runs the table data tool inside the test process, with an argument list in place of a command
 * line, and judges it by exit code, printed text and the exact bytes it leaves on disk. Tests
 * prepare a temporary folder, either with binary table files built field by field or with JSON
 * text, call the tool, and compare the folder with a snapshot taken before or with bytes built by
 * hand. The same record layouts serve both directions, so an offset changed in one place has to be
 * changed in the others too. For interrupted imports the tool runs in a forked child whose rename
 * calls go through a trap that can refuse one or kill the process. The last test adds child
 * processes that hold a table open, to show how an import behaves beside other users of the
 * folder.
 */
#include "CChildProcess.h"
#include "TestData.h"
#include "CDataTool.h"
#include "CTempDir.h"
#include "TableFixtures.h"

#include "core/CSkill.h"
#include "screens/CScriptedPrompter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <string>
#include <thread>
#include <vector>

using namespace vantarrows;
using namespace vantarrows::test;
using Json = nlohmann::ordered_json;

namespace {

// The tests expect code 0 for success, 1 for input or a folder that is refused, and 2 for a wrong
// command line.
struct Result {
    int code;
    std::string out;
    std::string err;
};

// The arguments start with the command, without a program name. Both streams are captured
// separately, so a test can demand that one of them stays empty.
Result RunTool(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = data::CDataTool(out, err).Run(args);
    return {code, out.str(), err.str()};
}

// Binary mode keeps line ends as they are, so comparisons are exact. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole content of an existing file. The temporary stream is closed at the end of the
// statement, so the bytes are on hand before the tool is run. The parent folder must exist.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::filesystem::path TestData(const std::string& name) {
    return vantarrows::test::TestDataDir() / "data" / name;
}

// Every file of a folder with its bytes, but for the two empty lock files
// that every program using the folder may make.
std::map<std::string, Bytes> Snapshot(const std::filesystem::path& dir) {
    // The map sorts by name, so two snapshots compare equal whatever order the directory iterator
    // gives.
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const auto name = entry.path().filename().string();
        // Only a regular, empty file is skipped. A lock file with content, or a link of that name,
        // still shows up as a difference.
        if ((name == ".vantarrows-read.lock" || name == ".vantarrows-write.lock") &&
            std::filesystem::is_regular_file(entry.symlink_status()) && std::filesystem::file_size(entry) == 0)
            continue;
        // A folder is recorded by its name alone, with a slash at the end, and is not entered. A
        // test that cares about what lies inside must read it separately.
        if (std::filesystem::is_directory(entry.symlink_status()))
            files[name + "/"] = {};
        else
            files[name] = ReadFile(entry.path());
    }
    return files;
}

// Hand-made table files: every field set, a Latin-1 name, a blank slot, a
// gap in a spell level, the header options.
void WriteHandMadeTables(const std::filesystem::path& dir) {
    // A skill record is 755 bytes: sixteen sub-area names of 40 bytes start at 75, and the cross
    // study follows at 75 + 16 * 40 = 715. The number at 71 is the record's own byte position in
    // the file, here 2 * 755 = 1510 because Riding goes into the third slot.
    CBytes riding(755);
    riding.Text(0, "Riding").Byte(40, 'P').Text(41, "PNCap").Text(47, "PMPow").Int16(53, 1).Int16(55, 0);
    riding.Int16(57, 1).Text(59, "PN").Text(65, "PNSpd").Int32(71, 1510).Text(75, "Horse").Text(115, "Camel");
    riding.Text(715, "Boating");
    CBytes magic(755);
    magic.Text(0, "D\xFCweomercraeft").Byte(40, 'M').Text(41, "MMCap").Int16(55, 1).Int32(71, 0);
    // The middle record has no name but still carries its position, 755. That makes it the blank
    // slot between two live records.
    WriteFile(dir / "skill.lst", Concat({magic, CBytes(755).Int32(71, 755), riding}));

    // A spell record is 44 bytes of name and position, then 10 levels of 21 names with 40 bytes
    // each: 44 + 10 * 840 = 8444. "Third" goes into slot 2 of the first level and leaves slot 1
    // empty.
    CBytes spell(8444);
    spell.Text(0, "D\xFCweomercraeft").Int32(40, 0).Text(44, "Spark").Text(44 + 80, "Third");
    // The very last slot: level 9, name 20, at 44 + 7560 + 800 = 8404, which ends exactly at 8444.
    spell.Text(44 + 840 * 9 + 40 * 20, "Wish");
    WriteFile(dir / "Spell.lst", spell);

    // A vocation record holds 40 K/S names of 40 bytes from 69 on, then their 40 Steeps of two
    // bytes from 1669 on, then the position at 1749. Name k and Steep k belong together, so Riding
    // at 109 has the Steep -1 at 1671.
    CBytes mage(1753);
    mage.Text(0, "Mage").Byte(40, 'M').Int16(41, 3).Int16(43, 9).Int16(45, 5).Text(47, "Human").Int16(67, 1);
    mage.Text(69, "D\xFCweomercraeft").Text(109, "Riding").Int16(1669, 2).Int16(1671, -1).Int32(1749, 0);
    WriteFile(dir / "voc.lst", mage);

    // A race record is 81 bytes, with 26 ages of two bytes from 29 on. Its position is 2, not 0,
    // since the two option bytes come first in the file.
    CBytes human(81);
    human.Text(0, "Human").Int32(25, 2);
    for (std::size_t k = 0; k < 26; ++k)
        human.Int16(29 + 2 * k, static_cast<std::int16_t>(15 + 5 * static_cast<int>(k)));
    // The first header byte is addedSteepOption and the second subAreaSpecialization, so this file
    // has the options 1 and 0.
    WriteFile(dir / "Misc.lst", Concat({Bytes{1, 0}, human}));
}

// Only three fields are given; the rest are left to the tool's defaults. The trait is turned into
// a one-letter string because a plain char would enter the JSON as a number.
Json SkillJson(const std::string& name, char trait) {
    return Json{{"name", name}, {"trait", std::string(1, trait)}, {"attribute1", "MMCap"}};
}

// 155 K/S areas in the trait order of the raw file.
Json GameSkills() {
    Json skills = Json::array();
    // Indices 0 to 64 are M, 65 to 112 are P and 113 to 154 are S. The names run from Area1000 to
    // Area1154, so index 65 is Area1065; the refusal tests below rely on that numbering.
    for (int i = 0; i < 155; ++i)
        skills.push_back(SkillJson("Area" + std::to_string(1000 + i), i < 65 ? 'M' : i < 113 ? 'P' : 'S'));
    return skills;
}

// The framework builds a new fixture object for each test, so no test sees the files of another.
class DataTool : public ::testing::Test {
protected:
    CTempDir m_dir;
};

} // namespace

TEST_F(DataTool, ExportPrintsEveryFieldOfHandMadeFiles) {
    WriteHandMadeTables(m_dir.Path());
    const auto before = Snapshot(m_dir.Path());
    const auto result = RunTool({"export", m_dir.Path().string()});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Compared as text, not as parsed JSON, so the order of the keys and the formatting count as
    // well.
    EXPECT_EQ(result.out, ReadText(TestData("handmade-export.json")));
    EXPECT_EQ(Snapshot(m_dir.Path()), before) << "export changes nothing";
}

TEST_F(DataTool, ExportCreatesNoFileAndWritesNoReconciliation) {
    // The only table in the folder. Its record has the spell list number at 55 set to 1 although
    // there is no Spell.lst, so an export that put the tables in step with each other would have
    // something to write.
    WriteFile(m_dir / "skill.lst", CBytes(755).Text(0, "Alchemy").Byte(40, 'M').Int16(55, 1));
    const auto before = Snapshot(m_dir.Path());
    const auto result = RunTool({"export", m_dir.Path().string()});
    ASSERT_EQ(result.code, 0) << result.err;
    const Json doc = Json::parse(result.out);
    EXPECT_EQ(doc["skills"].size(), 1u);
    EXPECT_EQ(doc["spells"], Json::array());
    // Without a Misc.lst the options come out as zeros. The extra parentheses keep the commas of
    // the brace list from splitting the macro's arguments.
    EXPECT_EQ(doc["options"], (Json{{"addedSteepOption", 0}, {"subAreaSpecialization", 0}}));
    EXPECT_EQ(Snapshot(m_dir.Path()), before);

    // A folder that does not exist is an error, whereas a missing table in an existing folder is
    // just empty.
    EXPECT_EQ(RunTool({"export", (m_dir / "missing").string()}).code, 1);
}

// A table that is a FIFO (or another file that is not a regular one) is
// refused at once by the commands that only read the folder.
TEST_F(DataTool, ExportAndCheckRefuseATableThatIsNoRegularFile) {
    for (const char* file : {"skill.lst", "Spell.lst", "voc.lst", "Misc.lst"}) {
        for (const bool fifo : {true, false}) {
            // A new folder for each of the eight pairs of table and kind, so that exactly one
            // table is wrong in each and the message must name that one.
            CTempDir dir;
            WriteHandMadeTables(dir.Path());
            // Opening a FIFO for reading normally blocks until a writer comes. A tool that opened
            // the table before looking at its kind would therefore hang here instead of failing
            // the test.
            std::filesystem::remove(dir / file);
            if (fifo)
                ASSERT_EQ(::mkfifo((dir / file).c_str(), 0666), 0);
            else
                std::filesystem::create_directory(dir / file);
            const std::string says = std::string(file) + (fifo ? " (FIFO)" : " (folder)");
            const std::string message = std::string("Cannot open ") + file + " (it is a " + (fifo ? "FIFO" : "folder");
            for (const char* command : {"export", "check"}) {
                const auto result = RunTool({command, dir.Path().string()});
                EXPECT_EQ(result.code, 1) << command << " " << says;
                EXPECT_NE(result.err.find(message), std::string::npos) << command << " " << says << ": " << result.err;
            }
        }
    }
}

TEST_F(DataTool, ImportWritesTheLayoutsExactly) {
    const auto input = m_dir / "in.json";
    WriteText(input, R"({
      "options": {"addedSteepOption": 0, "subAreaSpecialization": 1},
      "skills": [{"name": "Riding", "trait": "P", "attribute1": "PNCap", "attribute2": "PMPow", "hekaGenerating": 1,
                  "spellList": 0, "crossStudies": 1, "crossStudy": "Boating", "hekaAttribute1": "PN",
                  "hekaAttribute2": "PNSpd", "subAreas": ["Horse", "Camel"]}],
      "spells": [{"name": "Dweomercraeft", "levels": [["Spark", "", "Third"], [], [], [], [], [], [], [], [],
                  ["", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "Wish"]]}],
      "vocations": [{"name": "Mage", "trait": "M", "secMin": 3, "secMax": 9, "secStart": 5, "race": "Human",
                     "boating": 1, "ks": [{"name": "Dweomercraeft", "steep": 2}, {"name": "R\u00e9ding", "steep": -1}]}],
      "races": [{"name": "Human", "ages": [[15, 20], [21, 25], [26, 30], [31, 35], [36, 40], [41, 45], [46, 50],
                                           [51, 55], [56, 60], [61, 65], [66, 70], [71, 75], [76, 80]]}]
    })");
    // The folder does not exist yet, so the import has to make it.
    const auto out = m_dir / "tables";
    const auto result = RunTool({"import", input.string(), out.string()});
    ASSERT_EQ(result.code, 0) << result.err;

    // The record is the first in its file, so its position is 0. The spellList value 0 is the
    // number at 55, which is not set here because it stays zero.
    CBytes skill(755);
    skill.Text(0, "Riding").Byte(40, 'P').Text(41, "PNCap").Text(47, "PMPow").Int16(53, 1).Int16(57, 1);
    skill.Text(59, "PN").Text(65, "PNSpd").Int32(71, 0).Text(75, "Horse").Text(115, "Camel").Text(715, "Boating");
    EXPECT_EQ(ReadFile(out / "skill.lst"), skill.Get());

    CBytes spell(8444);
    spell.Text(0, "Dweomercraeft").Text(44, "Spark").Text(124, "Third").Text(8404, "Wish");
    EXPECT_EQ(ReadFile(out / "Spell.lst"), spell.Get());

    CBytes vocation(1753);
    vocation.Text(0, "Mage").Byte(40, 'M').Int16(41, 3).Int16(43, 9).Int16(45, 5).Text(47, "Human").Int16(67, 1);
    vocation.Text(69, "Dweomercraeft").Text(109, "R\xE9" "ding").Int16(1669, 2).Int16(1671, -1).Int32(1749, 0);
    EXPECT_EQ(ReadFile(out / "voc.lst"), vocation.Get());

    // Here the buffer is the whole file, 2 header bytes and 81 record bytes, so each record offset
    // is shifted by 2: the position moves from 25 to 27 and the ages from 29 to 31. Byte 1 is the
    // subAreaSpecialization of the input.
    CBytes race(83);
    race.Byte(1, 1).Text(2, "Human").Int32(27, 2);
    // The 13 brackets of the input laid out flat, lower age before upper age.
    const std::int16_t ages[] = {15, 20, 21, 25, 26, 30, 31, 35, 36, 40, 41, 45, 46, 50, 51, 55, 56, 60, 61, 65, 66, 70, 71, 75, 76, 80};
    for (std::size_t k = 0; k < 26; ++k)
        race.Int16(31 + 2 * k, ages[k]);
    EXPECT_EQ(ReadFile(out / "Misc.lst"), race.Get());
    EXPECT_EQ(Snapshot(out).size(), 4u) << "nothing is left beside the four files";
}

TEST_F(DataTool, RoundTripsAreExact) {
    WriteHandMadeTables(m_dir.Path());
    const auto first = RunTool({"export", m_dir.Path().string()});
    ASSERT_EQ(first.code, 0) << first.err;
    const auto json = m_dir / "first.json";
    WriteText(json, first.out);

    // import(export(F)) gives F back as JSON ...
    const auto a = m_dir / "a";
    ASSERT_EQ(RunTool({"import", json.string(), a.string()}).code, 0);
    const auto second = RunTool({"export", a.string()});
    EXPECT_EQ(second.out, first.out);

    // ... and a folder that import wrote comes back byte for byte.
    const auto json2 = m_dir / "second.json";
    WriteText(json2, second.out);
    const auto b = m_dir / "b";
    ASSERT_EQ(RunTool({"import", json2.string(), b.string()}).code, 0);
    EXPECT_EQ(Snapshot(b), Snapshot(a));

    // The blank slot of the hand-made skill.lst stays a blank slot.
    EXPECT_EQ(ReadFile(a / "skill.lst").size(), 3u * 755u);
    // Offset 755 is the first byte of the second record's name; a zero there means the slot has no
    // name.
    EXPECT_EQ(ReadFile(a / "skill.lst")[755], 0);
}

// Names stored after an empty slot, in every kind of list, as files made by
// other means may hold them: export keeps each in its slot, and import
// writes the live records back byte for byte.
TEST_F(DataTool, GapsInEveryListSurviveExportAndImport) {
    CBytes lore(755);
    lore.Text(0, "Lore").Byte(40, 'M').Text(41, "MMCap").Int16(55, 1).Int32(71, 0);
    // Sub-area slots 1, 4 and 15 are filled. Slot 15 is the last one, so the export has to give
    // the full list of 16.
    lore.Text(75 + 40, "Second").Text(75 + 4 * 40, "Fifth").Text(75 + 15 * 40, "Last");
    CBytes riding(755);
    riding.Text(0, "Riding").Byte(40, 'P').Text(41, "PNCap").Int32(71, 755);
    WriteFile(m_dir / "skill.lst", Concat({lore, riding}));

    CBytes spell(8444);
    // Level 0 has a name only in slot 3, and level 4 only in slot 20, its last.
    spell.Text(0, "Lore").Int32(40, 0).Text(44 + 40 * 3, "Late").Text(44 + 840 * 4 + 40 * 20, "Last");
    WriteFile(m_dir / "Spell.lst", spell);

    // Slot 1 is empty, slot 2 holds a name, slot 4 a Steep without a name.
    CBytes sage(1753);
    sage.Text(0, "Sage").Byte(40, 'M').Int16(41, 1).Int16(43, 9).Int16(45, 5).Text(47, "Human");
    // Steep k lies at 1669 + 2 * k, so 4, 7 and 3 belong to slots 0, 2 and 4.
    sage.Text(69, "Lore").Text(69 + 2 * 40, "Riding").Int16(1669, 4).Int16(1669 + 4, 7).Int16(1669 + 8, 3);
    sage.Int32(1749, 0);
    WriteFile(m_dir / "voc.lst", sage);

    CBytes human(81);
    human.Text(0, "Human").Int32(25, 2);
    WriteFile(m_dir / "Misc.lst", Concat({Bytes{0, 0}, human}));
    const auto original = Snapshot(m_dir.Path());

    const auto exported = RunTool({"export", m_dir.Path().string()});
    ASSERT_EQ(exported.code, 0) << exported.err;
    const Json doc = Json::parse(exported.out);
    // A list runs up to its last used slot, with empty strings for the gaps before it. Empty slots
    // after it are left out: Riding has none filled and gives an empty array, and the level with
    // "Late" in slot 3 gives four entries, not 21.
    EXPECT_EQ(doc["skills"][0]["subAreas"],
              (Json{"", "Second", "", "", "Fifth", "", "", "", "", "", "", "", "", "", "", "Last"}));
    EXPECT_EQ(doc["skills"][1]["subAreas"], Json::array());
    EXPECT_EQ(doc["spells"][0]["levels"][0], (Json{"", "", "", "Late"}));
    EXPECT_EQ(doc["spells"][0]["levels"][4].size(), 21u);
    // A slot counts as used when it has a name or a Steep. The nameless Steep 3 in slot 4
    // therefore makes the list five entries long.
    EXPECT_EQ(doc["vocations"][0]["ks"],
              (Json{{{"name", "Lore"}, {"steep", 4}},
                    {{"name", ""}, {"steep", 0}},
                    {{"name", "Riding"}, {"steep", 7}},
                    {{"name", ""}, {"steep", 0}},
                    {{"name", ""}, {"steep", 3}}}));

    const auto json = m_dir / "tables.json";
    WriteText(json, exported.out);
    const auto copy = m_dir / "copy";
    const auto imported = RunTool({"import", json.string(), copy.string()});
    ASSERT_EQ(imported.code, 0) << imported.err;
    // Both skill slots are live, so the bytes can be compared directly, with each record's stored
    // position included.
    for (const char* file : {"skill.lst", "Spell.lst", "voc.lst", "Misc.lst"})
        EXPECT_EQ(ReadFile(copy / file), original.at(file)) << file;
}

TEST_F(DataTool, ImportTakesSeveralFilesAndPlacesRecordsByPosition) {
    // The positions are out of order and leave room: 3020 is 4 * 755, so D takes the fifth slot
    // and slots 2 and 3 stay blank. The file must then be five records long although three are
    // given.
    WriteText(m_dir / "skills.json", R"({"skills": [{"name": "B", "position": 755}, {"name": "A", "position": 0},
                                                    {"name": "D", "position": 3020}]})");
    WriteText(m_dir / "races.json", R"({"races": [{"name": "R2"}, {"name": "R1"}], "options": {"addedSteepOption": 1}})");
    const auto out = m_dir / "out";
    const auto result = RunTool({"import", (m_dir / "skills.json").string(), (m_dir / "races.json").string(), out.string()});
    ASSERT_EQ(result.code, 0) << result.err;
    const auto skills = ReadFile(out / "skill.lst");
    ASSERT_EQ(skills.size(), 5u * 755u);
    EXPECT_EQ(skills[0], 'A');
    EXPECT_EQ(skills[755], 'B');
    EXPECT_EQ(skills[1510], 0) << "gaps are blank slots";
    EXPECT_EQ(skills[3020], 'D');
    const auto races = ReadFile(out / "Misc.lst");
    // The option comes from the second input file, which shows that the inputs are merged. The
    // first race name starts at byte 2, right after the header.
    EXPECT_EQ(races[0], 1);
    EXPECT_EQ(races[2], 'R') << "without positions, records go in the order given";
    EXPECT_EQ(races[3], '2');
    EXPECT_EQ(ReadFile(out / "Spell.lst").size(), 0u) << "a table left out is empty";
    const Json doc = Json::parse(RunTool({"export", out.string()}).out);
    // Blank slots are not exported as records, so D is element 2 of the array. Its position field
    // is what lets an import put it back into the fifth slot.
    EXPECT_EQ(doc["skills"][2]["position"], 3020);
}

TEST_F(DataTool, BadInputIsRefusedWithItsPlaceAndNothingIsWritten) {
    struct Case {
        const char* json;
        const char* message; // a part of the message
    };
    // Most messages name the place as array, index, record name and field before the reason. The
    // length limits are one below the field size: 39 characters in a 40-byte name, 19 in a 20-byte
    // race. A skill may leave blank slots before it, but a spell record may not, so 8444 is
    // refused for a first spell although it is a multiple of the record size.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "must be one object"},
        {R"({"skill": []})", "unknown key \"skill\""},
        {R"({"skills": {}})", "\"skills\" must be an array"},
        {R"({"skills": [{"name": "A", "name": "B"}]})", "the key \"name\" is given twice"},
        {R"({"skills": [{"name": "A", "colour": 1}]})", "skills[0] (\"A\"), field \"colour\": there is no such field"},
        {R"({"skills": [{"name": "0123456789012345678901234567890123456789"}]})",
         "field \"name\": has more than 39 characters"},
        {R"({"skills": [{"name": "A", "subAreas": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17]}]})",
         "field \"subAreas\": has more than 16 elements"},
        {R"({"skills": [{"name": "A", "trait": "MP"}]})", "field \"trait\": must be a single letter"},
        // Control characters in a name are shown, not passed on: a NUL would cut the message.
        {R"({"skills": [{"name": "A\u0000B\u001b[2J"}]})", R"(skills[0] ("A\x00B\x1B[2J"), field "name": holds a zero)"},
        {R"({"skills": [{"name": "A", "trait": "MPS"}]})", "field \"trait\": must be a single letter"},
        {R"({"skills": [{"name": ""}]})", "skills[0] (\"\"), field \"name\": must not be empty"},
        {R"({"skills": [{"name": "A", "spellList": 40000}]})", "field \"spellList\": must be between -32768 and 32767"},
        {R"({"skills": [{"name": "A", "spellList": 1.5}]})", "field \"spellList\": must be a whole number"},
        {R"({"skills": [{"name": "A", "position": 0}, {"name": "B", "position": 0}]})",
         "skills[1] (\"B\"), field \"position\": 0 is the position of another record"},
        {R"({"skills": [{"name": "A", "position": 10}]})", "10 is not the start of a record"},
        {R"({"spells": [{"name": "A", "position": 8444}]})", "8444 leaves a gap"},
        {R"({"spells": [{"name": "\u0100"}]})", "spells[0] (\"\u0100\"), field \"name\": holds a character that the table files cannot store"},
        {R"({"spells": [{"name": "A", "levels": [[], [], [], [], [], [], [], [], [], [], []]}]})",
         "field \"levels\": has more than 10 elements"},
        {R"({"vocations": [{"name": "V", "race": "TwentyCharactersLong"}]})", "field \"race\": has more than 19 characters"},
        {R"({"vocations": [{"name": "V", "ks": [{"name": "A", "steep": "high"}]}]})",
         "vocations[0] (\"V\"), field \"ks[0].steep\": must be a whole number"},
        {R"({"races": [{"name": "R", "ages": [[1, 2]]}]})", "races[0] (\"R\"), field \"ages\": must hold 13 brackets"},
        {R"({"races": [{"name": "R", "position": 0}]})", "0 is not the start of a record (records start at 2 + 81 n)"},
        {R"({"options": {"addedSteepOption": 256}})", "options, field \"addedSteepOption\": must be between 0 and 255"},
    };
    // The target already holds good tables, so even a partial write or an emptied file would show
    // in the snapshot.
    WriteHandMadeTables(m_dir.Path());
    const auto before = Snapshot(m_dir.Path());
    // The inputs lie in a folder of their own; in the target they would change the snapshot
    // themselves.
    CTempDir inputs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        WriteText(inputs / "in.json", c.json);
        const auto result = RunTool({"import", (inputs / "in.json").string(), m_dir.Path().string()});
        EXPECT_EQ(result.code, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(Snapshot(m_dir.Path()), before);
    }

    // The same table in two files is refused even when both arrays are empty, so the order of the
    // files never decides which one counts.
    WriteText(inputs / "one.json", R"({"skills": []})");
    WriteText(inputs / "two.json", R"({"skills": []})");
    const auto twice = RunTool({"import", (inputs / "one.json").string(), (inputs / "two.json").string(), m_dir.Path().string()});
    EXPECT_EQ(twice.code, 1);
    EXPECT_NE(twice.err.find("the key \"skills\" is given in"), std::string::npos) << twice.err;
    EXPECT_EQ(Snapshot(m_dir.Path()), before);
}

TEST_F(DataTool, RawSkillsWritesAFileThatImportsBackToTheSameAreas) {
    Json skills = GameSkills();
    // The first area gets values in the optional fields, while the others keep the defaults. Both
    // kinds must come back unchanged.
    skills[0]["subAreas"] = Json::array({"first", "second", "third"});
    skills[0]["crossStudies"] = 1;
    skills[0]["crossStudy"] = "Area1153";
    skills[0]["attribute2"] = "SPSpd";
    skills[0]["hekaAttribute1"] = "M";
    skills[0]["hekaGenerating"] = 1;
    skills[0]["spellList"] = 1;
    // The last area gets a letter outside ASCII. It is looked up by this name further down, so the
    // letter has to survive the way out and back.
    skills[154]["name"] = "Z\u00fcrich";
    const auto input = m_dir / "skills.json";
    WriteText(input, Json{{"skills", skills}}.dump());
    const auto raw = m_dir / "folder" / "skills.lst";
    std::filesystem::create_directories(raw.parent_path());
    const auto result = RunTool({"raw-skills", input.string(), raw.string()});
    ASSERT_EQ(result.code, 0) << result.err;

    // The table class itself opens the raw file first, and the prompter records what it would tell
    // a user. An empty list means the file was taken without any message.
    CScriptedPrompter prompter;
    CSkill table(prompter, raw.parent_path());
    table.Open();
    EXPECT_TRUE(prompter.m_messages.empty());
    ASSERT_EQ(table.m_index.size(), 155u);
    const auto exported = Json::parse(RunTool({"export", raw.parent_path().string()}).out)["skills"];
    ASSERT_EQ(exported.size(), 155u);
    std::map<std::string, Json> byName;
    for (const auto& area : exported)
        byName[area["name"].get<std::string>()] = area;
    for (std::size_t i = 0; i < 155; ++i) {
        const auto& given = skills[i];
        // A name lost or altered on the way makes at() throw, which fails the test. The position
        // check after it also proves that the areas kept their order.
        const auto& back = byName.at(given["name"].get<std::string>());
        EXPECT_EQ(back["position"], 755 * i);
        EXPECT_EQ(back["trait"], given["trait"]);
        // A field that the input left out is expected back as an empty string, or as 0 in the
        // numeric loop below.
        for (const char* field : {"attribute1", "attribute2", "hekaAttribute1", "crossStudy"})
            EXPECT_EQ(back[field], given.value(field, "")) << field;
        for (const char* field : {"crossStudies", "hekaGenerating", "spellList"})
            EXPECT_EQ(back[field], given.value(field, 0)) << field;
        EXPECT_EQ(back["subAreas"], given.value("subAreas", Json::array())) << "sub-areas in their given order";
    }
}

// A staging folder left by a raw-skills run that was killed (its process is
// gone) is removed by the next run in that folder; one of a running
// process, and anything else of a like name, stays.
TEST_F(DataTool, RawSkillsRemovesTheStagingFoldersOfKilledRuns) {
    // The child serves only to supply a process number that was real and is now gone. It leaves
    // through _exit so that it does not run the exit handlers or flush the buffers it shares with
    // the test by copy.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    // Waiting is needed for more than the timing: until the parent collects it, an ended child
    // still occupies its process number and could pass for a running one.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const auto out = m_dir / "out";
    const std::string dead = ".vantarrows-data-" + std::to_string(child) + "-a1b2c3";
    // The number of the test process itself, which is certain to be running while the tool looks.
    const std::string alive = ".vantarrows-data-" + std::to_string(::getpid()) + "-d4e5f6";
    // The third name has the prefix but no process number, so nothing shows that it is a staging
    // folder. Each folder holds a file, so removal has to cope with one that is not empty.
    for (const std::string& kept : {dead, alive, std::string(".vantarrows-data-other")}) {
        std::filesystem::create_directories(out / kept);
        WriteText(out / kept / "skills.lst", "part");
    }
    const auto input = m_dir / "skills.json";
    WriteText(input, Json{{"skills", GameSkills()}}.dump());
    ASSERT_EQ(RunTool({"raw-skills", input.string(), (out / "skills.lst").string()}).code, 0);
    EXPECT_FALSE(std::filesystem::exists(out / dead));
    EXPECT_TRUE(std::filesystem::exists(out / alive / "skills.lst"));
    EXPECT_TRUE(std::filesystem::exists(out / ".vantarrows-data-other" / "skills.lst"));
}

TEST_F(DataTool, RawSkillsRefusesWhatTheRawFileCannotCarry) {
    struct Case {
        // Spoils one thing in an otherwise good list. The message is a part of what the tool must
        // say about it.
        std::function<void(Json&)> change;
        const char* message;
    };
    // The cases lean on the numbering of the helper: index 65 is the first area that must be P,
    // and Area1000 is the first area, which may not serve as a cross study. Removing index 154
    // leaves 154 areas.
    const Case cases[] = {
        {[](Json& s) { s.erase(154); }, "exactly 155 K/S areas, and 154 are given"},
        {[](Json& s) { s[65]["trait"] = "M"; }, "skills[65] (\"Area1065\"), field \"trait\": must be \"P\""},
        {[](Json& s) { s[3]["attribute1"] = "Cap"; }, "field \"attribute1\": \"Cap\" is not one of the value names"},
        {[](Json& s) { s[3]["crossStudies"] = 1, s[3]["crossStudy"] = "Area1000"; }, "names the first K/S area"},
        {[](Json& s) { s[3]["crossStudies"] = 1, s[3]["crossStudy"] = "Nowhere"; }, "must name one of the K/S areas"},
        {[](Json& s) { s[3]["crossStudy"] = "Area1001"; }, "must be empty while crossStudies is 0"},
        {[](Json& s) { s[3]["name"] = "A;B"; }, "field \"name\": holds a ';'"},
        {[](Json& s) { s[3]["subAreas"] = Json::array({"ok", "no;"}); }, "field \"subAreas[1]\": holds a ';'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Built anew for each case, so that the changes do not add up.
        Json skills = GameSkills();
        c.change(skills);
        WriteText(m_dir / "in.json", Json{{"skills", skills}}.dump());
        const auto result = RunTool({"raw-skills", (m_dir / "in.json").string(), (m_dir / "skills.lst").string()});
        EXPECT_EQ(result.code, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(m_dir / "skills.lst"));
    }
}

// A nesting far deeper than any table is refused while it is read, by both
// commands that read JSON, before anything is written or copied.
TEST_F(DataTool, DeeplyNestedJsonIsRefused) {
    // Two inputs put 200000 nested arrays where a table or a number belongs. The third is only 3 +
    // 40 = 43 levels deep, which shows that the limit of 32 itself is applied and not just some
    // bound on huge input.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string inputs[] = {
        R"({"skills": )" + deep + "}",
        R"({"options": {"addedSteepOption": )" + deep + "}}",
        R"({"skills": [{"name": "A", "subAreas": )" + std::string(40, '[') + std::string(40, ']') + "}]}",
    };
    WriteHandMadeTables(m_dir.Path());
    const auto before = Snapshot(m_dir.Path());
    CTempDir in;
    for (const auto& input : inputs) {
        // The trace and the failure text are cut short because the input is 400000 characters
        // long.
        SCOPED_TRACE(input.substr(0, 40));
        WriteText(in / "deep.json", input);
        for (const auto& args : {std::vector<std::string>{"import", (in / "deep.json").string(), m_dir.Path().string()},
                                 std::vector<std::string>{"raw-skills", (in / "deep.json").string(),
                                                          (m_dir / "skills.lst").string()}}) {
            const auto result = RunTool(args);
            EXPECT_EQ(result.code, 1);
            EXPECT_NE(result.err.find("deep.json: the JSON nests deeper than 32 levels"), std::string::npos)
                << result.err.substr(0, 200);
            EXPECT_EQ(Snapshot(m_dir.Path()), before);
        }
    }
}

TEST_F(DataTool, HelpAndUsage) {
    for (const char* command : {"export", "import", "raw-skills"}) {
        const auto help = RunTool({command, "--help"});
        EXPECT_EQ(help.code, 0);
        // A search that may only match at index 0, in other words a test that the help begins with
        // this text.
        EXPECT_EQ(help.out.rfind(std::string("Usage: vantarrows-data ") + command, 0), 0u) << help.out;
    }
    EXPECT_EQ(RunTool({"--help"}).code, 0);
    // A wrong command line gives 2, apart from the 1 for bad data. An import needs at least one
    // input and the target folder, so a single argument is not enough.
    EXPECT_EQ(RunTool({}).code, 2);
    EXPECT_EQ(RunTool({"frobnicate"}).code, 2);
    EXPECT_EQ(RunTool({"export"}).code, 2);
    EXPECT_EQ(RunTool({"import", "only-one"}).code, 2);
}

namespace {

// Renames as the disk does, except the n-th: refused, or the program killed
// just before or just after it, as a crash or a kill -9 would stop it.
class CRenameTrap final : public CFileOpener {
public:
    // Fail lets the tool notice and clean up after itself. The two kills give it no such chance
    // and differ only in whether the rename has reached the disk.
    enum class EAction { Fail, KillBefore, KillAfter };
    // Counting starts at 1. A number above the renames that are made leaves the trap unsprung.
    CRenameTrap(int at, EAction action) : m_at(at), m_action(action) {}
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why) override {
        if (++m_count != m_at)
            return CFileOpener::Rename(from, to, why);
        // Reports the failure as a real one would, with a reason and false, and leaves the disk
        // untouched.
        if (m_action == EAction::Fail) {
            why = "refused on purpose";
            return false;
        }
        // SIGKILL cannot be caught, so no destructor or cleanup code runs and the folder stays
        // just as it is at this moment.
        if (m_action == EAction::KillBefore)
            ::kill(::getpid(), SIGKILL);
        const bool done = CFileOpener::Rename(from, to, why);
        ::kill(::getpid(), SIGKILL);
        return done;
    }

private:
    // The import runs in a forked child, which counts in its own copy. The parent's trap stays at
    // 0.
    int m_count = 0;
    int m_at;
    EAction m_action;
};

// Runs the import in a child process that the trap may kill; gives its exit
// status as waitpid gives it.
int ImportInChild(const std::filesystem::path& json, const std::filesystem::path& dir, CRenameTrap& trap) {
    // Only the child can be killed, so the test goes on and looks at what is left. The tool's
    // return code becomes the exit status, and _exit keeps the child from running the rest of the
    // tests.
    const pid_t child = ::fork();
    if (child == 0) {
        std::ostringstream out, err;
        ::_exit(data::CDataTool(out, err, trap).Run({"import", json.string(), dir.string()}));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Looks for the working names of the tool by their prefix, directly in the folder and not below
// it.
bool LeftBehind(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const auto name = entry.path().filename().string();
        if (name.rfind(".vantarrows-data-", 0) == 0 || name.rfind(".vantarrows-import", 0) == 0)
            return true;
    }
    return false;
}

} // namespace

// An import stopped at any rename, by a failure or by a kill, leaves the
// folder wholly old or wholly new once it is opened again, and check says
// the same of it as of the old or the new folder.
TEST_F(DataTool, AnImportStoppedAtAnyRenameLeavesTheFolderWhollyOldOrWhollyNew) {
    const auto json = m_dir / "new.json";
    // All four tables get new content, so a folder with some files old and some new would match
    // neither export.
    WriteText(json, R"({"skills": [{"name": "Fresh", "trait": "M"}], "spells": [{"name": "Fresh"}],
                        "vocations": [{"name": "Newcomer", "race": "Elf"}], "races": [{"name": "Elf"}]})");
    struct Shape {
        const char* name;
        std::vector<std::string> remove; // old files taken away from the hand-made folder
        int renames;                     // two for a file replaced, one for a file created
    };
    // With four old files there are 4 * 2 = 8 renames. With two removed, two are replaced and two
    // created: 2 * 2 + 2 * 1 = 6.
    const Shape shapes[] = {{"all four tables old", {}, 8}, {"two tables old", {"Spell.lst", "Misc.lst"}, 6}};
    for (const auto& shape : shapes) {
        auto makeOld = [&](const std::filesystem::path& dir) {
            std::filesystem::create_directories(dir);
            WriteHandMadeTables(dir);
            for (const auto& name : shape.remove)
                std::filesystem::remove(dir / name);
        };
        // Two reference folders: one stays old, the other gets the import without any trap. Each
        // trial is measured against what export and check say about them.
        const auto oldDir = m_dir / "old", newDir = m_dir / "new";
        std::filesystem::remove_all(oldDir);
        std::filesystem::remove_all(newDir);
        makeOld(oldDir);
        makeOld(newDir);
        ASSERT_EQ(RunTool({"import", json.string(), newDir.string()}).code, 0);
        const auto oldExport = RunTool({"export", oldDir.string()}).out;
        const auto newExport = RunTool({"export", newDir.string()}).out;
        const auto oldCheck = RunTool({"check", oldDir.string()});
        const auto newCheck = RunTool({"check", newDir.string()});
        // If both exports were equal, the comparisons below could not tell an undone import from a
        // finished one.
        ASSERT_NE(oldExport, newExport);

        // Each rename is tried with all three actions, 8 * 3 + 6 * 3 = 42 trials in all, each on a
        // folder built anew.
        for (int at = 1; at <= shape.renames; ++at) {
            for (const auto action : {CRenameTrap::EAction::Fail, CRenameTrap::EAction::KillBefore,
                                      CRenameTrap::EAction::KillAfter}) {
                SCOPED_TRACE(std::string(shape.name) + ", rename " + std::to_string(at) + ", action " +
                             std::to_string(static_cast<int>(action)));
                const auto dir = m_dir / "trial";
                std::filesystem::remove_all(dir);
                makeOld(dir);
                CRenameTrap trap(at, action);
                const int status = ImportInChild(json, dir, trap);
                if (action == CRenameTrap::EAction::Fail) {
                    // This must be looked at before the export below, which would settle the
                    // folder and hide leftovers of the failed import.
                    ASSERT_TRUE(WIFEXITED(status));
                    EXPECT_EQ(WEXITSTATUS(status), 1) << "a failed rename fails the import";
                    EXPECT_FALSE(LeftBehind(dir)) << "a failed import undoes itself at once";
                } else {
                    // Also proves that the trap was reached: with fewer renames than the shape
                    // claims, the child would end normally and fail here.
                    ASSERT_TRUE(WIFSIGNALED(status));
                }
                // The next opening settles the folder.
                const auto exported = RunTool({"export", dir.string()});
                ASSERT_EQ(exported.code, 0) << exported.err;
                EXPECT_FALSE(LeftBehind(dir));
                // Even the last rename done is not yet the commit: such an import is undone.
                EXPECT_EQ(exported.out, oldExport);
                const auto checked = RunTool({"check", dir.string()});
                EXPECT_EQ(checked.code, oldCheck.code);
                EXPECT_EQ(checked.out, oldCheck.out);
            }
        }
        // With no trap sprung the import is made, and check agrees with it.
        const auto dir = m_dir / "trial";
        std::filesystem::remove_all(dir);
        makeOld(dir);
        // Set one past the expected count, so a single rename too many would kill the child.
        // Together with the kill at the last rename this pins the number exactly.
        CRenameTrap never(shape.renames + 1, CRenameTrap::EAction::KillBefore);
        const int status = ImportInChild(json, dir, never);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(RunTool({"export", dir.string()}).out, newExport);
        EXPECT_EQ(RunTool({"check", dir.string()}).out, newCheck.out);
        EXPECT_FALSE(LeftBehind(dir));
    }
}

// A target that cannot be replaced is found before anything is moved.
TEST_F(DataTool, AnImportThatCannotReplaceATargetMovesNothing) {
    // The input names only skills, yet voc.lst is still a target, because a table that is left out
    // is written as an empty one.
    WriteHandMadeTables(m_dir.Path());
    std::filesystem::remove(m_dir / "voc.lst");
    std::filesystem::create_directory(m_dir / "voc.lst");
    // The folder is given content so that a removal or a swap could not pass unnoticed. The
    // snapshot does not look inside, which is why the text is read again at the end.
    WriteText(m_dir / "voc.lst" / "inside", "kept");
    const auto before = Snapshot(m_dir.Path());
    CTempDir inputs;
    WriteText(inputs / "in.json", R"({"skills": [{"name": "Fresh", "trait": "M"}]})");
    const auto result = RunTool({"import", (inputs / "in.json").string(), m_dir.Path().string()});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("voc.lst: cannot be replaced (it is a folder); nothing was imported"), std::string::npos)
        << result.err;
    EXPECT_EQ(Snapshot(m_dir.Path()), before);
    EXPECT_EQ(ReadText(m_dir / "voc.lst" / "inside"), "kept");
}

// An import never swaps the files under another program: it gives up on an
// editor, naming it, and waits for a reader to end.
TEST_F(DataTool, AnImportRefusesAnEditorAndWaitsForAReader) {
    WriteHandMadeTables(m_dir.Path());
    CTempDir inputs;
    WriteText(inputs / "in.json", R"({"skills": [{"name": "Fresh", "trait": "M"}]})");
    const std::vector<std::string> import = {"import", (inputs / "in.json").string(), m_dir.Path().string()};
    const auto before = Snapshot(m_dir.Path());
    {
        // The table must be held by another process, as the message has to give that process's
        // number. The static objects outlive the lambda, so the table stays open for as long as
        // the child runs.
        CChildProcess editor([&] {
            static CScriptedPrompter prompter;
            static CSkill skills(prompter, m_dir.Path());
            skills.Open();
        });
        const auto result = RunTool(import);
        EXPECT_EQ(result.code, 1);
        EXPECT_NE(result.err.find(m_dir.Path().string() + ": the data folder is in use by "), std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find("(process " + std::to_string(editor.Pid()) + "); nothing was imported"),
                  std::string::npos)
            << result.err;
        // Taken while the editor still has the table open. The block then ends the editor's
        // lifetime before the reader starts, so the second import meets a reader only.
        EXPECT_EQ(Snapshot(m_dir.Path()), before);
    }
    CChildProcess reader([&] {
        static CScriptedPrompter prompter;
        static CSkill skills(prompter, m_dir.Path());
        skills.OpenAs(ETableOpen::ReadOnly);
    });
    // The import blocks this thread while it waits, so the reader has to be ended from a second
    // one. The pause gives the import time to start and find the folder in use.
    std::thread ends([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        reader.Quit();
    });
    const auto result = RunTool(import);
    // Joined before any check, since the thread uses the reader by reference and destroying a
    // thread that was not joined would end the whole program.
    ends.join();
    EXPECT_EQ(result.code, 0) << result.err;
    // The new record is there, so the import waited and then did its work, and did not merely
    // return without an error.
    EXPECT_NE(RunTool({"export", m_dir.Path().string()}).out.find("Fresh"), std::string::npos);
}
