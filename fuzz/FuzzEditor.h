#pragma once
// A table file of any bytes, then a stream of what the editors do to it:
// find, select, save in place, rename, add and delete, each write possibly
// failing (a failed write, a half-done write, a failed commit, a failed
// read). After every operation the table's index and free slots must be
// what a fresh load of the file gives, and no byte outside the record the
// operation touched may have changed.

#include "CMemoryFiles.h"
#include "FuzzTables.h"

#include "core/CTableStorage.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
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
    // field holds included).
    std::string Text(std::size_t longest) {
        const std::size_t length = Byte() % (longest + 1);
        const Bytes bytes = Take(length);
        return std::string(bytes.begin(), bytes.end());
    }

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
    return std::tuple(std::string(entry.m_name.View()), entry.m_position, extra);
}

// What the index holds, in name order and, for equal names, in the order
// of the file (the index keeps equal names in the order they came).
template <typename Table>
auto IndexKeys(const Table& table) {
    std::vector<decltype(EntryKey(*table.First()))> keys;
    for (auto it = table.First(); it != table.None(); it = table.Next(it))
        keys.push_back(EntryKey(*it));
    std::stable_sort(keys.begin(), keys.end());
    return keys;
}

// The index and the free slots as a fresh load of the file gives them. A
// table that leaves some records out of its index for the run (kExact
// false) has each of its entries in a fresh load, once.
template <bool kExact, typename Table, typename Make>
void CheckAgainstFile(const Table& table, const std::string& file, const Bytes& bytes, Make make) {
    CMemoryOpener opener;
    opener.m_files[file] = bytes;
    CQuietReporter reporter;
    auto fresh = make(reporter, opener);
    fresh->OpenAs(ETableOpen::ReadOnly);
    const auto mine = IndexKeys(table);
    const auto theirs = IndexKeys(*fresh);
    if constexpr (!kExact) {
        Check(std::includes(theirs.begin(), theirs.end(), mine.begin(), mine.end()));
        std::vector<std::int32_t> positions;
        for (auto it = table.First(); it != table.None(); it = table.Next(it))
            positions.push_back(it->m_position);
        std::sort(positions.begin(), positions.end());
        Check(std::adjacent_find(positions.begin(), positions.end()) == positions.end());
        return;
    }
    Check(mine == theirs);
    auto freeSlots = table.m_freeSlots;
    auto freshSlots = fresh->m_freeSlots;
    std::sort(freeSlots.begin(), freeSlots.end());
    std::sort(freshSlots.begin(), freshSlots.end());
    Check(freeSlots == freshSlots);
}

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

// Applies the operations of input to table over the file in opener, whose
// records of the given size follow a header. Records are deleted (their
// slots reused) when kDeletes; kExact as for CheckAgainstFile. mutate
// changes a field other than the name from a byte of the input; make gives
// a fresh table of the same kind.
template <bool kDeletes, bool kExact, typename Table, typename Mutate, typename Make>
void RunEditor(Table& table, CMemoryOpener& opener, const std::string& file, std::size_t record, std::size_t header,
               CInput& input, Mutate mutate, Make make) {
    Bytes& bytes = opener.m_files[file];
    CFaultPlan faults;
    opener.m_faults = &faults;
    // True while the fields hold a record of the file (read or saved).
    bool loaded = false;
    CheckAgainstFile<kExact>(table, file, bytes, make);
    for (int steps = 0; steps < 32 && !input.Empty(); ++steps) {
        const int op = input.Byte() % 8;
        // Operations 3 to 6 write; the others change neither file nor index.
        const bool writes = op >= 3 && op <= 6;
        Bytes before;
        if (writes)
            before = bytes;
        std::size_t touched = 0;
        bool wrote = false;
        // The name to find or give: one of the table's own, or a new one.
        const auto pickName = [&] {
            const bool known = input.Byte() & 1;
            const auto entry = EntryAt(table, input.Number(0x10000));
            return known && entry != table.None() ? std::string(entry->m_name.View()) : input.Text(kLongestName + 2);
        };
        switch (op) {
        case 0: { // find
            const std::string name = pickName();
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
            const std::string name = pickName();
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
            const std::string oldName = table.m_name;
            if (input.Byte() & 1)
                table.m_name = pickName();
            mutate(table, input.Byte());
            wrote = true;
            touched = static_cast<std::size_t>(table.m_position);
            if (table.Store()) {
                table.ReindexRecord(old);
                // A blank record's slot is free again, for the next record added.
                loaded = !(kDeletes && table.m_name.empty());
            } else {
                table.m_name = oldName;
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
            mutate(table, input.Byte());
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
            CheckOnlyRecordChanged(before, bytes, touched, record, header);
            CheckAgainstFile<kExact>(table, file, bytes, make);
        }
    }
    opener.m_faults = nullptr;
}

} // namespace vantarrows::fuzz
