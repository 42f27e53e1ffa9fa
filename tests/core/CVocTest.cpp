/*
 * Checks the vocation table against byte images of its file: each test writes fixed-size 1753-byte
 * records to a temporary folder, opens a CVoc on it, and compares the entries, the decoded fields
 * or the bytes written back. Saving runs in a set order: AllocatePosition picks the slot, the
 * fields are filled, Store writes the record and AddEntry puts it in the index. Messages collect
 * in the fixture's scripted prompter, so a test can tell a quiet success from a reported refusal.
 * The last test puts its own file opener under the table to make reads fail at chosen offsets.
 */
#include "CTempDir.h"
#include "TableFixtures.h"

#include "core/CRecordReader.h"
#include "core/CVoc.h"
#include "screens/CScriptedPrompter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

// Sets only the fields that the index entries carry, plus the position in the last four bytes
// (1749 to 1752). The position is a parameter so that a test can store one that disagrees with
// where the record really lies.
Bytes VocImage(std::string_view name, std::int32_t position, std::int16_t secMin = 1, std::int16_t secMax = 9) {
    return CBytes(1753).Text(0, name).Byte(40, 'M').Int16(41, secMin).Int16(43, secMax).Int32(1749, position);
}

// Files on disk whose reads fail past a given offset: those of ReadAt, and
// apart from them those of ReadConcurrently, which these files offer or not.
struct CReadFaults {
    bool concurrent = true;
    // A negative offset means that reads never fail. This limit holds for concurrent reads too,
    // while failConcurrentFrom leaves ReadAt working.
    std::int64_t failFrom = -1;
    std::int64_t failConcurrentFrom = -1;
};

class CSplitReadFile final : public CTableFile {
public:
    CSplitReadFile(std::unique_ptr<CTableFile> file, const CReadFaults& faults)
        : m_file(std::move(file)), m_faults(faults) {}

    std::optional<std::size_t> ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        if (Fails(m_faults.failFrom, offset, into))
            return std::nullopt;
        return m_file->ReadAt(offset, into);
    }
    bool ReadsConcurrently() const override { return m_faults.concurrent; }
    std::optional<std::size_t> ReadConcurrently(std::int64_t offset, std::span<std::uint8_t> into) const override {
        // A concurrent read fails under either limit, so a failFrom fault can't be avoided by
        // switching the way of reading.
        if (!m_faults.concurrent || Fails(m_faults.failConcurrentFrom, offset, into) ||
            Fails(m_faults.failFrom, offset, into))
            return std::nullopt;
        return m_file->ReadConcurrently(offset, into);
    }
    bool WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) override {
        return m_file->WriteAt(offset, bytes);
    }
    bool Sync() override { return m_file->Sync(); }
    std::optional<std::int64_t> Length() override { return m_file->Length(); }
    std::string ErrorText() const override { return m_file->ErrorText(); }

private:
    static bool Fails(std::int64_t from, std::int64_t offset, std::span<std::uint8_t> into) {
        // The end of the read is what counts: with a limit of 1753, reading bytes 0 to 1752
        // succeeds, and one byte more fails the whole read rather than shortening it.
        return from >= 0 && offset + static_cast<std::int64_t>(into.size()) > from;
    }

    std::unique_ptr<CTableFile> m_file;
    CReadFaults m_faults;
};

class CSplitReadOpener final : public CFileOpener {
public:
    explicit CSplitReadOpener(CReadFaults faults) : m_faults(faults) {}
    std::unique_ptr<CTableFile> OpenExisting(const std::filesystem::path& path, bool writable,
                                             std::string* why = nullptr) override {
        auto file = CFileOpener::OpenExisting(path, writable, why);
        // A failed opening passes through as null, with the reason left as the base opener gave
        // it; only a real file is wrapped.
        return file ? std::make_unique<CSplitReadFile>(std::move(file), m_faults) : nullptr;
    }

private:
    CReadFaults m_faults;
};

using CLoaded = std::vector<std::tuple<std::string, std::int32_t, std::int16_t, std::int16_t, char>>;

// Copies the entries in index order into plain tuples, so two loads compare equal only if order,
// positions, ranges and traits all match.
CLoaded Loaded(const CVoc& vocations) {
    CLoaded loaded;
    for (auto it = vocations.First(); it != vocations.None(); it = vocations.Next(it))
        loaded.emplace_back(std::string(it->m_name), it->m_position, it->m_secMin, it->m_secMax, it->m_trait);
    return loaded;
}

class VocTable : public ::testing::Test {
protected:
    std::filesystem::path File() const { return m_dir / "voc.lst"; }
    CTempDir m_dir;
    CScriptedPrompter m_prompter;
};

} // namespace

TEST_F(VocTable, ANewFileIsEmptyAndRecordsGoBackToBack) {
    CVoc vocations(m_prompter, m_dir.Path());
    vocations.Open();
    EXPECT_TRUE(m_prompter.m_messages.empty());
    EXPECT_EQ(ReadFile(File()).size(), 0u);
    EXPECT_FALSE(vocations.HasCurrent());

    for (const std::int32_t expected : {0, 1753}) {
        ASSERT_TRUE(vocations.AllocatePosition());
        EXPECT_EQ(vocations.m_position, expected);
        // Clearing after allocating is fine because ClearFields keeps m_position; Store still
        // writes to the slot just given.
        vocations.ClearFields();
        vocations.m_name = "Voc" + std::to_string(expected);
        ASSERT_TRUE(vocations.Store());
        vocations.AddEntry();
    }
    EXPECT_EQ(ReadFile(File()).size(), 2u * 1753u);
}

TEST_F(VocTable, StoreWritesEveryFieldWithThePositionLast) {
    // One record already fills offset 0, so the new one must go to 1753, and a wrong offset can't
    // hide behind zero.
    WriteFile(File(), VocImage("First", 0));
    CVoc vocations(m_prompter, m_dir.Path());
    vocations.Open();
    ASSERT_TRUE(vocations.AllocatePosition());
    ASSERT_EQ(vocations.m_position, 1753);
    vocations.m_name = "Mage";
    vocations.m_trait = 'M';
    vocations.m_secMin = 3;
    vocations.m_secMax = 9;
    vocations.m_secStart = 5;
    vocations.m_race = std::string(19, 'r');
    vocations.m_boating = 1;
    for (std::size_t k = 0; k < 40; ++k) {
        vocations.m_ksNames[k] = "KS" + std::to_string(k);
        // Steepness runs from -1000 at slot 0 to 2900 at slot 39, so both signs are written. The
        // subtraction is unsigned and wraps for the first ten slots; the cast to 16 bits brings
        // back the negative value.
        vocations.m_ksSteep[k] = static_cast<std::int16_t>(k * 100 - 1000);
    }
    ASSERT_TRUE(vocations.Store());

    CBytes expected(1753);
    // The race takes 20 bytes from 47, 19 characters and a closing zero, which is why the next
    // field starts at 67.
    expected.Text(0, "Mage").Byte(40, 'M').Int16(41, 3).Int16(43, 9).Int16(45, 5).Text(47, std::string(19, 'r'));
    expected.Int16(67, 1);
    for (std::size_t k = 0; k < 40; ++k) {
        // Names are 40 bytes apart and steepnesses 2: the names end at 69 + 40 * 40 = 1669, where
        // the steepnesses begin, and those end at 1749, where the position begins.
        expected.Text(69 + 40 * k, "KS" + std::to_string(k));
        expected.Int16(1669 + 2 * k, static_cast<std::int16_t>(k * 100 - 1000));
    }
    expected.Int32(1749, 1753);
    const auto file = ReadFile(File());
    ASSERT_EQ(file.size(), 2u * 1753u);
    EXPECT_EQ(Bytes(file.begin() + 1753, file.end()), expected.Get());

    // All 40 slots used: there is no end marker, and reading stops after slot 39.
    vocations.AddEntry();
    // A second table has to take its values from the file, so the fields still held by the first
    // one can't make the checks pass.
    CVoc reread(m_prompter, m_dir.Path());
    reread.Open();
    reread.m_cursor = reread.FindEntry("Mage");
    ASSERT_TRUE(reread.LoadCurrent());
    EXPECT_EQ(reread.m_ksNames[39], "KS39");
    EXPECT_EQ(reread.m_ksSteep[39], 2900);
    EXPECT_EQ(reread.m_race, std::string(19, 'r'));
    EXPECT_EQ(reread.m_secStart, 5);
    EXPECT_EQ(reread.m_boating, 1);
    EXPECT_EQ(reread.m_position, 1753);
}

TEST_F(VocTable, EntriesCarryTheSecRangeAndTrait) {
    WriteFile(File(), Concat({VocImage("Sailor", 0, 3, 5), VocImage("", 1753), VocImage("Noble", 3506, 7, 9)}));
    CVoc vocations(m_prompter, m_dir.Path());
    vocations.Open();
    // Noble lies last in the file but sorts before Sailor, so the current entry follows name order
    // and not file order.
    EXPECT_EQ(vocations.m_cursor->m_name, "Noble") << "the first opening makes the first vocation current";
    // A record with an empty name is no entry; its offset is kept as a slot for reuse.
    EXPECT_EQ(vocations.m_freeSlots, (std::vector<std::int32_t>{1753}));
    const auto sailor = vocations.FindEntry("Sailor");
    EXPECT_EQ(sailor->m_trait, 'M');
    EXPECT_EQ(sailor->m_position, 0);
    // Both ends of the range are included: 3, 4 and 5 fit, 2 and 6 do not.
    for (int sec = 0; sec <= 10; ++sec)
        EXPECT_EQ(sailor->Fits(sec), sec >= 3 && sec <= 5) << sec;
}

TEST(VocRecord, ClearFieldsEmptiesEveryFieldButThePosition) {
    // Every byte of the record set, so that every field decoded holds something.
    const Bytes bytes(CVocRecord::kRecordSize, 0x41);
    CVocRecord record;
    CRecordReader in(bytes);
    record.DecodeRecord(in);
    CVocRecord empty;
    // The position is the one field ClearFields keeps, so it is copied over; the inequality check
    // then proves that some other field was filled before the clearing.
    empty.m_position = record.m_position;
    ASSERT_NE(record, empty);
    record.ClearFields();
    EXPECT_EQ(record, empty);
}

TEST_F(VocTable, FindEntryAndReopeningLeaveTheCursorWhereItWas) {
    WriteFile(File(), Concat({VocImage("A", 0), VocImage("B", 1753)}));
    CVoc vocations(m_prompter, m_dir.Path());
    vocations.Open();
    // Moved off the first entry, because a cursor reset by FindEntry or by reopening would
    // otherwise look unchanged.
    vocations.m_cursor = vocations.Last();
    EXPECT_EQ(vocations.FindEntry("Nothing"), vocations.None());
    EXPECT_EQ(vocations.m_cursor->m_name, "B");
    vocations.Open();
    EXPECT_EQ(vocations.m_cursor->m_name, "B") << "a screen opened again finds the vocation it left";
}

TEST_F(VocTable, ARaceNameLongerThanItsFieldIsRefused) {
    CVoc vocations(m_prompter, m_dir.Path());
    vocations.Open();
    vocations.AllocatePosition();
    vocations.m_name = "Knight";
    // One character too many for the 20-byte field, which needs its last byte for the closing
    // zero.
    vocations.m_race = std::string(20, 'r');
    EXPECT_FALSE(vocations.Store());
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    EXPECT_EQ(m_prompter.m_messages[0].text,
              "Cannot write voc.lst (the race has more than 19 characters). The record was not saved.");
    // The refusal comes before any byte is written, and allocating a position alone doesn't
    // lengthen the file.
    EXPECT_EQ(ReadFile(File()).size(), 0u);
}

TEST_F(VocTable, BadFilesLoadWithoutHarm) {
    // A trailing partial record and a record whose position points elsewhere.
    WriteFile(File(), Concat({VocImage("A", 1753), Bytes(1753, 0xFF), Bytes(100, 'z')}));
    CVoc vocations(m_prompter, m_dir.Path());
    vocations.Open();
    ASSERT_EQ(vocations.m_index.size(), 2u);
    for (auto it = vocations.First(); it != vocations.None(); it = vocations.Next(it)) {
        vocations.m_cursor = it;
        ASSERT_TRUE(vocations.LoadCurrent());
        // The offset where a record was found wins over the position stored in it, so a later save
        // goes back to the same place.
        EXPECT_EQ(vocations.m_position, it->m_position);
    }
    EXPECT_EQ(vocations.FindEntry("A")->m_position, 0);
    EXPECT_EQ(vocations.FindEntry(std::string(39, '\xFF'))->m_secMin, -1);
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

TEST_F(VocTable, AFileThatCanBeNeitherOpenedNorCreatedIsReported) {
    CVoc vocations(m_prompter, m_dir / "missing");
    vocations.Open();
    // Opening again after the failure must not repeat the message.
    vocations.Open();
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    EXPECT_EQ(m_prompter.m_messages[0].text, "Cannot open file.");
}

TEST_F(VocTable, ALargeFileLoadsAsRecordByRecordWhateverItsReadsDo) {
    // Large enough to be read by several threads: names out of order, blank
    // slots, and a trailing partial record.
    constexpr std::int64_t kRecords = 6000;
    constexpr std::int64_t kSize = 1753;
    Bytes image;
    image.reserve(static_cast<std::size_t>(kRecords * kSize + 100));
    for (std::int64_t i = 0; i < kRecords; ++i) {
        const auto at = static_cast<std::int32_t>(i * kSize);
        // Records 5, 102, 199 and so on are all zeros and count as free slots, 62 of them. 7919
        // shares no factor with 6000, so the other names are all different (record 1 is V1919,
        // record 2 is V3838) and sorting has no ties.
        const Bytes record = i % 97 == 5 ? Bytes(kSize, 0)
                                         : VocImage("V" + std::to_string((i * 7919) % kRecords), at,
                                                    static_cast<std::int16_t>(1 + i % 9), 9);
        image.insert(image.end(), record.begin(), record.end());
    }
    image.resize(image.size() + 100, 'z');
    WriteFile(File(), image);

    const auto load = [&](CReadFaults faults) {
        CSplitReadOpener opener(faults);
        CVoc vocations(m_prompter, m_dir.Path(), opener);
        vocations.Open();
        return std::pair(Loaded(vocations), vocations.m_freeSlots);
    };
    // The plain load without concurrent reads is the yardstick for the rest; entries and free
    // slots together must account for all 6000 records.
    const auto whole = load({.concurrent = false});
    ASSERT_EQ(whole.first.size() + whole.second.size(), static_cast<std::size_t>(kRecords));

    // Ten bytes into record 3000, so the fault falls inside a record and not on a boundary.
    const std::int64_t middle = kRecords / 2 * kSize + 10;
    const auto cutShort = load({.concurrent = false, .failFrom = middle});
    ASSERT_LT(cutShort.first.size() + cutShort.second.size(), whole.first.size() + whole.second.size());
    const struct {
        CReadFaults faults;
        const std::pair<CLoaded, std::vector<std::int32_t>>& expected;
    } cases[] = {
        {{}, whole},
        {{.failConcurrentFrom = middle}, whole}, // the rest is read as always
        {{.failConcurrentFrom = kSize}, whole},
        {{.failFrom = middle}, cutShort}, // a read error ends the load with what was read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faults.failConcurrentFrom);
        SCOPED_TRACE(c.faults.failFrom);
        EXPECT_EQ(load(c.faults), c.expected);
    }
    // All the loads share this prompter, so this also shows that a load cut short by a read error
    // reports nothing.
    EXPECT_TRUE(m_prompter.m_messages.empty());
}
