/*
 * Checks WriteFileSafely and PathForMessage, the former against real files in temporary folders. A
 * write returns an empty string on success and the reason on failure, so the tests compare that
 * string and then look at the bytes and the folder listing, where a stray temporary file would
 * show. Failures come from two sides: targets or folders the file system refuses, and an opener,
 * passed as the third argument, that makes one stage of the write fail.
 */
#include "screens/SheetFile.h"
#include "TestFiles.h"

#include "CFaultyFiles.h"
#include "CTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

using vantarrows::test::ReadBytes;
using vantarrows::test::WriteBytes;
using vantarrows::test::FolderContents;

using namespace vantarrows;
using vantarrows::test::CFaultyOpener;
using vantarrows::test::CTempDir;

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

TEST(SheetFile, WritesANewFileAndReplacesAnOldOneKeepingItsAccessRights) {
    CTempDir dir;
    const std::string sheet = "\r\n\t\t\t    ORBISK: Vantarrows\r\n\f";
    EXPECT_EQ(WriteFileSafely(dir / "new.vz", sheet), "");
    EXPECT_EQ(ReadBytes(dir / "new.vz"), sheet);

    // The old file is far longer than the sheet, so a write over it without cutting it off would
    // leave a tail of x behind.
    WriteBytes(dir / "old.vz", std::string(5000, 'x'));
    fs::permissions(dir / "old.vz", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(WriteFileSafely(dir / "old.vz", sheet), "");
    EXPECT_EQ(ReadBytes(dir / "old.vz"), sheet);
    EXPECT_EQ(fs::status(dir / "old.vz").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FolderContents(dir.Path()), (Strings{"new.vz", "old.vz"}));
}

TEST(SheetFile, ALinkStaysALinkAndTheFileItNamesGetsTheSheet) {
    CTempDir dir;
    WriteBytes(dir / "real.vz", "old");
    // The link's target is relative, so it has to be resolved against the folder of the link, not
    // the working directory of the test.
    fs::create_symlink("real.vz", dir / "link.vz");
    EXPECT_EQ(WriteFileSafely(dir / "link.vz", "new"), "");
    // symlink_status looks at the link itself; plain status would follow it and report a regular
    // file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link.vz")));
    EXPECT_EQ(ReadBytes(dir / "real.vz"), "new");
}

// A temporary file left by a program that ended while writing the sheet is
// removed by the next write of that sheet; a recent one may be another's
// write in progress and stays.
TEST(SheetFile, ATemporaryFileLeftLongAgoIsRemovedByTheNextWrite) {
    CTempDir dir;
    WriteBytes(dir / ".hero.vz.1.tmp", "half a sheet");
    WriteBytes(dir / ".hero.vz.2.tmp", "being written");
    // Only the first file is aged, by its modification time. The second keeps the time of its
    // creation a moment ago and has to survive.
    fs::last_write_time(dir / ".hero.vz.1.tmp", fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(WriteFileSafely(dir / "hero.vz", "sheet"), "");
    EXPECT_EQ(ReadBytes(dir / "hero.vz"), "sheet");
    EXPECT_EQ(FolderContents(dir.Path()), (Strings{".hero.vz.2.tmp", "hero.vz"}));
}

// Targets the sheet cannot be written to: each fails with a reason and leaves the folder as it was.
struct Unwritable {
    const char* name;
    // A function, because the path depends on the test's own folder, and some cases must first put
    // a folder or a link there.
    std::function<fs::path(const CTempDir&)> make;
    const char* reason;
};

class UnwritableTarget : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableTarget, FailsWithAReasonAndChangesNothing) {
    CTempDir dir;
    WriteBytes(dir / "keep.vz", "kept");
    const fs::path target = GetParam().make(dir);
    // Listed after make has run, so that what the case itself created isn't taken for a change
    // made by the write.
    const Strings before = FolderContents(dir.Path());
    EXPECT_EQ(WriteFileSafely(target, "sheet"), GetParam().reason);
    EXPECT_EQ(FolderContents(dir.Path()), before);
    EXPECT_EQ(ReadBytes(dir / "keep.vz"), "kept");
}

// The last argument names each test after its case, so the names must be unique and fit for an
// identifier. NoName appends an empty path, which leaves a trailing separator and no file name.
INSTANTIATE_TEST_SUITE_P(
    Targets, UnwritableTarget,
    ::testing::Values(
        Unwritable{"MissingFolder", [](const CTempDir& d) { return d / "missing" / "hero.vz"; },
                   "No such file or directory"},
        Unwritable{"FolderIsAFile", [](const CTempDir& d) { return d / "keep.vz" / "hero.vz"; }, "Not a directory"},
        Unwritable{"TargetIsAFolder",
                   [](const CTempDir& d) {
                       fs::create_directory(d / "hero.vz");
                       return d / "hero.vz";
                   },
                   "a folder of that name is there"},
        // A link stays a link: one that names nothing, or itself, is not replaced by the sheet.
        Unwritable{"DanglingLink",
                   [](const CTempDir& d) {
                       fs::create_symlink(d / "gone" / "hero.vz", d / "hero.vz");
                       return d / "hero.vz";
                   },
                   "it is a symbolic link to a file that is not there"},
        Unwritable{"LoopingLink",
                   [](const CTempDir& d) {
                       fs::create_symlink("hero.vz", d / "hero.vz");
                       return d / "hero.vz";
                   },
                   "it is a symbolic link that leads round in a loop"},
        Unwritable{"NoName", [](const CTempDir& d) { return d.Path() / ""; }, "no file name was given"}),
    [](const ::testing::TestParamInfo<Unwritable>& target) { return std::string(target.param.name); });

TEST(SheetFile, AReadOnlyFolderRefusesTheSheetAndKeepsTheOldOne) {
    CTempDir dir;
    const fs::path folder = dir / "locked";
    fs::create_directory(folder);
    WriteBytes(folder / "hero.vz", "the old sheet");
    // Reading and searching stay allowed, but no entry can be created, renamed or removed in the
    // folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // A user such as root isn't bound by the permission bits and would make the write succeed. The
    // rights are given back before the skip too, as the folder's content can't be deleted without
    // them.
    if (::access(folder.c_str(), W_OK) == 0) {
        fs::permissions(folder, fs::perms::owner_all);
        GTEST_SKIP() << "this user may write into any folder";
    }
    EXPECT_EQ(WriteFileSafely(folder / "hero.vz", "the new sheet"), "Permission denied");
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(folder / "hero.vz"), "the old sheet");
    EXPECT_EQ(FolderContents(folder), Strings{"hero.vz"});
}

// A write or a commit that fails half-way never reaches the old sheet.
class FailingWrite : public ::testing::TestWithParam<int> {};

TEST_P(FailingWrite, LeavesTheOldSheetAndNoTemporaryFile) {
    CTempDir dir;
    WriteBytes(dir / "hero.vz", "the old sheet");
    CFaultyOpener opener;
    // The parameter selects exactly one failing stage: 0 creating the file, 1 writing to it, 2
    // syncing it.
    opener.m_faults.m_failCreate = GetParam() == 0;
    opener.m_faults.m_failWrite = GetParam() == 1;
    opener.m_faults.m_failSync = GetParam() == 2;
    EXPECT_NE(WriteFileSafely(dir / "hero.vz", std::string(100000, 'y'), opener), "");
    EXPECT_EQ(ReadBytes(dir / "hero.vz"), "the old sheet");
    EXPECT_EQ(FolderContents(dir.Path()), Strings{"hero.vz"});
}

INSTANTIATE_TEST_SUITE_P(Stages, FailingWrite, ::testing::Values(0, 1, 2));

TEST(SheetFile, ALeftoverTemporaryFileIsNotOverwritten) {
    CTempDir dir;
    // This file is fresh, so it isn't cleared away as a leftover, and the write has to manage
    // without that name.
    WriteBytes(dir / ".hero.vz.1.tmp", "someone else's");
    EXPECT_EQ(WriteFileSafely(dir / "hero.vz", "sheet"), "");
    EXPECT_EQ(ReadBytes(dir / ".hero.vz.1.tmp"), "someone else's");
    EXPECT_EQ(ReadBytes(dir / "hero.vz"), "sheet");
}

TEST(SheetFile, PathsAreShownInLatin1) {
    // The letter ë is two bytes in UTF-8 and the single byte EB in Latin-1. The hex escapes end
    // where they should because neither the slash nor the r is a hex digit.
    EXPECT_EQ(PathForMessage(fs::path(u8"/home/zoë/Hëro.vz")), "/home/zo\xEB/H\xEBro.vz");
    // One question mark stands for each character outside Latin-1, not for each of its three UTF-8
    // bytes.
    EXPECT_EQ(PathForMessage(fs::path(u8"/tmp/日本.vz")), "/tmp/??.vz");
    // A byte that is no valid UTF-8 also becomes a question mark, although FF would be a letter in
    // Latin-1.
    EXPECT_EQ(PathForMessage(fs::path(std::string("/tmp/\xFF.vz"))), "/tmp/?.vz");
}

} // namespace
