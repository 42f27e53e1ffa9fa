// The choice of the data folder and its first-run fill from the starter data.

#include "core/CDataLocation.h"
#include "TestFiles.h"

#include "CTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using vantarrows::test::ReadBytes;

using namespace vantarrows;
using vantarrows::test::CTempDir;
namespace fs = std::filesystem;

namespace {

// Builds an environment lookup from a fixed map, so the tests don't depend on the real
// environment. The map is captured by value because the returned function outlives the argument. A
// missing name gives nullopt and a name mapped to "" gives an empty string, so a test can tell an
// unset variable from an empty one.
CDataLocation::EnvLookup Env(std::map<std::string, std::string> values) {
    return [values](const char* name) -> std::optional<std::string> {
        const auto it = values.find(name);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    };
}

// Replaces the whole file with the text. Binary mode keeps every byte as given, and the temporary
// stream closes at the end of the statement, so the next line already sees the full file. The
// parent folder must exist.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A starter folder whose every file holds its own name, so a copy shows where it came from.
fs::path MakeStarter(const fs::path& folder) {
    fs::create_directories(folder);
    // The names come from the list the fill itself uses, so this folder stays complete when a
    // table is added to that list.
    for (const std::string& name : CDataLocation::StarterFiles())
        WriteFile(folder / name, "starter " + name);
    return folder;
}

// One row of the table below: the inputs of Choose and the folder and source it must give. The
// text in what is only shown when a check fails.
struct ChoiceCase {
    const char* what;
    std::optional<fs::path> given;
    std::map<std::string, std::string> env;
    fs::path folder;
    CDataLocation::ESource source;
};

class DataFolderChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(DataFolderChoice, PicksTheFolder) {
    const ChoiceCase& c = GetParam();
    const CDataLocation::CChoice choice = CDataLocation::Choose(c.given, Env(c.env));
    EXPECT_EQ(choice.folder, c.folder) << c.what;
    EXPECT_EQ(choice.source, c.source) << c.what;
}

using S = CDataLocation::ESource;
// Sets all three variables to different folders, so the folder that comes back tells which one was
// used.
const std::map<std::string, std::string> kAll{
    {"VANTARROWS_DATA_DIR", "/d"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}};

// The rows walk down the order of preference: the given folder, VANTARROWS_DATA_DIR,
// XDG_DATA_HOME, HOME, then nothing. The override is taken as it stands (/d), while the other two
// get the program's own subfolder: /x becomes /x/vantarrows and /h becomes
// /h/.local/share/vantarrows. An empty value at any of the tested steps falls through to the next
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderChoice,
    testing::Values(
        ChoiceCase{"given wins over everything", fs::path("mine"), kAll, "mine", S::Given},
        ChoiceCase{"the working folder, given as .", fs::path("."), kAll, ".", S::Given},
        ChoiceCase{"the override of the per-user folder", std::nullopt, kAll, "/d", S::PerUser},
        ChoiceCase{"XDG_DATA_HOME",
                   std::nullopt,
                   {{"VANTARROWS_DATA_DIR", ""}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}},
                   "/x/vantarrows",
                   S::PerUser},
        ChoiceCase{"a relative XDG_DATA_HOME is ignored",
                   std::nullopt,
                   {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}},
                   "/h/.local/share/vantarrows",
                   S::PerUser},
        ChoiceCase{"HOME alone", std::nullopt, {{"HOME", "/h"}}, "/h/.local/share/vantarrows", S::PerUser},
        ChoiceCase{"an empty given folder counts as none", fs::path(), {{"HOME", "/h"}},
                   "/h/.local/share/vantarrows", S::PerUser},
        ChoiceCase{"nothing to go by", std::nullopt, {}, "", S::None}));

TEST(StarterData, IsLookedForInTheBuildTreeThenBesideTheProgramThenXdgDataDirs) {
    // The program lies inside the build tree /b, so /b/starter-data comes first. The second place
    // is found from the program's path: drop the file name and its folder, leaving /b/src, and add
    // share/vantarrows/starter-data.
    const CDataLocation::CInstall fromBuild{"/b/src/app/vantarrows", "/b"};
    // The list splits at the colons into /one, relative, an empty part and /two/. Only the
    // absolute parts count, and the slash after /two does not show in the result.
    EXPECT_EQ(CDataLocation::StarterPlaces(Env({{"XDG_DATA_DIRS", "/one:relative::/two/"}}), fromBuild),
              (std::vector<fs::path>{"/b/starter-data", "/b/src/share/vantarrows/starter-data",
                                     "/one/vantarrows/starter-data", "/two/vantarrows/starter-data"}));

    // This program is outside /b, so the build tree gives no place. With XDG_DATA_DIRS unset, the
    // search ends with /usr/local/share and then /usr/share.
    const CDataLocation::CInstall installed{"/opt/p/bin/vantarrows-gen", "/b"};
    EXPECT_EQ(CDataLocation::StarterPlaces(Env({}), installed),
              (std::vector<fs::path>{"/opt/p/share/vantarrows/starter-data",
                                     "/usr/local/share/vantarrows/starter-data",
                                     "/usr/share/vantarrows/starter-data"}));
}

TEST(StarterData, TheFirstPlaceHoldingTheTablesIsFound) {
    CTempDir dir;
    // An installation beside the program that lacks a table does not count.
    fs::create_directories(dir / "p/share/vantarrows/starter-data");
    // One table alone does not make this folder a starter folder, so the search has to go on to
    // the complete one under xdg.
    WriteFile(dir / "p/share/vantarrows/starter-data/skill.lst", "");
    MakeStarter(dir / "xdg/vantarrows/starter-data");
    const CDataLocation::CInstall install{dir / "p/bin/vantarrows", "/nowhere"};
    EXPECT_EQ(CDataLocation::FindStarter(Env({{"XDG_DATA_DIRS", (dir / "xdg").string()}}), install),
              dir / "xdg/vantarrows/starter-data");
    // Now the incomplete folder is the only one that exists, and the answer is nullopt rather than
    // a partial set.
    EXPECT_EQ(CDataLocation::FindStarter(Env({{"XDG_DATA_DIRS", (dir / "none").string()}}), install),
              std::nullopt);
}

TEST(DataFolderFill, FillsAMissingFolderFromTheStarterData) {
    CTempDir dir;
    const fs::path starter = MakeStarter(dir / "starter");
    // Several levels of this path are missing, so the fill has to create the parents as well.
    const fs::path folder = dir / "home/.local/share/vantarrows";
    EXPECT_FALSE(CDataLocation::HoldsTables(folder));

    const CDataLocation::CFillResult result = CDataLocation::FillIfEmpty(folder, starter);
    EXPECT_EQ(result.outcome, CDataLocation::EFill::Filled) << result.error;
    for (const std::string& name : CDataLocation::StarterFiles())
        EXPECT_EQ(ReadBytes(folder / name), "starter " + name) << name;
    // No partly copied file may stay beside the finished table once the fill reports Filled.
    EXPECT_FALSE(fs::exists(folder / "skill.lst.part"));
    EXPECT_TRUE(CDataLocation::HoldsTables(folder));
}

TEST(DataFolderFill, NeverTouchesAFolderHoldingAnyTable) {
    // A single table is enough to make the folder the user's own, whichever table it is and in
    // whatever letter case its name is written.
    for (const char* table : {"skill.lst", "SPELL.LST", "Voc.Lst", "misc.lst"}) {
        CTempDir dir;
        const fs::path starter = MakeStarter(dir / "starter");
        const fs::path folder = dir / "data";
        fs::create_directories(folder);
        WriteFile(folder / table, "mine");
        EXPECT_EQ(CDataLocation::FillIfEmpty(folder, starter).outcome, CDataLocation::EFill::Untouched) << table;
        // Counts the entries of the folder. Exactly one means that no starter file was added
        // beside the user's table.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << table;
        EXPECT_EQ(ReadBytes(folder / table), "mine");
    }
}

TEST(DataFolderFill, KeepsOtherFilesOfTheFolder) {
    CTempDir dir;
    const fs::path starter = MakeStarter(dir / "starter");
    fs::create_directories(dir / "data");
    // Skills.LST is not one of the tables, so the folder still gets filled. Its name differs from
    // skills.lst only in letter case, so that one starter file is left out, while voc.lst is
    // copied as usual.
    WriteFile(dir / "data/Skills.LST", "my raw import");
    EXPECT_EQ(CDataLocation::FillIfEmpty(dir / "data", starter).outcome, CDataLocation::EFill::Filled);
    EXPECT_EQ(ReadBytes(dir / "data/Skills.LST"), "my raw import");
    EXPECT_FALSE(fs::exists(dir / "data/skills.lst"));
    EXPECT_EQ(ReadBytes(dir / "data/voc.lst"), "starter voc.lst");
}

TEST(DataFolderFill, WithoutStarterDataOrARoomForTheFolder) {
    CTempDir dir;
    // Without starter data the folder is still created, and stays empty.
    EXPECT_EQ(CDataLocation::FillIfEmpty(dir / "new", std::nullopt).outcome, CDataLocation::EFill::NoStarter);
    EXPECT_TRUE(fs::is_directory(dir / "new"));
    EXPECT_TRUE(fs::is_empty(dir / "new"));

    // A plain file stands where a parent folder is needed, so creating the folder fails whatever
    // rights the user has.
    WriteFile(dir / "file", "");
    const CDataLocation::CFillResult blocked = CDataLocation::FillIfEmpty(dir / "file/data", MakeStarter(dir / "s"));
    EXPECT_EQ(blocked.outcome, CDataLocation::EFill::Failed);
    // The error has to name the folder that could not be made.
    EXPECT_NE(blocked.error.find((dir / "file/data").string()), std::string::npos) << blocked.error;
}

} // namespace
