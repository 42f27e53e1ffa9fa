/*
 * Builds fixture characters, writes their sheets into a string and compares the result with stored
 * files, with a second sheet of the same character, or with pieces of text that must or must not
 * occur in it. Messages raised during the writing go to a reporter that records them, so a test
 * can look at them once the sheet is done. The dice are scripted and given no rolls here.
 */
#include "sheet/WriteSheet.h"
#include "TestData.h"
#include "TestFiles.h"

#include "core/CSkill.h"
#include "sheet/PadText.h"

#include "CScriptedDice.h"
#include "CTempDir.h"
#include "SheetFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using vantarrows::test::ReadBytes;

using namespace vantarrows;
using vantarrows::test::CScriptedDice;
using vantarrows::test::CFixtureTable;

namespace {

struct Message {
    std::string text;
    std::string caption;
};

// Keeps the messages in the order they arrive, so a test can check their number as well as their
// sequence.
class CRecordingReporter : public CReporter {
public:
    void Show(const std::string& text, const std::string& caption) override {
        m_messages.push_back({text, caption});
    }
    std::vector<Message> m_messages;
};

// The caller owns the table, which lets one test write two sheets against the same one; the
// overload below makes a new table for each sheet.
std::string Sheet(CPerson& person, CReporter& reporter, CFixtureTable& table) {
    std::ostringstream out;
    WriteSheet(person, table.Skills(), reporter, out);
    return out.str();
}

std::string Sheet(CPerson& person, CReporter& reporter) {
    CFixtureTable table;
    return Sheet(person, reporter, table);
}

std::filesystem::path GoldenFile(const std::string& name) {
    return vantarrows::test::TestDataDir() / "golden" / name / "expected.vz";
}

// The first line that differs, for a readable failure.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
    std::istringstream a(actual);
    std::istringstream e(expected);
    std::string la;
    std::string le;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreE = static_cast<bool>(std::getline(e, le));
        if (!moreA && !moreE)
            return "no line differs";
        // Comparing moreA with moreE catches a text that ends early even when the strings match,
        // such as an extra empty line after an empty one. Carriage returns stay in the lines, and
        // PrintToString shows them escaped.
        if (la != le || moreA != moreE)
            return "line " + std::to_string(line) + "\n  actual:   " + testing::PrintToString(la) +
                   "\n  expected: " + testing::PrintToString(le);
    }
}

class GoldenSheet : public testing::TestWithParam<std::string> {};

} // namespace

// Set VANTARROWS_UPDATE_GOLDEN=1 to write the expected files afresh; read
// every changed line against the sheet layout before keeping it.
TEST_P(GoldenSheet, MatchesTheExpectedFileByteForByte) {
    CScriptedDice dice; // no die may be rolled while a sheet is written
    CPerson person(dice);
    test::BuildCase(GetParam(), person);
    CRecordingReporter reporter;
    const std::string sheet = Sheet(person, reporter);
    const auto path = GoldenFile(GetParam());
    // An updating run writes the file and is then skipped, so it compares nothing and doesn't
    // count as a pass.
    if (std::getenv("VANTARROWS_UPDATE_GOLDEN") != nullptr) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << sheet;
        GTEST_SKIP() << "wrote " << path;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const std::string expected = ReadBytes(path);
    // Comparing inside EXPECT_TRUE keeps both whole sheets out of the failure message, which shows
    // just the first differing line.
    EXPECT_TRUE(sheet == expected) << GetParam() << ": " << FirstDifference(sheet, expected);
}

// A case name can hold a hyphen, as "no-areas" does, which GoogleTest rejects in a test name, so
// names go through GoldenTestName.
INSTANTIATE_TEST_SUITE_P(Cases, GoldenSheet, testing::ValuesIn(test::GoldenCases()),
                         [](const testing::TestParamInfo<std::string>& param) {
                             return test::GoldenTestName(param.param);
                         });

TEST(WriteSheet, EveryAreaMissingFromTheTableIsReportedOnce) {
    CScriptedDice dice;
    CPerson person(dice);
    test::BuildCase("mage", person);
    // Of the two entries added, only the one in the list itself should raise a message; the one in
    // m_special should not. The Necromancy message comes from the mage case as it is built, which
    // makes two in all.
    person.m_ks[1].InsertSorted(std::make_unique<CKSEntry>("Unknown Craft", 4));
    person.m_ks[1].m_special.Append(std::make_unique<CKSEntry>("Not Looked Up", 4));
    CRecordingReporter reporter;
    const std::string sheet = Sheet(person, reporter);
    ASSERT_EQ(reporter.m_messages.size(), 2u);
    EXPECT_EQ(reporter.m_messages[0].text, "Necromancy skill not found");
    EXPECT_EQ(reporter.m_messages[1].text, "Unknown Craft skill not found");
    for (const Message& m : reporter.m_messages)
        EXPECT_EQ(m.caption, "") << "the application title is the caption";
    // The sheet goes on: the area is in the K/S table but yields no heka line.
    EXPECT_NE(sheet.find(PadText("Unknown Craft", 21) + "   4  "), std::string::npos);
    // The padding tells the two places apart: 21 columns followed by the number is the K/S table,
    // 45 columns would be a heka line.
    EXPECT_EQ(sheet.find(PadText("Unknown Craft", 45)), std::string::npos);
    EXPECT_NE(sheet.find("TOTAL HEKA"), std::string::npos);
}

TEST(WriteSheet, EverySheetOfTheSameCharacterIsTheSame) {
    for (const std::string& name : test::GoldenCases()) {
        CScriptedDice dice;
        CPerson person(dice);
        test::BuildCase(name, person);
        // Both sheets share the person and the table, so a change the first one makes to either
        // can show up in the second. This field is also compared directly, to show that writing
        // leaves it as it was.
        const auto dweomer = person.m_dweomerSteep;
        CRecordingReporter reporter;
        CFixtureTable table;
        const std::string first = Sheet(person, reporter, table);
        EXPECT_EQ(person.m_dweomerSteep, dweomer) << name;
        const std::string second = Sheet(person, reporter, table);
        EXPECT_TRUE(first == second) << name << ": " << FirstDifference(second, first);
    }
}

TEST(WriteSheet, FreeTextsAreWrittenWholeAndColumnsCountCharacters) {
    CScriptedDice dice;
    CPerson person(dice);
    test::BuildCase("no-areas", person);
    // The accented letter stands last, so a text cut anywhere before its end fails the check
    // below.
    person.m_background = std::string(5000, 'x') + "\xE9";
    person.m_race = "\xC9lite";
    CRecordingReporter reporter;
    const std::string sheet = Sheet(person, reporter);
    EXPECT_NE(sheet.find("Background: " + std::string(5000, 'x') + "\xC3\xA9\r\n"),
              std::string::npos);
    // Five characters padded to nineteen, though the first takes two bytes.
    EXPECT_NE(sheet.find("Race: \xC3\x89lite" + std::string(14, ' ') + " Height: "),
              std::string::npos);
}
