// The character file on its own: every golden sheet character comes back
// whole and writes the same sheet; a bad file is refused naming the field,
// and leaves the character as it was.

#include "CScriptedDice.h"
#include "TestData.h"
#include "TestFiles.h"
#include "CTempDir.h"
#include "SheetFixtures.h"
#include "core/CSkill.h"
#include "document/CCharacterFile.h"
#include "rules/CPerson.h"
#include "sheet/WriteSheet.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

using vantarrows::test::ReadBytes;

using namespace vantarrows;
using vantarrows::test::CScriptedDice;
using vantarrows::test::CFixtureTable;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Takes what WriteSheet reports during the round trip: the text is kept in the order shown and the
// second argument dropped, so a report does not interrupt the test.
class CQuiet : public CReporter {
public:
    void Show(const std::string& text, const std::string&) override { m_messages.push_back(text); }
    std::vector<std::string> m_messages;
};

// The case name is also the directory name. The path climbs out of the test data directory into
// the golden sheets beside it.
fs::path GoldenSheet(const std::string& name) {
    return vantarrows::test::TestDataDir() / ".." / "sheet" / "golden" / name / "expected.vz";
}

// A file of a golden character, with a short generation record, to edit.
std::string GoodFile() {
    CScriptedDice dice;
    CPerson person(dice);
    test::BuildCase("mage", person);
    CJournalSegment segment;
    segment.seed = 7;
    segment.tables = "skill.lst 1 0";
    CJournalEvent first;
    first.screen = "CAgeDlg";
    first.name = "Bonus";
    first.draw = 3;
    first.args = {1};
    // The copy keeps the screen, name and args. Its draw must not be less than the 3 before it,
    // and its read is what makes readOk a required field; two of the refused cases below break
    // just these.
    CJournalEvent second = first;
    second.draw = 5;
    second.read = CJournalFields{{21}, {"x"}};
    segment.events = {first, second};
    // Each roll is a die and its result, so {6, 2} is a 2 on a six-sided die. RollAboveTheDie
    // later turns that 2 into a 7.
    return CCharacterFile::Compose(person, {{6, 2}, {100, 57}}, {segment});
}

} // namespace

class CharacterFileRoundTrip : public testing::TestWithParam<std::string> {};

// Goes from a built character to a file, back into a second character, and from that to a sheet.
// The sheet is compared with the golden one, so a value lost on the way shows even if the file
// agrees with itself.
TEST_P(CharacterFileRoundTrip, GivesTheSameRecordAndTheSameSheetByteForByte) {
    CScriptedDice dice;
    CPerson person(dice);
    test::BuildCase(GetParam(), person);
    const CReplayDice::Rolls rolls{{6, 4}, {20, 20}};
    const std::string file = CCharacterFile::Compose(person, rolls, {});

    // A fresh character with dice of its own, so whatever it holds after the read came from the
    // file.
    CScriptedDice otherDice;
    CPerson reopened(otherDice);
    CCharacterFile::CExtras extras;
    ASSERT_EQ(CCharacterFile::Read(file, reopened, extras), "");
    // An empty text means that no difference was found; otherwise the text printed on failure is
    // the difference.
    EXPECT_EQ(CCharacterFile::FirstDifference(person, reopened), "");
    EXPECT_EQ(extras.sheetRolls, rolls);
    EXPECT_EQ(extras.program, CCharacterFile::ProgramVersion());
    // Composing again must give the same bytes, so opening and saving an unchanged character
    // leaves its file as it was.
    EXPECT_EQ(CCharacterFile::Compose(reopened, rolls, {}), file);

    CFixtureTable table;
    CQuiet reporter;
    std::ostringstream sheet;
    WriteSheet(reopened, table.Skills(), reporter, sheet);
    const std::string expected = ReadBytes(GoldenSheet(GetParam()));
    // Stops when there are no golden bytes to compare with, so that this does not show up as a
    // wrong sheet.
    ASSERT_FALSE(expected.empty());
    // Compared inside EXPECT_TRUE so that a failure prints the case name and not two whole sheets.
    EXPECT_TRUE(sheet.str() == expected) << GetParam();
}

// The names go through GoldenTestName because GoogleTest takes only letters, digits and
// underscores in a parameter's name, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Golden, CharacterFileRoundTrip, testing::ValuesIn(test::GoldenCases()),
                         [](const testing::TestParamInfo<std::string>& param) {
                             return test::GoldenTestName(param.param);
                         });

TEST(CharacterFile, KeepsTheGenerationRecordAndTextsBeyondAscii) {
    CScriptedDice dice;
    CPerson person(dice);
    test::BuildCase("details", person);
    // Latin-1 bytes above 0x7F, up to the last one, 0xFF. Each becomes two bytes in UTF-8: 0xE9 is
    // written as 0xC3 0xA9, which the last check looks for.
    person.m_quote = "Caf\xE9 \xAB\xFF\xBB";
    CJournalSegment segment;
    // Above 2147483647, so it would not survive being read as a signed 32-bit number.
    segment.seed = 4000000000u;
    segment.drawsBefore = 12;
    segment.tables = "voc.lst none";
    CJournalEvent event;
    event.screen = "CNameDlg";
    event.name = "Continue";
    event.draw = 9;
    event.texts = {"Ysolde \xE9"};
    // A negative number, one too large for 16 bits and an empty text, each of which must come back
    // unchanged.
    event.fields = {{-3, 70000}, {"a", ""}};
    event.read = CJournalFields{{1}, {}};
    // A read that failed is kept along with what it read, so false here must not come back as a
    // missing read.
    event.readOk = false;
    segment.events = {event};
    // The segment is written twice and the second is compared below, so reading must go on past
    // the first. Its event's draw of 9 is accepted although drawsBefore is 12: the two are not
    // measured against each other.
    const std::string file = CCharacterFile::Compose(person, {}, {segment, segment});

    CScriptedDice otherDice;
    CPerson reopened(otherDice);
    CCharacterFile::CExtras extras;
    ASSERT_EQ(CCharacterFile::Read(file, reopened, extras), "");
    EXPECT_EQ(reopened.m_quote, person.m_quote);
    ASSERT_EQ(extras.generation.size(), 2u);
    EXPECT_EQ(extras.generation[1], segment);
    // The text is UTF-8 in the file.
    EXPECT_NE(file.find("Caf\xC3\xA9"), std::string::npos);
}

// One way to spoil a file. make gets a good file, which some cases ignore to return bytes of their
// own, and message is a part of the refusal expected, not the whole of it.
struct CBadFile {
    const char* name;
    std::function<std::string(const std::string& good)> make;
    const char* message;
};

// The ordered JSON type keeps the fields in their order, so the edit is the only change of
// content. Texts put in must be valid UTF-8, or dump throws.
std::string Edited(const std::string& good, const std::function<void(Json&)>& edit) {
    Json json = Json::parse(good);
    edit(json);
    return json.dump(1);
}

class CharacterFileRefused : public testing::TestWithParam<CBadFile> {};

// The character and extras hold marks before the read, and these must still be there after it.
// Several cases spoil only the generation record, with a character part that is good, so Read may
// hand nothing over until the whole file has passed.
TEST_P(CharacterFileRefused, NamesTheFieldAndTakesNothing) {
    const std::string bytes = GetParam().make(GoodFile());
    CScriptedDice dice;
    CPerson person(dice);
    person.m_name = "Kept";
    person.m_age = 33;
    CCharacterFile::CExtras extras;
    extras.program = "before";
    const std::string refused = CCharacterFile::Read(bytes, person, extras);
    EXPECT_NE(refused.find(GetParam().message), std::string::npos) << refused;
    EXPECT_EQ(person.m_name, "Kept");
    EXPECT_EQ(person.m_age, 33);
    // The good file fills this entry, so finding it empty shows that no part of the character was
    // taken.
    EXPECT_TRUE(person.m_ks[0].IsEmpty());
    EXPECT_EQ(extras.program, "before");
}

// The limit on nesting is tried from both sides: 17 open brackets are refused as too deep, while
// 16 pass that check and are refused only for not being an object.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterFileRefused,
    testing::Values(
        CBadFile{"Empty", [](const std::string&) { return std::string(); }, "it is not JSON"},
        CBadFile{"Truncated", [](const std::string& g) { return g.substr(0, g.size() / 2); }, "it is not JSON"},
        CBadFile{"NotJson", [](const std::string&) { return std::string("name: Ysolde\n"); }, "it is not JSON"},
        CBadFile{"NotAnObject", [](const std::string&) { return std::string("[1, 2]"); }, "not an object"},
        CBadFile{"TooDeep", [](const std::string&) { return std::string(100000, '['); }, "nested too deeply"},
        CBadFile{"OneLevelTooDeep", [](const std::string&) { return std::string(17, '[') + std::string(17, ']'); },
                 "nested too deeply"},
        CBadFile{"AsDeepAsAllowed", [](const std::string&) { return std::string(16, '[') + std::string(16, ']'); },
                 "it is JSON, but not an object"},
        // Brackets in a text are not nesting, an escaped quote does not end
        // the text, and an escaped backslash does not escape the quote after it.
        CBadFile{"BracketsInTexts",
                 [](const std::string&) {
                     // The brackets in either text would exceed the nesting limit if counted. The
                     // refusal for the missing format shows that the depth check let them through.
                     return R"({"a": "\"[[[[[[[[[[[[[[[[[[[[\\", "b": "{{{{{{{{{{{{{{{{{{{{"})";
                 },
                 "field \"format\" is missing"},
        CBadFile{"NumberBeyondAnyDouble",
                 [](const std::string&) { return std::string(R"({"format": "vantarrows-character", "version": 1e999})"); },
                 "the file cannot be read"},
        CBadFile{"OtherFormat",
                 [](const std::string& g) { return Edited(g, [](Json& j) { j["format"] = "sheet"; }); },
                 "field \"format\""},
        CBadFile{"NewerVersion",
                 [](const std::string& g) { return Edited(g, [](Json& j) { j["version"] = 2; }); },
                 "field \"version\" is 2: the file was written by a newer program"},
        CBadFile{"VersionAsText",
                 [](const std::string& g) { return Edited(g, [](Json& j) { j["version"] = "1"; }); },
                 "field \"version\" must be a whole number"},
        CBadFile{"MissingField",
                 [](const std::string& g) { return Edited(g, [](Json& j) { j["character"].erase("age"); }); },
                 "field \"character.age\" is missing"},
        CBadFile{"UnknownField",
                 [](const std::string& g) { return Edited(g, [](Json& j) { j["character"]["mood"] = "grim"; }); },
                 "field \"character.mood\" is not part of the format"},
        CBadFile{"TextOfWrongType",
                 [](const std::string& g) { return Edited(g, [](Json& j) { j["character"]["name"] = 5; }); },
                 "field \"character.name\" must be a text"},
        CBadFile{"NumberBeyondInt16",
                 [](const std::string& g) { return Edited(g, [](Json& j) { j["character"]["age"] = 32768; }); },
                 "field \"character.age\" must be a whole number from -32768 to 32767"},
        CBadFile{"FractionalNumber",
                 [](const std::string& g) { return Edited(g, [](Json& j) { j["character"]["sec"] = 2.5; }); },
                 "field \"character.sec\" must be a whole number"},
        CBadFile{"NegativeMoney",
                 [](const std::string& g) { return Edited(g, [](Json& j) { j["character"]["cash"] = -1; }); },
                 "field \"character.cash\" must be a whole number from 0 to 4294967295"},
        CBadFile{"TextBeyondLatin1",
                 [](const std::string& g) {
                     // This is U+0100 in UTF-8, the first character past Latin-1, whose last is
                     // U+00FF.
                     return Edited(g, [](Json& j) { j["character"]["quirk"] = "\xC4\x80"; });
                 },
                 "field \"character.quirk\" holds a character the character record cannot hold"},
        CBadFile{"TextWithZero",
                 [](const std::string& g) {
                     // The length is given because a plain literal would end at the zero and leave
                     // the valid name "a".
                     return Edited(g, [](Json& j) { j["character"]["name"] = std::string("a\0b", 3); });
                 },
                 "field \"character.name\" holds a character"},
        CBadFile{"ShortValues",
                 [](const std::string& g) { return Edited(g, [](Json& j) { j["character"]["values"].erase(0); }); },
                 "field \"character.values\" must hold 27 numbers"},
        CBadFile{"SteepAsText",
                 [](const std::string& g) {
                     return Edited(g, [](Json& j) { j["character"]["ks"]["mental"]["areas"][0]["steep"] = "9"; });
                 },
                 "field \"character.ks.mental.areas[0].steep\""},
        CBadFile{"MissingTrait",
                 [](const std::string& g) { return Edited(g, [](Json& j) { j["character"]["ks"].erase("physical"); }); },
                 "field \"character.ks.physical\" is missing"},
        CBadFile{"RollAboveTheDie",
                 [](const std::string& g) { return Edited(g, [](Json& j) { j["sheetRolls"][0][1] = 7; }); },
                 "field \"sheetRolls[0][1]\" must be a whole number from 1 to 6"},
        CBadFile{"DrawsGoingBack",
                 [](const std::string& g) {
                     // The event before it has draw 3, so 1 goes back.
                     return Edited(g, [](Json& j) { j["generation"]["segments"][0]["events"][1]["draw"] = 1; });
                 },
                 "field \"generation.segments[0].events[1].draw\" must not be less"},
        CBadFile{"ReadWithoutItsResult",
                 [](const std::string& g) {
                     // Only the second event has a read, so only there is readOk missed.
                     return Edited(g, [](Json& j) { j["generation"]["segments"][0]["events"][1].erase("readOk"); });
                 },
                 "field \"generation.segments[0].events[1].readOk\" is missing"},
        CBadFile{"SeedBeyond32Bits",
                 [](const std::string& g) {
                     // One more than 4294967295, the largest number 32 bits hold.
                     return Edited(g, [](Json& j) { j["generation"]["segments"][0]["seed"] = 4294967296u; });
                 },
                 "field \"generation.segments[0].seed\""}),
    [](const auto& param) { return std::string(param.param.name); });

// Refusals that come from the path and not from the content, then a good file to show that Load
// does succeed on a regular one.
TEST(CharacterFile, LoadRefusesWhatIsNoRegularFile) {
    test::CTempDir dir;
    CScriptedDice dice;
    CPerson person(dice);
    CCharacterFile::CExtras extras;
    EXPECT_EQ(CCharacterFile::Load(dir / "missing.vzc", person, extras), "there is no such file");
    EXPECT_EQ(CCharacterFile::Load(dir.Path(), person, extras), "it is not a regular file");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it. Binary mode keeps line ends as composed.
    std::ofstream(dir / "good.vzc", std::ios::binary) << GoodFile();
    EXPECT_EQ(CCharacterFile::Load(dir / "good.vzc", person, extras), "");
    EXPECT_FALSE(person.m_ks[0].IsEmpty());
}
