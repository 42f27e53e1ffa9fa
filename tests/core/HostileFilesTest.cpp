// Data folders come from other players: a table file, or the raw K/S file,
// that is not a regular file is refused with a message naming it, nothing
// waits on it, and nothing outside the folder (nor the thing itself) changes.
#include "CTempDir.h"
#include "TableFixtures.h"

#include "core/CFolderLock.h"
#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"
#include "screens/CScriptedPrompter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace vantarrows;
using namespace vantarrows::test;
namespace fs = std::filesystem;

namespace {

enum class EKind { Link, DanglingLink, LoopingLink, Folder, Fifo, Device };

struct CHostile {
    EKind kind;
    const char* label;
    const char* what; // as the message says it
};

const CHostile kHostiles[] = {
    {EKind::Link, "Link", "it is a symbolic link"},
    {EKind::DanglingLink, "DanglingLink", "it is a symbolic link"},
    {EKind::LoopingLink, "LoopingLink", "it is a symbolic link"},
    {EKind::Folder, "Folder", "it is a folder"},
    {EKind::Fifo, "Fifo", "it is a FIFO"},
    {EKind::Device, "Device", "it is a device"},
};

// One file a folder may hold in a hostile form, and what opening it as the
// program does must say.
struct CTarget {
    const char* label;
    const char* file;
    std::function<void(CReporter&, const fs::path&)> open;
    const char* afterWhat;
};

// Opens a table as an editor does, then tries to add a record, which must
// not reach any file either.
template <typename Table>
void OpenAndAdd(CReporter& reporter, const fs::path& folder) {
    Table table(reporter, folder);
    table.Open();
    table.ClearFields();
    table.AllocatePosition();
    table.m_name = "Added";
    EXPECT_FALSE(table.Store());
}

const char* const kTableEnd = "; only a regular file is opened as a table). The table stays empty.";

const CTarget kTargets[] = {
    {"Skill", "skill.lst", OpenAndAdd<CSkill>, kTableEnd},
    {"Spell", "Spell.lst", OpenAndAdd<CSpell>, kTableEnd},
    {"Voc", "voc.lst", OpenAndAdd<CVoc>, kTableEnd},
    {"Misc", "Misc.lst", OpenAndAdd<CMisc>, kTableEnd},
    {"RawSkills", "skills.lst", OpenAndAdd<CSkill>, "; only a regular file is read). The K/S areas were not imported."},
};

// Every entry under a folder: its type and, for a regular file, its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> seen;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (IsFolderLockName(it->path().filename().string()))
            continue; // made by every program that opens the folder
        struct stat info {};
        EXPECT_EQ(::lstat(it->path().c_str(), &info), 0) << it->path();
        std::string state = std::to_string(info.st_mode) + ":";
        if (S_ISREG(info.st_mode)) {
            const Bytes bytes = ReadFile(it->path());
            state.append(bytes.begin(), bytes.end());
        }
        seen[it->path().lexically_relative(root).string()] = state;
    }
    return seen;
}

class HostileFile : public ::testing::TestWithParam<std::tuple<CTarget, CHostile>> {};

TEST_P(HostileFile, IsRefusedWithAMessageAndChangesNothing) {
    const auto& [target, hostile] = GetParam();
    CTempDir root;
    const fs::path folder = root / "data";
    fs::create_directory(folder);
    // The files a link could send the writes to.
    WriteFile(root / "victim", Bytes(3000, 0x5A));
    // The other tables are there and empty, so that the spell table's look at
    // the K/S table makes no file; the raw file is tried only for a new skill.lst.
    for (const char* other : {"skill.lst", "Spell.lst", "voc.lst", "Misc.lst"})
        if (std::string(other) != target.file && std::string(target.file) != "skills.lst")
            WriteFile(folder / other, {});
    if (std::string(target.file) == "skills.lst")
        WriteFile(folder / "Spell.lst", {});

    const fs::path planted = folder / target.file;
    switch (hostile.kind) {
    case EKind::Link: fs::create_symlink(root / "victim", planted); break;
    case EKind::DanglingLink: fs::create_symlink(root / "nothing", planted); break;
    case EKind::LoopingLink: fs::create_symlink(target.file, planted); break;
    case EKind::Folder: fs::create_directory(planted); break;
    case EKind::Fifo: ASSERT_EQ(::mkfifo(planted.c_str(), 0666), 0); break;
    case EKind::Device:
        if (::mknod(planted.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            GTEST_SKIP() << "no device node can be made here";
        break;
    }
    const auto before = Snapshot(root.Path());

    CScriptedPrompter prompter;
    target.open(prompter, folder);

    const std::string expected = std::string("Cannot open ") + target.file + " (" + hostile.what + target.afterWhat;
    std::vector<std::string> texts;
    for (const auto& m : prompter.m_messages)
        texts.push_back(m.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << ::testing::PrintToString(texts);
    EXPECT_EQ(Snapshot(root.Path()), before);
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "nothing")));
}

INSTANTIATE_TEST_SUITE_P(
    EveryTableFile, HostileFile, ::testing::Combine(::testing::ValuesIn(kTargets), ::testing::ValuesIn(kHostiles)),
    [](const auto& row) {
        return std::string(std::get<0>(row.param).label) + "_" + std::get<1>(row.param).label;
    });

// Letter case does not open a way round: a link found by a case-insensitive
// match is refused the same way.
TEST(HostileFiles, ALinkFoundWhateverItsLetterCaseIsRefused) {
    CTempDir root;
    fs::create_directory(root / "data");
    WriteFile(root / "victim", Bytes(10, 1));
    fs::create_symlink(root / "victim", root / "data" / "VOC.LST");
    CScriptedPrompter prompter;
    OpenAndAdd<CVoc>(prompter, root / "data");
    ASSERT_FALSE(prompter.m_messages.empty());
    EXPECT_EQ(prompter.m_messages[0].text, std::string("Cannot open VOC.LST (it is a symbolic link") + kTableEnd);
    EXPECT_EQ(ReadFile(root / "victim"), Bytes(10, 1));
}

} // namespace
