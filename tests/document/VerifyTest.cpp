// The generation record and its check: characters made headless on the
// starter data verify; a file changed by hand fails, naming the field.

#include "CTempDir.h"
#include "core/CGeneratorDice.h"
#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"
#include "document/CCharacterFile.h"
#include "document/CVerifier.h"
#include "document/CCharacterFileWriter.h"
#include "document/CharacterFileText.h"
#include "document/TablesFingerprint.h"
#include "rules/CPerson.h"
#include "screens/CAttributesModel.h"
#include "screens/CAutoChooser.h"
#include "screens/CGenerationJournal.h"
#include "screens/CJournalPrompter.h"
#include "screens/CSummaryModel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <functional>


using namespace vantarrows;
using vantarrows::test::CTempDir;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path kStarter = VANTARROWS_STARTER_TABLES;

// The starter tables, opened for reading, as vantarrows-gen opens them.
struct CTables {
    // Verify passes its own folder here, so that the tables it checks against and the fingerprint
    // it compares come from the same place.
    explicit CTables(CPrompter& prompter, const fs::path& folder = kStarter)
        : skills(prompter, folder), vocations(prompter, folder), spells(prompter, folder),
          races(prompter, folder) {
        skills.OpenAs(ETableOpen::ReadOnly);
        vocations.OpenAs(ETableOpen::ReadOnly);
        spells.OpenAs(ETableOpen::ReadOnly);
        races.OpenAs(ETableOpen::ReadOnly);
    }
    CSkill skills;
    CVoc vocations;
    CSpell spells;
    CMisc races;
};

// Characters made one after another with the automatic chooser, each saved
// as a character file when it reaches Write File.
class CHeadlessRun {
public:
    // The seed sets only where the dice start. Later characters of a run go on from wherever the
    // earlier ones left the dice.
    explicit CHeadlessRun(std::uint32_t seed) : m_dice(seed) {}

    // The character file of the next character; vocation empty: any.
    std::string Next(const std::string& vocation = {},
                     const std::function<void(CAttributesModel&)>& typeFirst = {},
                     const std::function<void(CSummaryModel&)>& writeFile = {}) {
        // Set on each call, even when empty, so that a vocation fixed for one character does not
        // carry over to the next.
        m_chooser.FixVocation(vocation);
        std::string file;
        // The writer holds references to this call's locals, so each call has to set a new one
        // before Run reaches Write File.
        m_chooser.SetSheetWriter([&](CSummaryModel& summary) {
            // A test that brings its own writeFile does all the writing itself. The file text is
            // then not built and Next returns an empty string.
            if (writeFile) {
                writeFile(summary);
                return;
            }
            // The sheet is written before the text is built, because the text takes in whatever
            // SheetDice has recorded by then.
            EXPECT_TRUE(summary.OnWriteFile(m_dir / "character.vz"));
            file = CharacterFileText(m_person, summary.SheetDice().Recorded(), &m_journal, kStarter);
        });
        // The journal restarts for each character, taking the dice as they stand now and the
        // fingerprint of the tables. This comes before the attributes model is built, so that
        // anything its construction does already falls under the record.
        m_journal.Clear();
        m_journal.Begin(m_dice, TablesFingerprint(kStarter));
        CAttributesModel attributes(m_context, m_chooser);
        if (typeFirst)
            typeFirst(attributes);
        // Run calls the sheet writer set above, so the file text, journal included, is built
        // before Stop is reached.
        m_chooser.Run(attributes);
        m_journal.Stop();
        return file;
    }

    CTables& Tables() { return m_tables; }
    CGenerationContext& Context() { return m_context; }
    const fs::path& Dir() const { return m_dir.Path(); }

private:
    // The order of these members matters. Each one is initialized from those above it: the chooser
    // takes the dice, the tables take the chooser's prompter, and the context takes the person,
    // the tables, the wrapped prompter and the journal. They are destroyed in reverse, so none
    // outlives what it refers to.
    CTempDir m_dir;
    CGeneratorDice m_dice;
    CAutoChooser m_chooser{m_dice};
    CTables m_tables{m_chooser.Prompter()};
    CGenerationJournal m_journal;
    // The screens prompt through this wrapper, which has the journal beside the chooser's
    // prompter. The tables are given the chooser's prompter directly.
    CJournalPrompter m_prompter{m_chooser.Prompter(), m_journal};
    CPerson m_person{m_dice};
    CGenerationContext m_context{m_person,       m_tables.skills, m_tables.vocations,
                                 m_tables.spells, m_tables.races,  m_prompter, nullptr, &m_journal};
};

// Stands in where tables need a prompter but nobody is there to answer: messages are dropped and
// every question gets a no.
class CQuiet : public CPrompter {
public:
    void Show(const std::string&, const std::string&) override {}
    bool Ask(const std::string&, const std::string&) override { return false; }
};

// Checks a file from its text alone. The person gets dice seeded with 0 whatever seed made the
// file, so the check has only the stored character, its extras and the tables to go by.
CVerification Verify(const std::string& file, const fs::path& folder = kStarter) {
    CGeneratorDice dice(0);
    CPerson stored(dice);
    CCharacterFile::CExtras extras;
    const std::string refused = CCharacterFile::Read(file, stored, extras);
    EXPECT_EQ(refused, "");
    CQuiet quiet;
    CTables tables(quiet, folder);
    return VerifyCharacter(stored, extras, TablesFingerprint(folder), tables.skills, tables.vocations,
                           tables.spells, tables.races);
}

// The ordered JSON type keeps the keys in the order of the file, so apart from the edit only the
// layout of the text can change.
std::string Edited(const std::string& file, const std::function<void(Json&)>& edit) {
    Json json = Json::parse(file);
    edit(json);
    return json.dump(1);
}

} // namespace

TEST(Verify, CharactersMadeHeadlessOverManySeedsVerify) {
    for (const std::uint32_t seed : {1u, 7u, 42u, 2024u, 65535u}) {
        // One run makes eight characters, so those after the first start with dice, a journal and
        // a person that have already been used. Five seeds give 40 characters.
        CHeadlessRun run(seed);
        for (int i = 0; i < 8; ++i) {
            const std::string file = run.Next();
            // An empty text means that the sheet writer was not reached, which would leave Verify
            // nothing to read.
            ASSERT_FALSE(file.empty()) << "seed " << seed << ", character " << i;
            const CVerification v = Verify(file);
            EXPECT_TRUE(v.verified) << "seed " << seed << ", character " << i << ": " << v.failure;
        }
    }
}

TEST(Verify, EveryStarterVocationVerifies) {
    CHeadlessRun run(99);
    std::vector<std::string> names;
    // The names are copied out before any character is made, since generation works on this same
    // table object.
    for (auto it = run.Tables().vocations.First(); it != run.Tables().vocations.None();
         it = run.Tables().vocations.Next(it))
        names.push_back(it->m_name);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const std::string file = run.Next(name);
        ASSERT_FALSE(file.empty()) << name;
        // Makes sure the vocation asked for is the one in the file. Otherwise the loop could pass
        // without covering each vocation.
        EXPECT_EQ(Json::parse(file)["character"]["vocation"], name);
        const CVerification v = Verify(file);
        EXPECT_TRUE(v.verified) << name << ": " << v.failure;
    }
}

// One change to a good file: the suffix of the test's name, the edit itself, and the JSON path
// that the failure text must quote.
struct CTamper {
    const char* name;
    std::function<void(Json&)> edit;
    const char* field;
};

class VerifyTampered : public testing::TestWithParam<CTamper> {};

// One rolled value changed by hand: the check fails and names that field.
TEST_P(VerifyTampered, FailsNamingTheField) {
    CHeadlessRun run(7);
    const std::string file = run.Next();
    // The file has to pass before the edit, so that the failure below can only come from the
    // change.
    ASSERT_TRUE(Verify(file).verified);
    const CVerification v = Verify(Edited(file, GetParam().edit));
    EXPECT_FALSE(v.verified);
    // The quotes are part of the search, so a longer path that merely starts with the field's name
    // does not count as a match.
    EXPECT_NE(v.failure.find(std::string("\"") + GetParam().field + "\""), std::string::npos) << v.failure;
}

// Each edit must leave a file that Read still accepts, because Verify expects no refusal. So
// numbers are raised by one and texts are swapped for other texts, with the types unchanged. The
// names end up in the test names, where GoogleTest needs them unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerifyTampered,
    testing::Values(
        CTamper{"Attribute", [](Json& j) { j["character"]["values"][0] = j["character"]["values"][0].get<int>() + 1; },
                "character.values[0]"},
        CTamper{"Steep",
                [](Json& j) {
                    auto& area = j["character"]["ks"]["mental"]["areas"][0]["steep"];
                    area = area.get<int>() + 1;
                },
                "character.ks.mental.areas[0].steep"},
        CTamper{"KSPick",
                [](Json& j) { j["character"]["ks"]["mental"]["areas"][0]["name"] = "Not Picked"; },
                "character.ks.mental.areas[0].name"},
        CTamper{"Money", [](Json& j) { j["character"]["cash"] = j["character"]["cash"].get<unsigned>() + 1; },
                "character.cash"},
        CTamper{"Tables", [](Json& j) { j["generation"]["segments"][0]["tables"] = "other"; },
                "generation.segments[0].tables"}),
    [](const auto& param) { return std::string(param.param.name); });

// Texts typed on the summary after generation are not checked.
TEST(Verify, SummaryTextsAreNotPartOfTheCheck) {
    CHeadlessRun run(11);
    const std::string file = Edited(run.Next(), [](Json& j) {
        j["character"]["quirk"] = "Hums";
        j["character"]["personality"] = "Calm";
    });
    const CVerification v = Verify(file);
    EXPECT_TRUE(v.verified) << v.failure;
}

// A value typed over a rolled one is not rolled: the check passes and lists it.
TEST(Verify, TypedAttributesAreListedAsTyped) {
    CHeadlessRun run(5);
    const std::string file = run.Next({}, [](CAttributesModel& attributes) {
        // As the dialog does: the event reads the field typed into.
        attributes.OnAttributeLostFocus(0, [&attributes] {
            attributes.m_shown[0] = 40;
            return true;
        });
    });
    ASSERT_FALSE(file.empty());
    const CVerification v = Verify(file);
    EXPECT_TRUE(v.verified) << v.failure;
    // The journal knows the value by screen and control name rather than by index: attribute 0 is
    // listed as "MMCap", and the 40 typed above comes back as text.
    const auto typed = std::find_if(v.typed.begin(), v.typed.end(), [](const CReplayRunner::CTyped& t) {
        return t.screen == "CAttributesDlg" && t.field == "MMCap";
    });
    ASSERT_NE(typed, v.typed.end());
    EXPECT_EQ(typed->value, "40");
}

// Write File in the character file's format writes a file that verifies, and says so.
TEST(Verify, WriteFileAsACharacterFileWritesOneThatVerifies) {
    CHeadlessRun run(3);
    CWriterList writers;
    writers.Add(std::make_unique<CCharacterFileWriter>());
    // The context stores a bare pointer, so the list has to live until Next has returned.
    run.Context().writers = &writers;
    const fs::path path = run.Dir() / "written.vzc";
    std::string told;
    run.Next({}, {}, [&](CSummaryModel& summary) {
        EXPECT_TRUE(summary.OnWriteFile(path, 0));
        told = summary.WrittenText();
    });
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix. The path after it differs from run to run.
    EXPECT_EQ(told.rfind("The character file was written to ", 0), 0u) << told;
    // Next returned no text here, so the check reads what was really written to disk, in binary to
    // keep the bytes unchanged.
    std::ifstream in(path, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), {}};
    const CVerification v = Verify(file);
    EXPECT_TRUE(v.verified) << v.failure;
}
