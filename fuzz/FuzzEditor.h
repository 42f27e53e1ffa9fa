#pragma once
// A table file of any bytes, then a stream of what the editors do to it:
// find, select, save in place, rename, add and delete, each write possibly
// failing (a failed write, a half-done write, a failed commit, a failed
// read). After every operation the table's index and free slots must be
// what a fresh load of the file gives, and no byte outside the record the
// operation touched may have changed.

#include "CMemoryFiles.h"
#include "FuzzTables.h"

#include "core/CRecordReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace vantarrows::fuzz {

// Names a little longer than any name field, to reach the refusal of a name too long.
inline constexpr std::size_t kLongestName = 42;
// The most operations applied to one file.
inline constexpr std::size_t kSteps = 32;

// Reads the fuzzer's bytes as numbers and texts; past the end, zeros.
class CInput {
public:
    CInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_at >= m_size; }
    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::size_t Number(std::size_t below) {
        const std::size_t value = Byte() | static_cast<std::size_t>(Byte()) << 8;
        return below ? value % below : 0;
    }
    // The next count bytes, seen where they are (fewer at the end).
    std::span<const std::uint8_t> View(std::size_t count) {
        count = std::min(count, m_size - std::min(m_at, m_size));
        const std::span<const std::uint8_t> bytes(m_data + m_at, count);
        m_at += count;
        return bytes;
    }
    // The same, copied, with room for room bytes more.
    Bytes Take(std::size_t count, std::size_t room = 0) {
        const auto bytes = View(count);
        return WithRoom(bytes.data(), bytes.size(), room);
    }
    // A text of up to longest bytes, any of them (a zero or more than the
    // field holds included). The view lasts as long as the fuzzer's bytes.
    std::string_view TextView(std::size_t longest) {
        const std::size_t length = Byte() % (longest + 1);
        const std::size_t count = std::min(length, m_size - std::min(m_at, m_size));
        const std::string_view text(reinterpret_cast<const char*>(m_data) + m_at, count);
        m_at += count;
        return text;
    }
    std::string Text(std::size_t longest) { return std::string(TextView(longest)); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// What else than its name the index holds of an entry, as one number.
using CExtra = std::int64_t;
// A vocation's SEC range and trait, each in bits of its own.
inline CExtra SecRangeAndTrait(std::int16_t secMin, std::int16_t secMax, char trait) {
    return CExtra{secMin} * (CExtra{1} << 24) + CExtra{secMax} * 256 + static_cast<unsigned char>(trait);
}

// What of an entry the index holds, in a form to compare.
template <typename Entry>
auto EntryKey(const Entry& entry) {
    CExtra extra = 0;
    if constexpr (requires { entry.m_spellList; })
        extra = entry.m_spellList;
    if constexpr (requires { entry.m_secMin; })
        extra = SecRangeAndTrait(entry.m_secMin, entry.m_secMax, entry.m_trait);
    return std::tuple(entry.m_name.View(), entry.m_position, extra);
}

// The index and the free slots that a load of the file gives, kept record
// by record in file order: an operation that changed one record changes
// one record here, read from its bytes, so that the table is checked
// against its file after every operation without a load of the whole file.
// The record layout is read here on its own (the name first; kExtra reads
// what else the index holds of a record), and a real load of the file
// checks it at the end.
template <typename Table, bool kReusesSlots, CExtra (*kExtra)(std::span<const std::uint8_t>)>
class CFileIndex {
public:
    explicit CFileIndex(std::size_t header) : m_header(header) {}

    void ReadAll(const Bytes& bytes) {
        m_records.clear();
        for (std::size_t at = m_header; at + Table::kRecordSize <= bytes.size(); at += Table::kRecordSize)
            m_records.push_back(Read(bytes, at));
    }
    // The record at position was written: read it again, with the records
    // the file gained or lost (the writes were checked to lie in it).
    void Update(const Bytes& bytes, std::size_t position) {
        const std::size_t whole = bytes.size() > m_header ? (bytes.size() - m_header) / Table::kRecordSize : 0;
        if (m_records.size() > whole)
            m_records.resize(whole);
        while (m_records.size() < whole)
            m_records.push_back(Read(bytes, m_header + m_records.size() * Table::kRecordSize));
        if (const auto slot = Slot(position); slot && *slot < whole)
            m_records[*slot] = Read(bytes, position);
    }

    // The table's index and free slots are these: every entry is the record
    // at its position, each record at most once, and (kExact) every record
    // with a name is an entry and every blank one a free slot. A table that
    // leaves some records out of its index for the run (kExact false) has
    // only the first.
    template <bool kExact>
    void Check(const Table& table) {
        m_seen.assign(m_records.size(), 0);
        std::size_t entries = 0;
        for (auto it = table.First(); it != table.None(); it = table.Next(it)) {
            const auto [name, position, extra] = EntryKey(*it);
            const auto slot = Slot(static_cast<std::size_t>(position));
            fuzz::Check(position >= 0 && slot && *slot < m_records.size() && !m_seen[*slot]);
            const CRecord& record = m_records[*slot];
            fuzz::Check(!Blank(record) && record.Name() == name && record.m_extra == extra);
            m_seen[*slot] = 1;
            ++entries;
        }
        if constexpr (!kExact)
            return;
        std::size_t blanks = 0;
        for (const auto& record : m_records)
            blanks += Blank(record);
        fuzz::Check(entries + blanks == m_records.size() && table.m_freeSlots.size() == blanks);
        for (const std::int32_t position : table.m_freeSlots) {
            const auto slot = Slot(static_cast<std::size_t>(position));
            fuzz::Check(position >= 0 && slot && *slot < m_records.size() && !m_seen[*slot]);
            fuzz::Check(Blank(m_records[*slot]));
            m_seen[*slot] = 1;
        }
    }

    // These are what a fresh load of the file gives: a second table opens
    // the folder of opener, as another program reading it would.
    // Nothing writes the file meanwhile, so the second table reads it in place.
    void CheckLoad(CMemoryOpener& opener) {
        CQuietReporter reporter;
        opener.m_readInPlace = true;
        {
            Table fresh{reporter, std::filesystem::path(), opener};
            fresh.OpenAs(ETableOpen::ReadOnly);
            Check<true>(fresh);
        }
        opener.m_readInPlace = false;
    }

private:
    // A record's name is held in the record here, so that reading one allocates nothing.
    struct CRecord {
        std::size_t m_length;
        std::array<char, Table::kNameSize> m_text;
        CExtra m_extra;
        std::string_view Name() const { return {m_text.data(), m_length}; }
    };
    CRecord Read(const Bytes& bytes, std::size_t at) const {
        const std::span<const std::uint8_t> record(bytes.data() + at, Table::kRecordSize);
        CRecordReader in(record);
        const std::string_view name = in.GetTextView(Table::kNameSize);
        CRecord read{name.size(), {}, kExtra(record)};
        std::copy(name.begin(), name.end(), read.m_text.begin());
        return read;
    }
    // A record of a table that reuses slots is blank when its name is empty.
    static bool Blank(const CRecord& record) { return kReusesSlots && record.m_length == 0; }
    // The number of the record that starts at position; none between records.
    std::optional<std::size_t> Slot(std::size_t position) const {
        if (position < m_header || (position - m_header) % Table::kRecordSize != 0)
            return std::nullopt;
        return (position - m_header) / Table::kRecordSize;
    }

    std::size_t m_header;
    std::vector<CRecord> m_records; // the whole records of the file, in file order
    std::vector<std::uint8_t> m_seen; // the records met in a check
};

// The entry k places after the first; none in an empty table.
template <typename Table>
auto EntryAt(const Table& table, std::size_t k) {
    if (table.Empty())
        return table.None();
    k %= table.Size();
    auto it = table.First();
    while (k-- > 0)
        it = table.Next(it);
    return it;
}

// What an editor target is made of (see FuzzSkillEdit.cpp): a CEditorTarget
// of its table and
//   static constexpr std::pair<const char*, std::size_t> kFiles[];
//                                     the files, the table's own last, each
//                                     with the most bytes it is given
//   static auto Fields(Table&, std::uint8_t byte);
//                                     the fields Edit changes, as a std::tie
//   static void Edit(Table&, std::uint8_t byte);
//                                     changes a field other than the name
//   static CExtra Extra(std::span<const std::uint8_t> record);  (if not names alone)
//                                     what else than the name the index
//                                     holds of a record, read from its bytes

// The table edited; its records are deleted (their slots reused) when
// kDeletes; kExact as for CFileIndex::Check.
template <typename T, bool kDeletesRecords, bool kExactIndex>
struct CEditorTarget {
    using Table = T;
    static constexpr bool kDeletes = kDeletesRecords;
    static constexpr bool kExact = kExactIndex;
    // An index of names alone; a table whose entries hold more hides this.
    static CExtra Extra(std::span<const std::uint8_t>) { return 0; }
};

// The values of the fields tied.
template <typename... Fields>
std::tuple<Fields...> Copy(const std::tuple<Fields&...>& fields) {
    return fields;
}

// Applies the operations of input to the table of run, as the editor does:
// a save that fails puts the record's fields back as the file has them.
template <typename Editor>
void RunEditor(CTableRun<typename Editor::Table>& run, CInput& input) {
    using Table = typename Editor::Table;
    constexpr bool kDeletes = Editor::kDeletes;
    constexpr bool kExact = Editor::kExact;
    Table& table = run.m_table;
    Bytes& bytes = run.File();
    constexpr std::size_t record = Table::kRecordSize;
    std::size_t header = 0;
    if constexpr (requires { Table::kHeaderSize; })
        header = Table::kHeaderSize;
    CFaultPlan faults;
    CWriteLog& log = SharedLog();
    // Kept from one input to the next, so that their room is made once.
    static CFileIndex<Table, kDeletes, &Editor::Extra> index(header);
    static std::string oldName;
    run.m_opener.m_hooks = CFileHooks{&faults, &log};
    index.ReadAll(bytes);
    index.template Check<kExact>(table);
    // True while the fields hold a record of the file (read or saved).
    bool loaded = false;
    for (std::size_t steps = 0; steps < kSteps && !input.Empty(); ++steps) {
        const int op = input.Byte() % 8;
        // Operations 3 to 6 write; the others change neither file nor index.
        if (op >= 3 && op <= 6)
            log.Start(bytes);
        std::size_t touched = 0;
        bool wrote = false;
        // The name to find or give: one of the table's own, or a new one
        // (seen where it is, until the index or the input changes).
        const auto pickName = [&]() -> std::string_view {
            const bool known = input.Byte() & 1;
            const auto entry = EntryAt(table, input.Number(0x10000));
            return known && entry != table.None() ? entry->m_name.View() : input.TextView(kLongestName + 2);
        };
        switch (op) {
        case 0: { // find
            const std::string_view name = pickName();
            const auto found = table.FindEntry(name);
            const auto first = table.LowerBound(name);
            const bool there = first != table.None() && first->m_name == name && !name.empty();
            Check(there ? found == first : found == table.None());
            break;
        }
        case 1: { // select an entry of the list
            const auto entry = EntryAt(table, input.Number(0x10000));
            table.MakeCurrent(entry);
            if (table.LoadCurrent()) {
                loaded = true;
                Check(table.m_position == entry->m_position);
            }
            break;
        }
        case 2: { // select by name
            const std::string_view name = pickName();
            if (table.SelectByName(name)) {
                loaded = true;
                Check(table.Current()->m_name == name);
            }
            break;
        }
        case 3:   // save the record shown, perhaps changed, perhaps renamed
        case 4: {
            if (!loaded)
                break;
            const auto old = table.FindRecordEntry();
            oldName = table.m_name;
            const bool rename = input.Byte() & 1;
            const std::string_view name = rename ? pickName() : std::string_view(oldName);
            const std::uint8_t byte = input.Byte();
            const auto fields = Copy(Editor::Fields(table, byte));
            table.m_name = name;
            Editor::Edit(table, byte);
            wrote = true;
            touched = static_cast<std::size_t>(table.m_position);
            log.AllowRecord(touched, record);
            if (table.Store()) {
                table.ReindexRecord(old);
                // A blank record's slot is free again, for the next record added.
                loaded = !(kDeletes && table.m_name.empty());
            } else {
                table.m_name = oldName;
                Editor::Fields(table, byte) = fields;
            }
            break;
        }
        case 5: { // add a new record
            table.ClearFields();
            const std::size_t freeBefore = table.m_freeSlots.size();
            if (!table.AllocatePosition())
                break;
            const bool reused = table.m_freeSlots.size() < freeBefore;
            table.m_name = pickName();
            Editor::Edit(table, input.Byte());
            wrote = true;
            touched = static_cast<std::size_t>(table.m_position);
            log.AllowRecord(touched, record);
            if (table.Store()) {
                table.ReindexRecord(table.None());
                loaded = !(kDeletes && table.m_name.empty());
            } else {
                if (reused)
                    table.GiveBackSlot(table.m_position);
                loaded = false;
            }
            break;
        }
        case 6: { // delete the record shown
            if constexpr (kDeletes) {
                if (!loaded)
                    break;
                const auto own = table.FindRecordEntry();
                if (own == table.None())
                    break;
                wrote = true;
                touched = static_cast<std::size_t>(table.m_position);
                log.AllowRecord(touched, record);
                table.RemoveEntry(own);
                if (!table.DeleteCurrent())
                    table.AddEntry();
                else
                    loaded = false;
            }
            break;
        }
        case 7: { // the next operations of each kind to fail
            faults = CFaultPlan{};
            const std::uint8_t which = input.Byte();
            const int at = 1 + input.Byte() % 4;
            (which & 1 ? faults.m_failRead : which & 2 ? faults.m_failWrite : faults.m_failSync) = at;
            faults.m_partialWrite = input.Byte() % (record + 1);
            break;
        }
        }
        if (wrote) {
            CheckOnlyRecordChanged(log, bytes, touched, record, header);
            index.Update(bytes, touched);
            index.template Check<kExact>(table);
        }
    }
    run.m_opener.m_hooks = CFileHooks{};
    index.CheckLoad(run.m_opener);
}

// An editor target: its files, each of any bytes up to its most after its
// length in two bytes, then the operations of RunEditor on the table.
template <typename Editor>
int FuzzEditor(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kCount = std::size(Editor::kFiles);
    // The files' bytes are kept from one input to the next, so that the room
    // they grow into as records are added is made once rather than for
    // every input. Each file starts with room for a few records.
    static std::array<Bytes, kCount> kept;
    CInput input(data, size);
    std::vector<std::pair<std::string, Bytes>> files;
    files.reserve(kCount - 1);
    for (std::size_t i = 0; i < kCount; ++i) {
        const auto& [name, longest] = Editor::kFiles[i];
        const auto bytes = input.View(input.Number(longest + 1));
        kept[i].reserve(bytes.size() + kGrowth * Editor::Table::kRecordSize);
        kept[i].assign(bytes.begin(), bytes.end());
        if (i + 1 < kCount)
            files.emplace_back(name, std::move(kept[i]));
    }
    CTableRun<typename Editor::Table> run(Editor::kFiles[kCount - 1].first, std::move(kept.back()), std::move(files));
    RunEditor<Editor>(run, input);
    for (std::size_t i = 0; i < kCount; ++i)
        if (const auto it = run.m_opener.m_files.find(std::string_view(Editor::kFiles[i].first));
            it != run.m_opener.m_files.end())
            kept[i] = std::move(it->second);
    return 0;
}

} // namespace vantarrows::fuzz
