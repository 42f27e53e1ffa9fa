// The parts of vantarrows-gen around the generation: the command line, the
// default data folder, the name list and the names of the sheet files.

#include "CChildProcess.h"
#include "CGenOptions.h"
#include "CGenerator.h"
#include "CSheetFolder.h"
#include "CTempDir.h"
#include "NameList.h"
#include "SheetName.h"
#include "screens/CPrompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vantarrows;
using namespace vantarrows::gen;
using vantarrows::test::CChildProcess;
using vantarrows::test::CTempDir;

namespace {

// Stands in for the process environment, so the results do not depend on the HOME of whoever runs
// the tests. A name not in the map gives nullopt, as for a variable that is not set.
EnvLookup Env(std::map<std::string, std::string> values) {
    // The map is captured by value because the returned function outlives the parameter.
    return [values](const char* name) -> std::optional<std::string> {
        const auto it = values.find(name);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    };
}

// The folder comes from HOME unless --data-dir is given. With neither there is an error, and with
// --data-dir HOME is not needed at all; perUserDataDir records which of the two it was.
TEST(GenDataDir, IsThePerUserFolderUnlessGiven) {
    const CParsedOptions home = ParseGenOptions({}, Env({{"HOME", "/h"}}));
    EXPECT_EQ(home.error, "");
    EXPECT_EQ(home.options.dataDir, "/h/.local/share/vantarrows");
    EXPECT_TRUE(home.options.perUserDataDir);
    EXPECT_TRUE(ParseGenOptions({"--version"}, Env({})).options.version);

    const CParsedOptions none = ParseGenOptions({}, Env({}));
    EXPECT_NE(none.error.find("no data folder"), std::string::npos);
    const CParsedOptions given = ParseGenOptions({"--data-dir", "/mine"}, Env({}));
    EXPECT_EQ(given.error, "");
    EXPECT_EQ(given.options.dataDir, "/mine");
    EXPECT_FALSE(given.options.perUserDataDir);
}

TEST(GenOptions, ReadsEveryOptionInBothForms) {
    // Values come both after an equals sign and as the next argument. The seed is the largest
    // 32-bit unsigned number. The two --format options add up: PDF is lowered to pdf and comes
    // first, then vz and vzc follow, and the second pdf is dropped.
    const CParsedOptions parsed =
        ParseGenOptions({"--seed=4294967295", "--count", "20", "--out", "sheets", "--vocation=Sage",
                         "--sex", "female", "--names", "n.txt", "--data-dir=/data", "--format", "PDF",
                         "--format=vz,pdf,vzc", "--sync-each"},
                        Env({{"HOME", "/h"}}));
    ASSERT_EQ(parsed.error, "");
    const CGenOptions& o = parsed.options;
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.count, 20);
    EXPECT_EQ(o.outDir, "sheets");
    EXPECT_EQ(o.vocation, "Sage");
    EXPECT_EQ(o.sex, CAutoChooser::ESex::Female);
    EXPECT_EQ(o.namesFile, "n.txt");
    EXPECT_EQ(o.dataDir, "/data");
    // Each format once, in the order given.
    EXPECT_EQ(o.formats, (std::vector<std::string>{"pdf", "vz", "vzc"}));
    EXPECT_TRUE(o.syncEach);
    EXPECT_FALSE(o.help);

    // With no arguments the seed stays unset, and vz is the only format. Above, pdf came before
    // vz, so the default is not kept in front of formats that are given.
    const CGenOptions defaults = ParseGenOptions({}, Env({{"HOME", "/h"}})).options;
    EXPECT_FALSE(defaults.seed);
    EXPECT_EQ(defaults.count, 1);
    EXPECT_EQ(defaults.outDir, "");
    EXPECT_EQ(defaults.sex, CAutoChooser::ESex::Any);
    EXPECT_EQ(defaults.formats, std::vector<std::string>{"vz"});
    EXPECT_FALSE(defaults.syncEach);
    EXPECT_TRUE(ParseGenOptions({"--help"}, Env({})).options.help);
}

// A command line that must be refused, with a piece of the error it must give. Only the piece is
// compared, so the rest of the wording may change.
struct BadLine {
    std::vector<std::string> args;
    const char* says;
};

class GenBadOptions : public ::testing::TestWithParam<BadLine> {};

TEST_P(GenBadOptions, NameWhatIsWrongOnOneLine) {
    // HOME is set so that a missing data folder cannot be the error that is reported.
    const CParsedOptions parsed = ParseGenOptions(GetParam().args, Env({{"HOME", "/h"}}));
    EXPECT_NE(parsed.error.find(GetParam().says), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
}

// The numbers stand just outside their ranges: 4294967296 is one more than the largest seed taken
// above, and 0 and 1000001 lie on either side of the counts allowed. An option with no value at
// all and one with an empty value are both refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, GenBadOptions,
    ::testing::Values(BadLine{{"--seed", "abc"}, "--seed needs a whole number"},
                      BadLine{{"--seed", "-1"}, "not \"-1\""},
                      BadLine{{"--seed", "4294967296"}, "--seed needs"},
                      BadLine{{"--count", "0"}, "--count needs a whole number from 1"},
                      BadLine{{"--count=1000001"}, "--count needs"},
                      BadLine{{"--count", "3x"}, "not \"3x\""},
                      BadLine{{"--sex", "Other"}, "--sex must be Male or Female"},
                      BadLine{{"--colour", "red"}, "unknown option --colour"},
                      BadLine{{"sheets"}, "unexpected argument \"sheets\""},
                      BadLine{{"--out"}, "--out needs a value"},
                      BadLine{{"--data-dir="}, "--data-dir needs a non-empty value"},
                      BadLine{{"--vocation", ""}, "--vocation needs a vocation name"},
                      BadLine{{"--format", "vz,,pdf"}, "--format needs format names"},
                      BadLine{{"--format="}, "--format needs format names"},
                      BadLine{{"--help=yes"}, "--help takes no value"}));

TEST(GenNameList, TakesOneNameALineAndSaysWhatItLeavesOut) {
    CTempDir dir;
    // The lines hold, in order: a byte order mark, outer spaces and a carriage return around a
    // name; nothing; a comment; a name in UTF-8; a name with a letter that has no single-byte
    // form; a tab; a plain name.
    std::ofstream(dir / "names.txt", std::ios::binary)
        << "\xEF\xBB\xBF  Aldric Venmoor \r\n\n# a comment\nZo\xC3\xAB "
           "Marsh\nJi\xC5\x99\xC3\xAD\n\t\nBram\n";
    const auto list = ReadNameList(dir / "names.txt");
    ASSERT_TRUE(list);
    // Names are kept with one byte for each character, so the two bytes C3 AB become EB. The fifth
    // line cannot be held that way and is the only one to give a warning; blank lines and comments
    // are passed over silently.
    EXPECT_EQ(list->names, (std::vector<std::string>{"Aldric Venmoor", "Zo\xEB Marsh", "Bram"}));
    ASSERT_EQ(list->warnings.size(), 1u);
    EXPECT_NE(list->warnings[0].find("line 5"), std::string::npos);
    // A name of the longest length is taken; a longer line is left out
    // with a word, and so is a line far too long to be a name.
    const std::string longest(kLongestName, 'a');
    // The second line is one character over the limit. The last has no line end and must still be
    // read, which also shows that reading goes on after lines that are left out.
    const auto bounded = ParseNameList(longest + "\n" + longest + "b\n" + std::string(100000, 'c') + "\nDa");
    EXPECT_EQ(bounded.names, (std::vector<std::string>{longest, "Da"}));
    EXPECT_EQ(bounded.warnings, (std::vector<std::string>{"line 2 was left out: it is longer than 255 characters",
                                                          "line 3 was left out: it is longer than 255 characters"}));
    // A missing file and a folder both give no list, which is different from a list without names.
    EXPECT_FALSE(ReadNameList(dir / "missing.txt"));
    EXPECT_FALSE(ReadNameList(dir.Path()));
    EXPECT_EQ(NameListPlaces(dir.Path()).front(), dir / "names.txt");
}

// Signs that file systems refuse and control characters each become an underscore, and dots and
// spaces are trimmed at both ends. If nothing is left, the name is "character". A single-byte
// letter comes out as UTF-8.
TEST(GenSheetName, MakesAFileNameOfAnyName) {
    const std::pair<std::string, std::string> cases[] = {
        {"Aldric Venmoor", "Aldric Venmoor"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"line\nbreak\t", "line_break_"},
        {" ..Wren.. ", "Wren"},
        {"..", "character"},
        {"", "character"},
        {"Zo\xEB", "Zo\xC3\xAB"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(SheetBaseName(name), file) << name;
    // Cut to 200 bytes, never inside a character.
    std::string cut;
    // The letter takes two bytes in UTF-8, so 150 of them make 300 bytes and exactly 100 fit into
    // 200.
    for (int i = 0; i < 100; ++i)
        cut += "\xC3\xA9";
    EXPECT_EQ(SheetBaseName(std::string(150, '\xE9')), cut);
    // One byte for the x and 99 letters of two bytes make 199; another letter would reach 201, so
    // the last byte stays unused.
    EXPECT_EQ(SheetBaseName("x" + std::string(150, '\xE9')).size(), 199u);
}

// A file that cannot be opened reads as an empty string, so an empty file and a missing one can be
// told apart only by Names.
std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sorted because the order of a directory walk is not specified. The order is by bytes: a space
// comes before a dot, so "Wren (2).vz" stands before "Wren.vz". Names that begin with a dot are
// listed too, so leftover temporary files would show.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The parameter is the way a finished file gets its name. Each test of this fixture must end with
// the same files whichever way is used.
class GenSheetFolder : public ::testing::TestWithParam<CSheetFolder::EMove> {};

TEST_P(GenSheetFolder, TakesTheNextFreeNameAndNeverTouchesATakenOne) {
    using Paths = std::vector<std::filesystem::path>;
    CTempDir dir;
    std::ofstream(dir / "Wren.vz") << "kept";
    std::ofstream(dir / "Wren (2).vz") << "kept too";
    CSheetFolder folder(dir.Path(), false, GetParam());
    // The plain name counts as the first, so numbering begins at 2. With Wren and Wren (2) taken,
    // the next free name is Wren (3).
    const CSheetFolder::CWritten first = folder.Write("Wren", {{"vz", "one"}});
    EXPECT_EQ(first.error, "");
    EXPECT_EQ(first.paths, Paths{dir / "Wren (3).vz"});
    EXPECT_EQ(folder.Write("Wren", {{"vz", "two"}}).paths, Paths{dir / "Wren (4).vz"});
    EXPECT_EQ(folder.Write("Bram", {{"vz", "three"}}).paths, Paths{dir / "Bram.vz"});
    // A name taken by someone else after the folder last looked.
    std::ofstream(dir / "Wren (5).vz") << "appeared";
    // The folder would go on with 5 after its own 4, but must notice that 5 has been taken since
    // and move on to 6.
    EXPECT_EQ(folder.Write("Wren", {{"vz", "five"}}).paths, Paths{dir / "Wren (6).vz"});

    // The files of one character share a name free in every format; those
    // placed on the way to it are gone again.
    std::ofstream(dir / "Ysolde (2).pdf") << "kept";
    std::ofstream(dir / "Ysolde.vz") << "kept";
    // Ysolde.vz blocks the plain name and Ysolde (2).pdf blocks 2, even though the other format
    // would be free in each case, so both files get 3.
    EXPECT_EQ(folder.Write("Ysolde", {{"vz", "six"}, {"pdf", "seven"}}).paths,
              (Paths{dir / "Ysolde (3).vz", dir / "Ysolde (3).pdf"}));
    EXPECT_EQ(folder.Finish(), "");

    // The full listing shows that neither Ysolde.pdf nor Ysolde (2).vz stayed behind from the
    // names given up, and that no temporary file is left.
    EXPECT_EQ(Names(dir.Path()),
              (std::vector<std::string>{"Bram.vz", "Wren (2).vz", "Wren (3).vz", "Wren (4).vz", "Wren (5).vz",
                                        "Wren (6).vz", "Wren.vz", "Ysolde (2).pdf", "Ysolde (3).pdf",
                                        "Ysolde (3).vz", "Ysolde.vz"}));
    EXPECT_EQ(Contents(dir / "Wren.vz"), "kept");
    EXPECT_EQ(Contents(dir / "Wren (2).vz"), "kept too");
    EXPECT_EQ(Contents(dir / "Wren (5).vz"), "appeared");
    EXPECT_EQ(Contents(dir / "Wren (3).vz"), "one");
    EXPECT_EQ(Contents(dir / "Wren (6).vz"), "five");
    EXPECT_EQ(Contents(dir / "Ysolde (3).pdf"), "seven");
    EXPECT_EQ(Contents(dir / "Ysolde.vz"), "kept");
}

TEST_P(GenSheetFolder, AFileThatCannotBeMadeLeavesNothing) {
    CTempDir dir;
    // The folder is not created: Write reports the failure in its result and gives no paths.
    CSheetFolder nowhere(dir / "no-such-folder", true, GetParam());
    const CSheetFolder::CWritten none = nowhere.Write("Wren", {{"vz", "text"}});
    EXPECT_NE(none.error, "");
    EXPECT_TRUE(none.paths.empty());

    // A name a folder holds is taken too.
    std::filesystem::create_directory(dir / "Wren.vz");
    CSheetFolder folder(dir.Path(), true, GetParam());
    EXPECT_EQ(folder.Write("Wren", {{"vz", "text"}}).paths, std::vector<std::filesystem::path>{dir / "Wren (2).vz"});
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"Wren (2).vz", "Wren.vz"}));
}

// The name is taken while the files are written: the file there is kept and
// the next number taken; nothing is left under the name being given up.
TEST_P(GenSheetFolder, ANameTakenWhileTheFilesAreWrittenIsLeftAlone) {
    using Paths = std::vector<std::filesystem::path>;
    CTempDir dir;
    CSheetFolder folder(dir.Path(), false, GetParam());
    const std::vector<CSheetFolder::CFile> files = {{"vz", "sheet"}, {"pdf", "document"}};
    // Stage writes the files without giving them their final names, and Place does that later.
    // Calling the two apart leaves a gap in which another file can turn up.
    CSheetFolder::CStaged staged = folder.Stage("Wren", files);
    EXPECT_EQ(staged.error, "");
    std::ofstream(dir / "Wren.pdf") << "appeared";
    // Wren.vz is still free, but the pdf beside it is not, so both files move on to 2. The staged
    // files are handed over by the move and must not be used afterwards.
    EXPECT_EQ(folder.Place(std::move(staged), "Wren", files).paths, (Paths{dir / "Wren (2).vz", dir / "Wren (2).pdf"}));
    EXPECT_EQ(folder.Finish(), "");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"Wren (2).pdf", "Wren (2).vz", "Wren.pdf"}));
    EXPECT_EQ(Contents(dir / "Wren.pdf"), "appeared");
    EXPECT_EQ(Contents(dir / "Wren (2).vz"), "sheet");
}

// Enough files that the folder's thread syncs while later ones are placed:
// every one is there, whole, once the run is finished.
TEST(GenSheetFolderRun, ARunOfManyFilesIsWholeWhenFinished) {
    CTempDir dir;
    CSheetFolder folder(dir.Path());
    constexpr int kFiles = 300;
    for (int i = 0; i < kFiles; ++i)
        ASSERT_EQ(folder.Write("Wren", {{"vz", std::to_string(i)}}).error, "");
    EXPECT_EQ(folder.Finish(), "");
    EXPECT_EQ(Names(dir.Path()).size(), static_cast<std::size_t>(kFiles));
    // File i holds the text of i. The first has the plain name and file i after it has number i +
    // 1, so Wren (300).vz holds 299.
    EXPECT_EQ(Contents(dir / "Wren.vz"), "0");
    EXPECT_EQ(Contents(dir / ("Wren (" + std::to_string(kFiles) + ").vz")), std::to_string(kFiles - 1));
    // A folder written to again after its end is finished again.
    EXPECT_EQ(folder.Write("Bram", {{"vz", "again"}}).error, "");
    EXPECT_EQ(folder.Finish(), "");
}

// Runs each test of the fixture once for each of the four ways of taking a name.
INSTANTIATE_TEST_SUITE_P(EveryWayOfTakingAName, GenSheetFolder,
                         ::testing::Values(CSheetFolder::EMove::UnnamedLink, CSheetFolder::EMove::NoReplaceRename,
                                           CSheetFolder::EMove::Link,
                                           CSheetFolder::EMove::CheckThenRename));


// A run killed in the middle of its batch leaves the temporary files of the
// character it was writing; the next run into the folder removes them, and
// only them: not those of a run still writing, nor any file of anyone else.
TEST(GenSheetFolderRuns, TheNextRunRemovesOnlyTheTemporaryFilesOfAKilledRun) {
    CTempDir dir;
    // Files that must survive. The last looks much like a temporary sheet, but has only a number
    // where the folder's own names have a process number, a dash and a counter.
    const std::map<std::string, std::string> theirs = {
        {"Hero.vz", ""}, {".notes.tmp", "notes"}, {".Wren.vz.1.tmp", "another program's"}};
    for (const auto& [name, text] : theirs)
        std::ofstream(dir / name) << text;

    // The child places one character in full and leaves a second one staged. Both objects are made
    // with new and never deleted, so no destructor can tidy up before the kill.
    CChildProcess killed([&] {
        // Left for the kill: the child never returns from its batch.
        auto* folder = new CSheetFolder(dir.Path(), false, CSheetFolder::EMove::NoReplaceRename);
        folder->Write("Wren", {{"vz", "Wren's sheet"}});
        new CSheetFolder::CStaged(folder->Stage("Cai", {{"vz", "half"}, {"pdf", "done"}}));
    });
    // Temporary names carry the number of the process that writes them, so the child's files can
    // be told from those of another run.
    const std::string process = std::to_string(killed.Pid());
    const std::vector<std::string> temporaries = {".Cai.pdf." + process + "-1.tmp", ".Cai.vz." + process + "-1.tmp"};
    for (const std::string& temporary : temporaries)
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / temporary)) << temporary;

    // A run beside the one still writing leaves its files alone.
    EXPECT_EQ(CSheetFolder(dir.Path()).Write("Dara", {{"vz", "Dara's sheet"}}).error, "");
    for (const std::string& temporary : temporaries)
        EXPECT_TRUE(std::filesystem::exists(dir / temporary)) << temporary;

    killed.Kill();
    // As a kill between the two steps of a linked placement leaves a sheet:
    // under its name and still under its temporary name.
    std::filesystem::create_hard_link(dir / "Wren.vz", dir / (".Wren.vz." + process + "-2.tmp"));

    // With the child gone, a new run must remove all three of its temporary names: the two of Cai
    // and the extra link to Wren.
    EXPECT_EQ(CSheetFolder(dir.Path()).Write("Eli", {{"vz", "Eli's sheet"}}).error, "");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{".Wren.vz.1.tmp", ".notes.tmp", "Dara.vz", "Eli.vz",
                                                           "Hero.vz", "Wren.vz"}));
    for (const auto& [name, text] : theirs)
        EXPECT_EQ(Contents(dir / name), text) << name;
    // Removing the temporary name takes away only one of two links to the same file, so the sheet
    // keeps its contents under its real name.
    EXPECT_EQ(Contents(dir / "Wren.vz"), "Wren's sheet");
}

// Files made with no name are in the folder only once placed: a run killed
// before that leaves nothing.
TEST(GenSheetFolderRuns, ARunKilledWhileWritingFilesWithNoNameLeavesNothing) {
    CTempDir dir;
    CChildProcess killed([&] {
        auto* folder = new CSheetFolder(dir.Path(), false, CSheetFolder::EMove::UnnamedLink);
        folder->Write("Wren", {{"vz", "Wren's sheet"}});
        new CSheetFolder::CStaged(folder->Stage("Cai", {{"vz", "half"}, {"pdf", "done"}}));
    });
    killed.Kill();
    // No later run has tidied up here, so the files staged for Cai never had a name in the folder.
    // The sheet of Wren was placed before the kill and stays.
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"Wren.vz"});
}
} // namespace

namespace {

TEST(GenMessages, OneLineEachWithItsCharacterScreenAndCaption) {
    using Message = CAutoChooser::CMessage;
    // Screen, text and caption come first in a message. An empty screen or caption is left out
    // along with its punctuation, a line break becomes a space, and single-byte letters become
    // UTF-8: C6 turns into C3 86. With both flags set, the answer Yes follows the text.
    const std::pair<Message, std::string> cases[] = {
        {{"CKSPickDlg", "You are partial practice.", "Sorry", false, false},
         "character 3: CKSPickDlg: You are partial practice. [Sorry]"},
        {{"CKSPickDlg", "Cannot find skill listed in vocation", "Lore of \xC6sir", false, false},
         "character 3: CKSPickDlg: Cannot find skill listed in vocation [Lore of \xC3\x86sir]"},
        {{"CSpellPickDlg", "Spells still left to pick.  Continue anyway", kBlankCaption, true,
          true},
         "character 3: CSpellPickDlg: Spells still left to pick.  Continue anyway - Yes"},
        {{"CSummaryDlg", "could not be written:\nno room.", "", false, false},
         "character 3: CSummaryDlg: could not be written: no room."},
        {{"", "Cannot find Vocation", "", false, false}, "character 3: Cannot find Vocation"},
    };
    for (const auto& [message, line] : cases)
        EXPECT_EQ(MessageLine(3, message), line);
    // Number 0 stands for no character, so the line begins with the name of the program instead.
    EXPECT_EQ(MessageLine(0, {"", "Cannot open spell.lst", "", false, false}),
              "vantarrows-gen: Cannot open spell.lst");
}

} // namespace
