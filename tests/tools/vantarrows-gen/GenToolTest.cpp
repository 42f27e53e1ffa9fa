// vantarrows-gen from its command line to the sheet files, over the starter
// data: reproducible sheets, every vocation with both sexes, many characters
// all written and consistent, and the failures it reports.

#include "CGenerator.h"
#include "TestFiles.h"
#include "CTempDir.h"
#include "PdfText.h"
#include "core/CMisc.h"
#include "core/CVoc.h"
#include "screens/CScriptedPrompter.h"
#include "sheet/SheetPages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

using vantarrows::test::ReadBytes;
using vantarrows::test::Lines;

using namespace vantarrows;
using namespace vantarrows::gen;
using vantarrows::test::CTempDir;
using vantarrows::test::CWorkingDir;

namespace {

namespace fs = std::filesystem;

// The build passes this path in as a macro. Tests that need altered tables work on a copy from
// CopyOfStarter, because the other tests share this folder and rely on its contents.
const fs::path kStarter = VANTARROWS_STARTER_TABLES;

// Exit status and both output streams of one run, held as plain text so that a test can check them
// in any order after the run has ended.
struct CRun {
    int code;
    std::string out;
    std::string err;
};

// One run of the program, with an environment that names no data folder.
CRun Gen(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    // Main takes the options without a program name in front and returns the exit status, so the
    // run stays inside the test process. The lookup answers nullopt for every variable, which
    // keeps the HOME and XDG settings of the machine out of the result.
    const int code = CGenerator(out, err).Main(
        args, [](const char*) -> std::optional<std::string> { return std::nullopt; });
    return {code, out.str(), err.str()};
}

// Every file of a folder: name and bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
    // The map sorts by file name, so two folders compare equal whatever order directory_iterator
    // happens to return. Subfolders are not handled: each entry is read as a file.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = ReadBytes(entry.path());
    return files;
}

// Copies the starter tables to "data" inside the given temporary folder, so that a test can change
// or drop tables. Call it once per folder: copy_file throws when the target is already there. With
// withSpells false, Spell.lst is left out.
fs::path CopyOfStarter(const CTempDir& dir, bool withSpells = true) {
    const fs::path data = dir / "data";
    fs::create_directory(data);
    for (const auto& entry : fs::directory_iterator(kStarter))
        if (withSpells || entry.path().filename() != "Spell.lst")
            fs::copy_file(entry.path(), data / entry.path().filename());
    return data;
}

// Returns the text between the first occurrence of the label and the next CR, LF or tab, or an
// empty string when the label is missing. The label must carry its exact padding: "Name     : " on
// a line "Name     : Solo Tester" gives "Solo Tester".
std::string Field(const std::string& sheet, const std::string& label) {
    const auto at = sheet.find(label);
    if (at == std::string::npos)
        return {};
    const auto start = at + label.size();
    return sheet.substr(start, sheet.find_first_of("\r\n\t", start) - start);
}

// Checks the statistics of a sheet: each pair the sum of its three
// attributes, each trait the sum of its two pairs.
void ExpectConsistent(const std::string& file, const std::string& sheet) {
    SCOPED_TRACE(file);
    // The search for numbers is limited to the text between these two headings, so that the same
    // words further down the sheet cannot replace a statistic.
    const auto begin = sheet.find("STATISTICS");
    const auto end = sheet.find("GENERAL INFORMATION");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    std::map<std::string, int> value;
    std::istringstream words(sheet.substr(begin, end - begin));
    std::string label;
    // Pairs each number with the word just before it. For "MMCap 12 MMPow 9" the map receives
    // MMCap = 12 and MMPow = 9. The label moves on after every word, numbers included, so the
    // second of two numbers in a row is filed under the first one and does not disturb the named
    // value.
    for (std::string word; words >> word; label = word) {
        // Digits and the minus sign alone make a number here, so negative statistics are read too.
        const bool number = word.find_first_not_of("-0123456789") == std::string::npos;
        if (number && !label.empty())
            value[label] = std::stoi(word);
    }
    struct Trait {
        const char* trait;
        const char* pairs[2];
        const char* prefixes[2];
    };
    // Each row ties a trait to its two pairs and to the prefixes of their attributes. Mental, for
    // example, must equal Mnemonic plus Reasoning, which is MMCap + MMPow + MMSpd + MRCap + MRPow
    // + MRSpd.
    const Trait traits[] = {{"Mental", {"Mnemonic", "Reasoning"}, {"MM", "MR"}},
                            {"Physical", {"Muscular", "Neural"}, {"PM", "PN"}},
                            {"Spiritual", {"Metaphysical", "Psychic"}, {"SM", "SP"}}};
    for (const Trait& t : traits) {
        int attributes = 0;
        for (int p = 0; p < 2; ++p) {
            const std::string prefix = t.prefixes[p];
            // Presence is checked before the values are used, because operator[] on the map would
            // add a missing label as 0 and a sum of absent values could then look right.
            ASSERT_TRUE(value.count(prefix + "Cap") && value.count(prefix + "Pow") &&
                        value.count(prefix + "Spd"))
                << prefix;
            const int sum = value[prefix + "Cap"] + value[prefix + "Pow"] + value[prefix + "Spd"];
            EXPECT_EQ(value[t.pairs[p]], sum) << t.pairs[p];
            // The trait is checked against the six attributes and not against the two printed
            // pairs, so a wrong pair cannot hide a wrong trait.
            attributes += sum;
        }
        ASSERT_TRUE(value.count(t.trait));
        EXPECT_EQ(value[t.trait], attributes) << t.trait;
    }
    // The file is named after the character.
    const std::string name = Field(sheet, "Name     : ");
    EXPECT_FALSE(name.empty());
    // rfind with position 0 is a prefix test. The second form accepts the numbered names given
    // when a name is already taken, such as "Solo Tester (2).vz".
    EXPECT_TRUE(file == name + ".vz" || file.rfind(name + " (", 0) == 0) << name;
}

TEST(GenTool, TheSameSeedGivesTheSameSheetsByteForByte) {
    CTempDir dir;
    // Each run gets a folder of its own. In a shared folder the second run would find its names
    // taken and number its files, and the folders could no longer be compared.
    const CRun first = Gen({"--data-dir", kStarter.string(), "--seed", "7", "--count", "20",
                            "--out", (dir / "first").string()});
    const CRun again = Gen({"--data-dir", kStarter.string(), "--seed", "7", "--count", "20",
                            "--out", (dir / "again").string()});
    const CRun other = Gen({"--data-dir", kStarter.string(), "--seed", "8", "--count", "20",
                            "--out", (dir / "other").string()});
    for (const CRun* run : {&first, &again, &other})
        EXPECT_EQ(run->code, 0) << run->err;

    const auto sheets = Files(dir / "first");
    EXPECT_EQ(sheets.size(), 20u);
    // Comparing the maps covers file names as well as bytes, so the same characters under other
    // names would fail too.
    EXPECT_EQ(Files(dir / "again"), sheets);
    EXPECT_NE(Files(dir / "other"), sheets);

    // The seed first, then the path of each sheet, one a line.
    const std::vector<std::string> lines = Lines(first.out);
    // One line for the seed and 20 for the sheets. This has to be an ASSERT, since the lines are
    // indexed next.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "Seed: 7");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const fs::path path(lines[i]);
        EXPECT_TRUE(path.is_absolute()) << lines[i];
        EXPECT_EQ(path.parent_path(), dir / "first");
        EXPECT_TRUE(sheets.count(path.filename().string())) << lines[i];
    }
    for (const auto& [file, sheet] : sheets)
        EXPECT_NE(sheet.find("\r\n"), std::string::npos) << "sheet lines end in CR LF";
}

// Every character in each format asked for, under one name: the PDF shows
// the plain sheet's text page by page.
TEST(GenTool, WritesEachCharacterInEveryFormatUnderOneName) {
    CTempDir dir;
    const CRun plain = Gen({"--data-dir", kStarter.string(), "--seed", "7", "--count", "5", "--out",
                            (dir / "plain").string()});
    const CRun both = Gen({"--data-dir", kStarter.string(), "--seed", "7", "--count", "5",
                           "--format", "vz,pdf", "--out", (dir / "both").string()});
    ASSERT_EQ(plain.code, 0) << plain.err;
    ASSERT_EQ(both.code, 0) << both.err;
    // The seed line plus two paths for each of the five characters.
    EXPECT_EQ(Lines(both.out).size(), 11u) << both.out;

    const auto sheets = Files(dir / "plain");
    const auto files = Files(dir / "both");
    ASSERT_EQ(sheets.size(), 5u);
    ASSERT_EQ(files.size(), 10u);
    for (const auto& [file, sheet] : sheets) {
        SCOPED_TRACE(file);
        // The sheets are those of a run in the plain format alone.
        ASSERT_EQ(files.count(file), 1u);
        EXPECT_EQ(files.at(file), sheet);
        // The PDF has to share the stem of the sheet. stem() takes off just the last extension, so
        // a number in brackets stays part of the name.
        const fs::path pdf = dir / "both" / (fs::path(file).stem().string() + ".pdf");
        ASSERT_TRUE(fs::exists(pdf));
        const std::string name = Field(sheet, "Name     : ");
        // The title is the character's name as the sheet gives it, not the file name, so it
        // carries no number when names repeat.
        EXPECT_EQ(test::PdfInfoField(pdf, "Title"), name);
        // The plain sheet is the reference: it is split into pages and each page, once normalised,
        // must equal the lines read back from the same page of the PDF.
        const std::vector<CSheetPage> pages = SplitSheetPages(sheet);
        const std::vector<test::PdfLines> read = test::PdfPages(pdf, name);
        // Equal page counts are required before the loop, which uses one index for both lists.
        ASSERT_EQ(read.size(), pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(read[i], test::Normalised(pages[i].lines)) << "page " << i + 1;
    }
}

// Character files beside the sheets: the sheets are those of a run without
// them, every file verifies, and a rolled value changed by hand is named.
TEST(GenTool, CharacterFilesVerifyAndAChangedOneNamesTheField) {
    CTempDir dir;
    const CRun plain = Gen({"--data-dir", kStarter.string(), "--seed", "7", "--count", "20", "--out",
                            (dir / "plain").string()});
    const CRun both = Gen({"--data-dir", kStarter.string(), "--seed", "7", "--count", "20", "--format",
                           "vz,vzc", "--out", (dir / "both").string()});
    ASSERT_EQ(plain.code, 0) << plain.err;
    ASSERT_EQ(both.code, 0) << both.err;
    const auto sheets = Files(dir / "plain");
    // The character files are appended behind --verify as they are found. The same list is used
    // again after the last file has been changed, so both runs check the same 20 files.
    std::vector<std::string> args{"--data-dir", kStarter.string(), "--verify"};
    std::size_t characterFiles = 0;
    for (const auto& [file, bytes] : Files(dir / "both")) {
        if (fs::path(file).extension() == ".vz") {
            // A sheet missing from the plain run is compared as an empty string, which reports the
            // file by name where at() would throw and end the test.
            EXPECT_EQ(sheets.count(file) == 1 ? sheets.at(file) : "", bytes) << file;
            continue;
        }
        ASSERT_EQ(fs::path(file).extension(), ".vzc") << file;
        ++characterFiles;
        args.push_back((dir / "both" / file).string());
    }
    EXPECT_EQ(characterFiles, 20u);

    const CRun verified = Gen(args);
    EXPECT_EQ(verified.code, 0) << verified.out << verified.err;
    // Counts the lines that end in ": verified", which is 10 characters long. The size test comes
    // first so that the subtraction cannot wrap on a short line, and it also requires some text
    // before the ending. A line reporting ": not verified: ..." does not match.
    std::size_t verifiedLines = 0;
    for (const std::string& line : Lines(verified.out))
        verifiedLines += line.size() > 10 && line.compare(line.size() - 10, 10, ": verified") == 0;
    EXPECT_EQ(verifiedLines, 20u) << verified.out;
    // The names were typed, not rolled.
    EXPECT_NE(verified.out.find("typed by hand: CNameDlg Name"), std::string::npos) << verified.out;

    // One rolled attribute one higher in the last file.
    std::string text = ReadBytes(args.back());
    // The first digit after this key belongs to the first entry of the array, which is why the
    // message below has to name index 0.
    const auto at = text.find("\"values\": [");
    ASSERT_NE(at, std::string::npos);
    // The digit goes in front of the existing ones, so 12 would become 112. The file still parses,
    // and what fails is the check of the value.
    text.insert(text.find_first_of("0123456789", at), "1");
    // The stream is a temporary, closed at the end of this statement, so the new text is in the
    // file before the next run reads it. Binary mode leaves the line ends as they were.
    std::ofstream(args.back(), std::ios::binary | std::ios::trunc) << text;
    const CRun changed = Gen(args);
    // One failing file is enough for exit status 1, although the other 19 are unchanged.
    EXPECT_EQ(changed.code, 1);
    EXPECT_NE(changed.out.find(args.back() + ": not verified: field \"character.values[0]\""), std::string::npos)
        << changed.out;
}

// A seed taken from the clock cannot be known beforehand, so the test feeds the printed seed into
// a second run and expects the same sheet.
TEST(GenTool, WithoutASeedItUsesTheClockAndSaysWhichSeed) {
    CTempDir dir;
    const CRun run = Gen({"--data-dir", kStarter.string(), "--out", dir.Path().string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // Without --count one character is made: the seed line and one path.
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].rfind("Seed: ", 0), 0u);
    const fs::path sheet = lines[1];

    // "Seed: " is six characters long, so substr(6) leaves the bare number for --seed.
    const CRun repeat = Gen({"--data-dir", kStarter.string(), "--seed", lines[0].substr(6), "--out",
                             (dir / "repeat").string()});
    ASSERT_EQ(repeat.code, 0) << repeat.err;
    EXPECT_EQ(ReadBytes(Lines(repeat.out).at(1)), ReadBytes(sheet));
}

TEST(GenTool, EveryStarterVocationGeneratesWithBothSexes) {
    CScriptedPrompter prompter;
    CVoc vocations(prompter, kStarter);
    // Read-only, since this is the shared starter folder and not a copy.
    vocations.OpenAs(ETableOpen::ReadOnly);
    // Pins the size of the starter table, and so the loop below to 60 runs with 120 sheets. A
    // vocation added to or removed from the starter data needs a new number here.
    ASSERT_EQ(vocations.m_index.size(), 30u);
    CTempDir dir;
    int seed = 100;
    for (auto it = vocations.First(); it != vocations.None(); it = vocations.Next(it)) {
        for (const char* sex : {"Male", "Female"}) {
            SCOPED_TRACE(it->m_name + " " + sex);
            // The seed is raised here and used again in the options, so folder and seed match: the
            // first run is 101 and the last 160. The trace names the vocation and sex, and the
            // seed repeats a failing case.
            const fs::path out = dir / std::to_string(++seed);
            const CRun run =
                Gen({"--data-dir", kStarter.string(), "--vocation", it->m_name, "--sex", sex,
                     "--seed", std::to_string(seed), "--count", "2", "--out", out.string()});
            EXPECT_EQ(run.code, 0);
            // A run may end with status 0 and still have reported a table entry it could not find,
            // so the messages are searched as well.
            EXPECT_EQ(run.err.find("Cannot find"), std::string::npos) << run.err;
            const auto sheets = Files(out);
            EXPECT_EQ(sheets.size(), 2u);
            for (const auto& [file, sheet] : sheets) {
                // Compared as a prefix, which leaves room for more text after the vocation on the
                // same line.
                EXPECT_EQ(Field(sheet, "Vocation : ").rfind(it->m_name, 0), 0u)
                    << Field(sheet, "Vocation : ");
                EXPECT_EQ(Field(sheet, "Sex: ").rfind(std::string(sex) + " ", 0), 0u)
                    << Field(sheet, "Sex: ");
            }
        }
    }
}

TEST(GenTool, ManyCharactersOverManySeedsAreAllWrittenAndConsistent) {
    CTempDir dir;
    // The starter data as it is, and with both race-table options on.
    const fs::path optionsOn = CopyOfStarter(dir);
    {
        // The inner block ends the life of the table object before the generator opens the same
        // files.
        CScriptedPrompter prompter;
        CMisc races(prompter, optionsOn);
        races.Open();
        races.m_addedSteepOption = 1;
        races.m_subAreaSpecialization = 1;
        // The two options are set in memory above. Without this write the runs would read the old
        // header and test the starter data twice.
        ASSERT_TRUE(races.WriteHeader());
    }
    std::size_t expected = 0;
    for (const fs::path& data : {kStarter, optionsOn}) {
        const fs::path out = dir / ("out-" + data.filename().string());
        // All 15 seeds write into one folder on purpose. Names come up again across seeds, and a
        // sheet that replaced an earlier one would show as a count below 180.
        for (int seed = 1; seed <= 15; ++seed) {
            const CRun run = Gen({"--data-dir", data.string(), "--seed", std::to_string(seed),
                                  "--count", "12", "--out", out.string()});
            EXPECT_EQ(run.code, 0) << data << " seed " << seed << "\n" << run.err;
            EXPECT_EQ(run.err.find("Cannot find"), std::string::npos) << run.err;
            EXPECT_EQ(Lines(run.out).size(), 13u);
        }
        const auto sheets = Files(out);
        EXPECT_EQ(sheets.size(), 15u * 12u) << "names repeat across seeds: none overwrote another";
        for (const auto& [file, sheet] : sheets)
            ExpectConsistent(file, sheet);
        expected += sheets.size();
    }
    // Two data folders with 15 seeds of 12 characters each.
    EXPECT_EQ(expected, 360u);
}

// A list with a single name forces every character onto the same file name, so each one meets a
// name that is already taken.
TEST(GenTool, NeverOverwritesAFileAndNamesTheSheetAfterTheCharacter) {
    CTempDir dir;
    std::ofstream(dir / "names.txt") << "Solo Tester\n";
    {
        // Without --out the sheets go into the working folder.
        CWorkingDir here(dir.Path());
        // The relative path lands in the temporary folder, which is now the working folder, and
        // takes the plain name before the generator runs.
        std::ofstream("Solo Tester.vz") << "an older sheet";
        const CRun run = Gen({"--data-dir", kStarter.string(), "--names",
                              (dir / "names.txt").string(), "--seed", "3", "--count", "3"});
        EXPECT_EQ(run.code, 0) << run.err;
    }
    const auto files = Files(dir.Path());
    EXPECT_EQ(files.at("Solo Tester.vz"), "an older sheet");
    // The unnumbered name is taken and numbering starts at 2, so three characters get (2), (3) and
    // (4).
    for (const char* name : {"Solo Tester (2).vz", "Solo Tester (3).vz", "Solo Tester (4).vz"}) {
        ASSERT_TRUE(files.count(name)) << name;
        // The number belongs to the file name alone; the sheet keeps the name as it was listed.
        EXPECT_EQ(Field(files.at(name), "Name     : "), "Solo Tester");
    }
    // The name list, the older sheet and the three new ones.
    EXPECT_EQ(files.size(), 5u);
}

TEST(GenTool, LeavesTheDataFolderAsItWas) {
    CTempDir dir;
    // Leaving Spell.lst out shows two things at once: a run does not create the missing table, and
    // the lack of it does not stop the run.
    const fs::path data = CopyOfStarter(dir, false);
    const auto before = Files(data);
    const CRun run = Gen({"--data-dir", data.string(), "--seed", "11", "--count", "10", "--out",
                          (dir / "out").string()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Files(data), before) << "no table is created or written";
    // Without a spell table the spell lists are empty, and the spell screen says so.
    EXPECT_NE(run.err.find(": CSpellPickDlg: Cannot find spell list. ["), std::string::npos)
        << run.err;
    // All ten sheets are written in spite of the spell message, unlike a missing skill.lst, which
    // ends a run before it starts.
    EXPECT_EQ(Files(dir / "out").size(), 10u);
}

TEST(GenTool, ACharacterThatCannotBeFinishedIsReportedAndTheRunGoesOn) {
    CTempDir dir;
    const fs::path data = CopyOfStarter(dir);
    {
        // Gives the Sailor a race that the race tables do not hold. The vocation itself is still
        // found, so the run starts and fails later, once for each character.
        CScriptedPrompter prompter;
        CVoc vocations(prompter, data);
        vocations.Open();
        // The record has to be selected before its field is changed, as Store writes back the
        // current one.
        ASSERT_TRUE(vocations.SelectByName("Sailor"));
        vocations.m_race = "Merfolk";
        ASSERT_TRUE(vocations.Store());
    }
    // The vocation is given in lower case and still matches "Sailor".
    const CRun run = Gen({"--data-dir", data.string(), "--vocation", "sailor", "--seed", "5",
                          "--count", "2", "--out", (dir / "out").string()});
    // Status 1 means that the run started but something in it failed. Status 2 is kept for runs
    // that could not start.
    EXPECT_EQ(run.code, 1);
    // Standard output lists the seed and the sheets written, so with no sheet the seed stands
    // alone.
    EXPECT_EQ(Lines(run.out), std::vector<std::string>{"Seed: 5"});
    const std::vector<std::string> err = Lines(run.err);
    // The whole list is compared, which proves that the second character was tried after the first
    // had failed and that nothing else was reported.
    EXPECT_EQ(err, (std::vector<std::string>{
                       "character 1: CAttributesDlg: Cannot find race in miscellaneous tables",
                       "character 1: no sheet was written",
                       "character 2: CAttributesDlg: Cannot find race in miscellaneous tables",
                       "character 2: no sheet was written"}));
    // Files throws on a folder that does not exist, so this also shows that the output folder was
    // made before the first character.
    EXPECT_TRUE(Files(dir / "out").empty());
}

TEST(GenTool, HelpDescribesTheOptions) {
    // No data folder is given or named by the environment, so help has to work without any tables.
    const CRun run = Gen({"--help"});
    EXPECT_EQ(run.code, 0);
    for (const char* option : {"--data-dir", "--seed", "--count", "--out", "--format", "--vocation",
                               "--sex", "--help", "--version", "  pdf     PDF document"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    EXPECT_EQ(run.err, "");
}

// Without --data-dir: the per-user folder when it holds tables, else the
// starter data installed with the program; standard error says which.
TEST(GenTool, WithoutADataFolderReadsThePerUserOneOrTheStarterData) {
    CTempDir dir;
    const fs::path home = dir / "home";
    fs::create_directories(home);
    // Left uncreated for the first run, which must fall back to the starter data and must not
    // create this folder itself.
    const fs::path perUser = home / ".local/share/vantarrows";
    // An installation whose program sits in bin and whose starter data is the build's.
    fs::create_directories(dir / "prefix/share/vantarrows");
    fs::create_directory_symlink(kStarter, dir / "prefix/share/vantarrows/starter-data");
    // Runs the generator as if it were installed at the given place. Gen cannot serve here,
    // because the place has to be set before Main and the environment has to answer for two
    // variables.
    const auto run = [&](const CDataLocation::CInstall& install) {
        std::ostringstream out;
        std::ostringstream err;
        CGenerator gen(out, err);
        gen.SetInstall(install);
        const int code = gen.Main({"--seed", "3", "--out", (dir / "out").string()},
                                  [&](const char* name) -> std::optional<std::string> {
                                      // The name arrives as a C string, so it is turned into
                                      // std::string first; == on the pointers would compare
                                      // addresses.
                                      if (std::string(name) == "HOME")
                                          return home.string();
                                      // Points to a folder that does not exist, so that starter
                                      // data installed on the test machine is not picked up.
                                      if (std::string(name) == "XDG_DATA_DIRS")
                                          return (dir / "no-system-data").string();
                                      return std::nullopt;
                                  });
        return CRun{code, out.str(), err.str()};
    };
    // The starter data is found relative to the program: from prefix/bin to
    // prefix/share/vantarrows/starter-data. The build folder named second does not exist, so it
    // cannot supply the data.
    const CDataLocation::CInstall installed{dir / "prefix/bin/vantarrows-gen", dir / "build"};

    const CRun fromStarter = run(installed);
    EXPECT_EQ(fromStarter.code, 0) << fromStarter.err;
    EXPECT_EQ(Lines(fromStarter.err).front(),
              "vantarrows-gen: \"" + perUser.string() + "\" holds no tables; reading the starter data \"" +
                  (dir / "prefix/share/vantarrows/starter-data").string() + "\"");
    EXPECT_EQ(Lines(fromStarter.out).size(), 2u);
    // Generation only reads: the per-user folder is not made.
    EXPECT_FALSE(fs::exists(perUser));

    fs::create_directories(perUser);
    // One table is enough for the per-user folder to be chosen. The exit status is not checked, as
    // the subject here is which folder is read.
    fs::copy_file(kStarter / "voc.lst", perUser / "voc.lst");
    const CRun fromPerUser = run(installed);
    EXPECT_EQ(Lines(fromPerUser.err).front(), "vantarrows-gen: reading the data folder \"" + perUser.string() + "\"");

    // The per-user folder now exists but holds no tables, and the program's new place has no
    // starter data beside it, so both sources are gone.
    fs::remove(perUser / "voc.lst");
    const CRun nowhere = run({dir / "elsewhere/bin/vantarrows-gen", dir / "build"});
    EXPECT_EQ(nowhere.code, CGenerator::kBadStart);
    EXPECT_NE(nowhere.err.find("no starter data was found"), std::string::npos) << nowhere.err;
}

// A bad command line or a start that cannot be made: one line naming it,
// exit status 2, nothing generated.
TEST(GenTool, BadStartsSayWhatIsWrongAndExitWith2) {
    CTempDir dir;
    fs::create_directory(dir / "empty");
    // Serves twice: as a data folder that is a file, and as an output folder that cannot be made.
    std::ofstream(dir / "a-file") << "x";
    // A line starting with # and an empty line, neither of which counts as a name.
    std::ofstream(dir / "no-names.txt") << "# nobody\n\n";
    // A name list that would never end, and one far too large (sparse: no disk is used).
    ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0666), 0);
    std::ofstream(dir / "huge.txt") << "Bram\n";
    // 5 << 20 bytes is 5 MiB, just over the 4 MiB limit in the message. The file starts with a
    // usable name, so its size alone is the reason to refuse it.
    fs::resize_file(dir / "huge.txt", std::uintmax_t{5} << 20);
    const std::string data = kStarter.string();
    const std::string out = (dir / "out").string();
    const fs::path closed = CopyOfStarter(dir);
    {
        CScriptedPrompter prompter;
        CVoc vocations(prompter, closed);
        vocations.Open();
        ASSERT_TRUE(vocations.SelectByName("Sailor"));
        // No SEC falls within 10 to 12, so the vocation exists but no character could take it up.
        vocations.m_secMin = 10;
        vocations.m_secMax = 12;
        ASSERT_TRUE(vocations.Store());
    }
    // The options of a run and a part of the one line it must print. Each case but the last writes
    // to the same output folder, which the check after the loop relies on.
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--data-dir", data, "--seed", "x", "--out", out}, "--seed needs a whole number"},
        {{"--data-dir", data, "--frobnicate", "--out", out}, "unknown option --frobnicate"},
        {{"--data-dir", (dir / "missing").string(), "--out", out},
         "no data folder \"" + (dir / "missing").string() + "\""},
        {{"--data-dir", (dir / "a-file").string(), "--out", out}, "no data folder"},
        {{"--data-dir", (dir / "empty").string(), "--out", out},
         "holds no skill.lst (the K/S table)"},
        {{"--data-dir", data, "--vocation", "Astronaut", "--out", out},
         "unknown vocation \"Astronaut\""},
        {{"--data-dir", data, "--vocation", "Z\xC3\xBCrich", "--out", out},
         "unknown vocation \"Z\xC3\xBCrich\""},
        {{"--data-dir", closed.string(), "--vocation", "Sailor", "--out", out},
         "\"Sailor\" is open to no SEC"},
        {{"--data-dir", data, "--format", "vz,docx", "--out", out}, "unknown format \"docx\""},
        {{"--data-dir", data, "--names", (dir / "gone.txt").string(), "--out", out},
         "cannot read the name list"},
        {{"--data-dir", data, "--names", (dir / "fifo.txt").string(), "--out", out},
         "fifo.txt\" (it is not a regular file)"},
        {{"--data-dir", data, "--names", (dir / "huge.txt").string(), "--out", out},
         "huge.txt\" (it is larger than 4 MiB, more than any name list needs)"},
        {{"--data-dir", data, "--names", (dir / "no-names.txt").string(), "--out", out},
         "holds no name"},
        {{"--data-dir", data, "--out", (dir / "a-file").string()},
         "cannot make the folder for the sheets"},
    };
    for (const auto& c : cases) {
        const CRun run = Gen(c.args);
        EXPECT_EQ(run.code, 2) << c.says;
        // Not even the seed is printed, so a script reading standard output sees nothing from a
        // run that did not start.
        EXPECT_EQ(run.out, "") << c.says;
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_EQ(lines[0].rfind("vantarrows-gen: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    }
    // The folder must still be missing after 13 runs that named it: options, tables and name list
    // are checked before anything is created.
    EXPECT_FALSE(fs::exists(out));
}

// A table that is there but is no regular file: its message, exit status 2,
// no sheet, and no wait on a FIFO.
TEST(GenTool, ATableThatCannotBeOpenedStopsTheRunWith2) {
    for (const char* file : {"skill.lst", "voc.lst", "Misc.lst", "Spell.lst"}) {
        // Twelve combinations, each in a fresh temporary folder because the table is moved away
        // and replaced.
        for (const char* kind : {"folder", "fifo", "link"}) {
            CTempDir dir;
            const fs::path data = CopyOfStarter(dir);
            const fs::path table = data / file;
            // The real table is kept outside the data folder, so the link made below leads to a
            // good table and is refused for being a link, not for its content.
            fs::rename(table, dir / "moved");
            if (std::string(kind) == "folder")
                fs::create_directory(table);
            else if (std::string(kind) == "fifo")
                ASSERT_EQ(::mkfifo(table.c_str(), 0666), 0);
            else
                fs::create_symlink(dir / "moved", table);
            // Opening a FIFO for reading waits until something writes to it, and nothing does
            // here, so a plain open would hang the test at this call.
            const CRun run = Gen({"--data-dir", data.string(), "--seed", "1", "--out", (dir / "out").string()});
            const std::string says = std::string(file) + " " + kind;
            EXPECT_EQ(run.code, 2) << says;
            EXPECT_EQ(run.out, "") << says;
            EXPECT_NE(run.err.find(std::string("vantarrows-gen: Cannot open ") + file + " (it is a "), std::string::npos)
                << says << ": " << run.err;
            // A second message names the data folder's table, so the reader learns both what the
            // file is and why the run stopped.
            EXPECT_NE(run.err.find(std::string("holds a ") + file + " that cannot be opened"), std::string::npos)
                << says << ": " << run.err;
            EXPECT_FALSE(fs::exists(dir / "out")) << says;
        }
    }
}

// Standard output that cannot be written (a full disk) is a failure.
TEST(GenTool, AnOutputThatCannotBeWrittenGivesExitStatus1) {
    CTempDir dir;
    std::ostringstream err;
    // A stream without a buffer has its bad bit set from the start. Gen is not used because it
    // always supplies a working string stream.
    std::ostream out(nullptr); // every write fails, as on /dev/full
    const int code = CGenerator(out, err).Main({"--data-dir", kStarter.string(), "--seed", "3", "--out",
                                                (dir / "out").string()},
                                               [](const char*) -> std::optional<std::string> { return std::nullopt; });
    // The start was good and the failure came while writing, hence 1 and not 2.
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.str().find("vantarrows-gen: cannot write to standard output"), std::string::npos) << err.str();
}

} // namespace
