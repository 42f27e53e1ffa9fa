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
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace vantarrows::fuzz {

// Names a little longer than any name field, to reach the refusal of a name too long.
inline constexpr std::size_t kLongestName = 42;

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
    Bytes Take(std::size_t count) {
        count = std::min(count, m_size - std::min(m_at, m_size));
        Bytes bytes(m_data + m_at, m_data + m_at + count);
        m_at += count;
        return bytes;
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

// What of an entry the index holds, in a form to compare.
template <typename Entry>
auto EntryKey(const Entry& entry) {
    int extra = 0;
    if constexpr (requires { entry.m_spellList; })
        extra = entry.m_spellList;
    if constexpr (requires { entry.m_secMin; })
        extra = entry.m_secMin * 65536 + entry.m_secMax * 256 + static_cast<unsigned char>(entry.m_trait);
    return std::tuple(entry.m_name.View(), entry.m_position, extra);
}
using CKey = std::tuple<std::string_view, std::int32_t, int>;

// What the index holds, sorted, into keys.
template <typename Table>
void IndexKeys(const Table& table, std::vector<CKey>& keys) {
    keys.clear();
    for (auto it = table.First(); it != table.None(); it = table.Next(it))
        keys.push_back(EntryKey(*it));
    std::sort(keys.begin(), keys.end());
}

// The positions, sorted, into sorted.
template <typename Positions>
void Sorted(const Positions& positions, std::vector<std::int32_t>& sorted) {
    sorted.assign(positions.begin(), positions.end());
    std::sort(sorted.begin(), sorted.end());
}

// The index and the free slots that a load of the file gives, kept record
// by record: an operation that changed one record changes one entry here,
// read from the record's bytes, so that the table is checked against its
// file after every operation without a load of the whole file. The record
// layout is read here on its own (the name first; kExtra reads what else
// the index holds of a record), and a real load of the file checks it
// at the end.
template <typename Table, bool kReusesSlots, int (*kExtra)(std::span<const std::uint8_t>)>
class CFileIndex {
public:
    explicit CFileIndex(std::size_t header) : m_header(header) {}

    void ReadAll(const Bytes& bytes) {
        m_records.clear();
        for (std::size_t at = m_header; at + Table::kRecordSize <= bytes.size(); at += Table::kRecordSize)
            m_records.push_back(Read(bytes, at));
    }
    // The record at position was written: read it again (a record the file
    // now holds whole) or forget it.
    void Update(const Bytes& bytes, std::size_t position) {
        const auto own = std::find_if(m_records.begin(), m_records.end(),
                                      [&](const CRecord& r) { return r.m_position == static_cast<std::int32_t>(position); });
        const bool whole = position >= m_header && (position - m_header) % Table::kRecordSize == 0 &&
                           position + Table::kRecordSize <= bytes.size();
        if (!whole) {
            if (own != m_records.end())
                m_records.erase(own);
        } else if (own != m_records.end()) {
            *own = Read(bytes, position);
        } else {
            m_records.push_back(Read(bytes, position));
        }
    }

    // The entries, sorted, into keys; the free slots, sorted, into slots.
    void Keys(std::vector<CKey>& keys) const {
        keys.clear();
        for (const auto& record : m_records)
            if (!(kReusesSlots && record.m_length == 0))
                keys.emplace_back(record.Name(), record.m_position, record.m_extra);
        std::sort(keys.begin(), keys.end());
    }
    void FreeSlots(std::vector<std::int32_t>& slots) const {
        slots.clear();
        if (kReusesSlots)
            for (const auto& record : m_records)
                if (record.m_length == 0)
                    slots.push_back(record.m_position);
        std::sort(slots.begin(), slots.end());
    }

    // The table's index and free slots are these. A table that leaves some
    // records out of its index for the run (kExact false) has each of its
    // entries here, once.
    template <bool kExact>
    void Check(const Table& table) {
        IndexKeys(table, m_mine);
        Keys(m_theirs);
        if constexpr (!kExact) {
            fuzz::Check(std::includes(m_theirs.begin(), m_theirs.end(), m_mine.begin(), m_mine.end()));
            m_myPlaces.clear();
            for (const auto& key : m_mine)
                m_myPlaces.push_back(std::get<1>(key));
            std::sort(m_myPlaces.begin(), m_myPlaces.end());
            fuzz::Check(std::adjacent_find(m_myPlaces.begin(), m_myPlaces.end()) == m_myPlaces.end());
            return;
        }
        fuzz::Check(m_mine == m_theirs);
        Sorted(table.m_freeSlots, m_myPlaces);
        FreeSlots(m_theirPlaces);
        fuzz::Check(m_myPlaces == m_theirPlaces);
    }

    // These are what a fresh load of the file gives. The bytes are lent to
    // the fresh table's own folder, holding the file alone, and given back.
    void CheckLoad(const std::string& file, Bytes& bytes) {
        CTableRun<Table> fresh(file, std::move(bytes), {}, ETableOpen::ReadOnly);
        Check<true>(fresh.m_table);
        bytes = std::move(fresh.File());
    }

private:
    // A record's name is held in the record here, so that reading one allocates nothing.
    struct CRecord {
        std::int32_t m_position;
        std::size_t m_length;
        std::array<char, Table::kNameSize> m_text;
        int m_extra;
        std::string_view Name() const { return {m_text.data(), m_length}; }
    };
    CRecord Read(const Bytes& bytes, std::size_t at) const {
        const std::span<const std::uint8_t> record(bytes.data() + at, Table::kRecordSize);
        CRecordReader in(record);
        const std::string_view name = in.GetTextView(Table::kNameSize);
        CRecord read{static_cast<std::int32_t>(at), name.size(), {}, kExtra(record)};
        std::copy(name.begin(), name.end(), read.m_text.begin());
        return read;
    }

    std::size_t m_header;
    std::vector<CRecord> m_records;
    // Room for the checks, kept from one to the next.
    std::vector<CKey> m_mine, m_theirs;
    std::vector<std::int32_t> m_myPlaces, m_theirPlaces;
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
//   static int Extra(std::span<const std::uint8_t> record);  (if not names alone)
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
    static int Extra(std::span<const std::uint8_t>) { return 0; }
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
    // Kept from one input to the next, so that their room is made once.
    static CWriteLog log;
    static CFileIndex<Table, kDeletes, &Editor::Extra> index(header);
    static std::string oldName;
    run.m_opener.m_hooks = CFileHooks{&faults, &log};
    index.ReadAll(bytes);
    index.template Check<kExact>(table);
    // True while the fields hold a record of the file (read or saved).
    bool loaded = false;
    for (int steps = 0; steps < 32 && !input.Empty(); ++steps) {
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
    index.CheckLoad(run.m_file, bytes);
}

// An editor target: its files, each of any bytes up to its most after its
// length in two bytes, then the operations of RunEditor on the table.
template <typename Editor>
int FuzzEditor(const std::uint8_t* data, std::size_t size) {
    CInput input(data, size);
    std::vector<std::pair<std::string, Bytes>> files;
    files.reserve(std::size(Editor::kFiles));
    for (const auto& [name, longest] : Editor::kFiles)
        files.emplace_back(name, input.Take(input.Number(longest + 1)));
    auto own = std::move(files.back());
    files.pop_back();
    CTableRun<typename Editor::Table> run(own.first, std::move(own.second), std::move(files));
    RunEditor<Editor>(run, input);
    return 0;
}

} // namespace vantarrows::fuzz
