/*
 * Checks how opening a K/S table with no skill.lst fills a new one from the raw file skills.lst.
 * Raw files are described as RawArea values, turned into bytes by RawFile and written before the
 * table is opened, because the import happens during Open. The results are read back through the
 * table's fields or from the bytes of skill.lst. Further tests cut the raw file short, refuse the
 * rename, or kill a child process in the middle of the import, to show that the table appears
 * whole or not at all.
 */
#include "CTempDir.h"
#include "TableFixtures.h"

#include "core/CFolderLock.h"
#include "core/CRawSkillFile.h"
#include "core/CSkill.h"
#include "screens/CScriptedPrompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

// One raw area as the import file spells it, built byte by byte.
struct RawArea {
    std::string name;
    std::vector<std::int16_t> numbers{1, 0, 0, 0, 0, 0, 0}; // codes 1 and 2, spell list, Heka, Heka codes, cross-study
    std::vector<std::string> subAreas;
};

// Writes one area: the name with a closing semicolon, the seven numbers, the count of sub-areas,
// then each sub-area name with its semicolon. The count is taken from the list, so it agrees with
// the names that follow; a test that needs a mismatch cuts the bytes afterwards.
void Append(Bytes& out, const RawArea& area) {
    auto token = [&out](const std::string& text) {
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(';');
    };
    // Writes the low byte first. Going through the unsigned type makes a negative number split
    // into well-defined bytes: -1 becomes FF FF, and 154 becomes 9A 00.
    auto number = [&out](std::int16_t value) {
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) & 0xFF));
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8));
    };
    token(area.name);
    for (auto n : area.numbers)
        number(n);
    number(static_cast<std::int16_t>(area.subAreas.size()));
    for (const auto& s : area.subAreas)
        token(s);
}

// Makes a full set of 155 plain areas named Area1000 to Area1154. The number less 1000 is the
// place in the file, so Area1003 is area 3. All names have four digits, so their order by name is
// also their order in the file.
std::vector<RawArea> GameAreas() {
    std::vector<RawArea> areas;
    for (int i = 0; i < 155; ++i)
        areas.push_back(RawArea{"Area" + std::to_string(1000 + i), {1, 0, 0, 0, 0, 0, 0}, {}});
    return areas;
}

// The areas simply follow each other; there is no header and no total count before them.
Bytes RawFile(const std::vector<RawArea>& areas) {
    Bytes out;
    for (const auto& area : areas)
        Append(out, area);
    return out;
}

class SkillImport : public ::testing::Test {
protected:
    // Opens a K/S table on a folder holding only the raw file.
    CSkill& Import(const Bytes& raw) {
        // The raw file has to be in place first, since a table that has been opened does not
        // import later.
        WriteFile(m_dir / "skills.lst", raw);
        m_skills.Open();
        return m_skills;
    }
    // Selects the area and loads it into the one shared table. A reference from an earlier call
    // shows the new area after the next call, so each area is checked before the next is loaded.
    CSkill& Load(const std::string& name) {
        EXPECT_TRUE(m_skills.SelectByName(name)) << name;
        return m_skills;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : m_prompter.m_messages)
            texts.push_back(m.text);
        return texts;
    }

    CTempDir m_dir;
    CScriptedPrompter m_prompter;
    // Has to stay below the folder and the prompter: members are set up in the order they are
    // declared, and this one is built from both.
    CSkill m_skills{m_prompter, m_dir.Path()};
};

} // namespace

TEST_F(SkillImport, FillsANewFileWith155RecordsInRawOrder) {
    auto areas = GameAreas();
    // In the order of the numbers: attribute codes 10 and 13, spell list 1, Heka 1, Heka codes 25
    // and 14, and cross-study 7, which points to the area renamed Alchemy on the next line.
    areas[0] = RawArea{"Zoology", {10, 13, 1, 1, 25, 14, 7}, {"first", "second", "third"}};
    areas[7].name = "Alchemy";
    // The trait comes from the place in the file, not from the raw area. The names mark both sides
    // of each border: 0 to 64 are mental, 65 to 112 physical and 113 to 154 spiritual, which makes
    // 65 + 48 + 42 = 155.
    areas[64].name = "LastMental";
    areas[65].name = "FirstPhysical";
    areas[112].name = "LastPhysical";
    areas[113].name = "FirstSpiritual";
    // The codes 0, 28 and -1 stand for no attribute, while 27 is still a valid one.
    areas[154] = RawArea{"Wizardry", {0, 28, 0, 0, -1, 27, 0}, {}};
    Import(RawFile(areas));
    EXPECT_TRUE(m_prompter.m_messages.empty());

    const auto file = ReadFile(m_dir / "skill.lst");
    ASSERT_EQ(file.size(), 155u * 755u);
    for (std::size_t i = 0; i < 155; ++i) {
        // The position field at byte 71 of each record has to hold the record's own offset: record
        // 2 must say 1510.
        CBytes position(4);
        position.Int32(0, static_cast<std::int32_t>(i * 755));
        EXPECT_EQ(Bytes(file.begin() + static_cast<std::ptrdiff_t>(i * 755 + 71),
                        file.begin() + static_cast<std::ptrdiff_t>(i * 755 + 75)),
                  position.Get())
            << "record " << i;
    }
    EXPECT_EQ(m_skills.m_name, "Wizardry") << "the fields hold the last area imported";
    EXPECT_EQ(m_skills.m_index.size(), 155u);
    // The index is in name order although the file is in raw order, so Alchemy from place 7 comes
    // first.
    EXPECT_EQ(m_skills.m_index.begin()->m_name, "Alchemy");

    auto& z = Load("Zoology");
    EXPECT_EQ(z.m_position, 0);
    EXPECT_EQ(z.m_attribute1, "PNCap");
    EXPECT_EQ(z.m_attribute2, "SMCap");
    EXPECT_EQ(z.m_spellList, 1);
    EXPECT_EQ(z.m_hekaGenerating, 1);
    EXPECT_EQ(z.m_hekaAttribute1, "M");
    EXPECT_EQ(z.m_hekaAttribute2, "SMPow");
    EXPECT_EQ(z.m_crossStudies, 1);
    EXPECT_EQ(z.m_crossStudy, "Alchemy");
    EXPECT_EQ(z.m_subAreas[0], "third") << "the sub-areas come back reversed";
    EXPECT_EQ(z.m_subAreas[1], "second");
    EXPECT_EQ(z.m_subAreas[2], "first");
    for (std::size_t k = 3; k < 16; ++k)
        EXPECT_EQ(z.m_subAreas[k], "");
    // The index entry carries the spell list value too, and the import has to set it there as well
    // as in the record.
    EXPECT_EQ(z.m_cursor->m_spellList, 1);

    auto& w = Load("Wizardry");
    EXPECT_EQ(w.m_attribute1, "") << "code 0";
    EXPECT_EQ(w.m_attribute2, "") << "code 28";
    EXPECT_EQ(w.m_hekaAttribute1, "") << "code -1";
    EXPECT_EQ(w.m_hekaAttribute2, "S");
    EXPECT_EQ(w.m_crossStudies, 0);
    EXPECT_EQ(w.m_trait, 'S');

    const std::pair<const char*, char> traits[] = {
        {"Zoology", 'M'}, {"LastMental", 'M'}, {"FirstPhysical", 'P'}, {"LastPhysical", 'P'}, {"FirstSpiritual", 'S'}};
    for (const auto& [name, trait] : traits)
        EXPECT_EQ(Load(name).m_trait, trait) << name;
}

TEST_F(SkillImport, KeepsTheLastSixteenSubAreasRead) {
    auto areas = GameAreas();
    // Eighteen names for sixteen fields. They are stored last read first, so s18 lands in field 0,
    // s3 in field 15, and s1 and s2 are dropped.
    for (int k = 1; k <= 18; ++k)
        areas[3].subAreas.push_back("s" + std::to_string(k));
    Import(RawFile(areas));
    auto& s = Load("Area1003");
    EXPECT_EQ(s.m_subAreas[0], "s18");
    EXPECT_EQ(s.m_subAreas[1], "s17");
    EXPECT_EQ(s.m_subAreas[15], "s3");
}

TEST_F(SkillImport, CrossStudyIndexZeroAndIndexesOutsideTheFileNameNothing) {
    auto areas = GameAreas();
    // Given to Area1010 to Area1014 in turn. 0 means no cross-study, 154 is the last of the 155
    // areas, 155 is one past it, and the other two are far outside.
    const std::int16_t indexes[] = {0, 154, 155, -1, 32767};
    for (std::size_t i = 0; i < std::size(indexes); ++i)
        areas[10 + i].numbers[6] = indexes[i];
    Import(RawFile(areas));
    EXPECT_EQ(Load("Area1010").m_crossStudies, 0);
    EXPECT_EQ(Load("Area1011").m_crossStudies, 1);
    EXPECT_EQ(m_skills.m_crossStudy, "Area1154");
    for (const char* name : {"Area1012", "Area1013", "Area1014"}) {
        // An index that names nothing clears the cross-study flag as well as the name.
        EXPECT_EQ(Load(name).m_crossStudies, 0) << name;
        EXPECT_EQ(m_skills.m_crossStudy, "") << name;
    }
}

TEST_F(SkillImport, OverlongTextsAreCutToTheirFields) {
    auto areas = GameAreas();
    areas[1].name = std::string(300, 'N'); // longer than a token may be
    areas[2].name = std::string(45, 'M');
    // The length 5 is given because a plain literal would end at the zero byte. The two names come
    // back reversed, so "ze" is found in field 0 and the cut one in field 1.
    areas[2].subAreas = {std::string(41, 's'), std::string("ze\0ro", 5)};
    areas[3].numbers[6] = 1;
    areas[5].name = std::string(5000, 'L'); // longer than the file is read at a time
    Import(RawFile(areas));
    EXPECT_TRUE(m_prompter.m_messages.empty());
    auto& two = Load(std::string(39, 'M'));
    EXPECT_EQ(two.m_subAreas[0], "ze") << "a zero byte ends a text";
    EXPECT_EQ(two.m_subAreas[1], std::string(39, 's'));
    EXPECT_EQ(Load(std::string(39, 'N')).m_position, 755);
    // Area 3 points to area 1, and the name it gets is the one cut to 39 characters, the same as
    // in that area's own record.
    EXPECT_EQ(Load("Area1003").m_crossStudy, std::string(39, 'N'));
    EXPECT_EQ(Load("Area1004").m_position, 4 * 755) << "the areas after a long token are read in step";
    EXPECT_EQ(Load(std::string(39, 'L')).m_position, 5 * 755);
    EXPECT_EQ(Load("Area1006").m_position, 6 * 755);
}

TEST_F(SkillImport, AShortRawFileImportsTheAreasItHoldsAndSaysSo) {
    auto areas = GameAreas();
    areas.resize(3);
    // Index 2 lies within the areas that the file holds, so this name can still be found although
    // the file is short.
    areas[0].numbers[6] = 2;
    areas[1].numbers[6] = 5; // names an area the file does not hold
    auto raw = RawFile(areas);
    RawArea cut{"Cut", {1, 0, 0, 0, 0, 0, 0}, {"one", "two", "three"}};
    Bytes tail;
    Append(tail, cut);
    // The bytes dropped are "o;three;", so the file ends with "one;tw" although the count before
    // the names says three.
    raw.insert(raw.end(), tail.begin(), tail.end() - 8); // ends inside the second sub-area name
    Import(raw);

    EXPECT_EQ(Texts(), (std::vector<std::string>{"skills.lst holds only 4 of the 155 K/S areas; only these were imported."}));
    EXPECT_EQ(ReadFile(m_dir / "skill.lst").size(), 4u * 755u);
    EXPECT_EQ(Load("Area1000").m_crossStudy, "Area1002");
    EXPECT_EQ(Load("Area1001").m_crossStudies, 0);
    // The names the file could not give are empty, and they are read last.
    auto& c = Load("Cut");
    // All numbers of the last area were read, so it counts as the fourth area. The unfinished "tw"
    // is not taken as a name. Of the three announced names only "one" is known, and reversing puts
    // it in field 2 behind two empty ones.
    EXPECT_EQ(c.m_subAreas[0], "");
    EXPECT_EQ(c.m_subAreas[1], "");
    EXPECT_EQ(c.m_subAreas[2], "one");
}

TEST_F(SkillImport, ARawFileCutInsideAnAreaLeavesThatAreaOut) {
    auto raw = RawFile({RawArea{"Whole", {1, 0, 0, 0, 0, 0, 0}, {}}});
    // After the name there is only one byte of the first number. Without its numbers the area
    // can't be imported, unlike the one above that only lost sub-area names.
    const std::string partial = "Part;\x01";
    raw.insert(raw.end(), partial.begin(), partial.end());
    Import(raw);
    EXPECT_EQ(m_skills.m_index.size(), 1u);
    EXPECT_EQ(ReadFile(m_dir / "skill.lst").size(), 755u);
}

TEST_F(SkillImport, WithoutARawFileTheNewTableStaysEmpty) {
    m_skills.Open();
    // The missing raw file is reported, but the new table is still created with no records.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"getmps: can't open file"}));
    EXPECT_TRUE(m_skills.m_index.empty());
    EXPECT_EQ(ReadFile(m_dir / "skill.lst").size(), 0u);
}

TEST_F(SkillImport, AnExistingEmptyTableIsNotImportedInto) {
    // An existing file blocks the import even when it has no bytes: what counts is that the file
    // is there, not that it holds records.
    WriteFile(m_dir / "skill.lst", {});
    Import(RawFile(GameAreas()));
    EXPECT_TRUE(m_skills.m_index.empty());
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

TEST_F(SkillImport, TheRawFileIsFoundWhateverItsLetterCase) {
    // Written here and not through Import, which would use the lower-case name.
    WriteFile(m_dir / "SKILLS.LST", RawFile(GameAreas()));
    m_skills.Open();
    EXPECT_EQ(m_skills.m_index.size(), 155u);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "skill.lst")) << "a new file gets the exact name";
}

namespace {

// An opener over the disk that kills its own process at one step of making
// the new table file, as a crash or a kill -9 would.
enum class EKillAt { HalfWritten, BeforeSync, BeforeRename, AfterRename };

// Works as the plain disk opener but ends the process at the chosen step. CreateNew wraps the new
// file, so that the steps inside the file can be caught too, and RenameNoReplace covers the two
// moments around the rename. The signal can't be handled, so no destructor or clean-up code runs
// after it.
class CKillingOpener final : public CFileOpener {
public:
    explicit CKillingOpener(EKillAt at) : m_at(at) {}

    std::unique_ptr<CTableFile> CreateNew(const std::filesystem::path& path) override {
        auto file = CFileOpener::CreateNew(path);
        // A failed creation is passed on as null and not wrapped.
        return file ? std::make_unique<CKillingFile>(std::move(file), m_at) : nullptr;
    }
    bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                         std::string& why) override {
        if (m_at == EKillAt::BeforeRename)
            ::raise(SIGKILL);
        const bool renamed = CFileOpener::RenameNoReplace(from, to, why);
        if (m_at == EKillAt::AfterRename)
            ::raise(SIGKILL);
        return renamed;
    }

private:
    class CKillingFile final : public CTableFile {
    public:
        // Takes over the real file and hands every call on to it, except that WriteAt or Sync may
        // end the process first.
        CKillingFile(std::unique_ptr<CTableFile> file, EKillAt at) : m_file(std::move(file)), m_at(at) {}
        std::optional<std::size_t> ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
            return m_file->ReadAt(offset, into);
        }
        bool WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) override {
            // Writes the first half and commits it before the kill, so that a partly written file
            // really stays behind.
            if (m_at == EKillAt::HalfWritten) {
                m_file->WriteAt(offset, bytes.first(bytes.size() / 2));
                m_file->Sync();
                ::raise(SIGKILL);
            }
            return m_file->WriteAt(offset, bytes);
        }
        bool Sync() override {
            if (m_at == EKillAt::BeforeSync)
                ::raise(SIGKILL);
            return m_file->Sync();
        }
        std::optional<std::int64_t> Length() override { return m_file->Length(); }
        std::string ErrorText() const override { return m_file->ErrorText(); }

    private:
        std::unique_ptr<CTableFile> m_file;
        EKillAt m_at;
    };

    EKillAt m_at;
};

} // namespace

class KilledImport : public ::testing::TestWithParam<EKillAt> {};

// Whenever the import is killed, the folder holds no skill.lst (so the next
// opening imports again) or the whole one; never part of it.
TEST_P(KilledImport, LeavesNoTableOrTheWholeOne) {
    CTempDir dir;
    WriteFile(dir / "skills.lst", RawFile(GameAreas()));
    // The import runs in a child process, so the kill ends only that one and the test can look at
    // the folder afterwards.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CScriptedPrompter prompter;
        CKillingOpener opener(GetParam());
        CSkill skills(prompter, dir.Path(), opener);
        // Normally does not return, because the kill comes first. If it does, the child leaves at
        // once with code 0 and does not run on into the tests it inherited, and the check of its
        // status fails.
        skills.Open();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ran past its kill";
    // Only the rename gives the table its final name, so skill.lst exists only for the step after
    // it.
    const bool published = GetParam() == EKillAt::AfterRename;
    EXPECT_EQ(std::filesystem::exists(dir / "skill.lst"), published);
    if (published) {
        EXPECT_EQ(ReadFile(dir / "skill.lst").size(), 155u * 755u);
    }

    CScriptedPrompter prompter;
    CSkill skills(prompter, dir.Path());
    // Opening again has to end the same way for every step: the import runs from the start, or the
    // finished table is read. Both give 155 records and no message.
    skills.Open();
    EXPECT_TRUE(prompter.m_messages.empty());
    EXPECT_EQ(skills.m_index.size(), 155u);
    EXPECT_EQ(ReadFile(dir / "skill.lst").size(), 155u * 755u);
    std::vector<std::string> left;
    // The name used for the folder lock may remain and is left out. Anything else in the list
    // would be a leftover of the killed import.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (!IsFolderLockName(entry.path().filename().string()))
            left.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"skill.lst", "skills.lst"})) << "a stale half-made file is removed";
}

INSTANTIATE_TEST_SUITE_P(EveryStep, KilledImport,
                         ::testing::Values(EKillAt::HalfWritten, EKillAt::BeforeSync, EKillAt::BeforeRename,
                                           EKillAt::AfterRename));

// A new skill.lst that cannot take its name leaves nothing behind.
TEST_F(SkillImport, AFailedRenameLeavesNoTableAndSaysSo) {
    // Lets the new file be written as usual and refuses only the last step. The reason given here
    // has to turn up in the message.
    class CNoRename final : public CFileOpener {
    public:
        bool RenameNoReplace(const std::filesystem::path&, const std::filesystem::path&, std::string& why) override {
            why = "File exists";
            return false;
        }
    } opener;
    WriteFile(m_dir / "skills.lst", RawFile(GameAreas()));
    // A table of its own, because the one in the fixture was built without this opener.
    CSkill skills(m_prompter, m_dir.Path(), opener);
    skills.Open();
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "Cannot write skill.lst (File exists). The K/S areas were not imported."}));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "skill.lst"));
    // The name the new table has while it is being written. It has to be gone after the failed
    // rename.
    EXPECT_FALSE(std::filesystem::exists(m_dir / ".skill.lst.new"));
}

TEST(RawSkillFile, EncodeWritesTheRawLayout) {
    CRawSkill area;
    area.m_name = "Riding";
    area.m_attributeCode1 = 10;
    area.m_attributeCode2 = -1;
    area.m_spellList = 1;
    area.m_hekaGenerating = 0;
    area.m_hekaCode1 = 25;
    area.m_hekaCode2 = 0;
    area.m_crossStudyIndex = 154;
    area.m_subAreas = {"b", "a"};
    Bytes expected;
    // The expected bytes come from the writer in this test, so Encode is compared with a separate
    // description of the layout. The sub-areas keep their order here; only the import turns them
    // round.
    Append(expected, RawArea{"Riding", {10, -1, 1, 0, 25, 0, 154}, {"b", "a"}});
    EXPECT_EQ(CRawSkillFile::Encode({area}), expected);
}
